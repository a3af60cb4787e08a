// The bank's reference-rate file as downloaded: any bytes are either refused or give rates that
// are positive plain decimal numbers of the cached codes, and the cache made of them reads back to
// positive finite factors or leaves them as they were.
#include "base/ini_file.h"
#include "fuzz_input.h"
#include "utilities/core/euro_rate_cache.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QList<utilities::EuroReferenceRate> rates;
    QString error;
    if (!utilities::ParseEuroReferenceRates(fuzz::bytesOf(data, size), rates, &error)) {
        fuzz::require(rates.isEmpty() && !error.isEmpty());
        return 0;
    }
    fuzz::require(!rates.isEmpty() && rates.size() <= 34);
    for (const utilities::EuroReferenceRate &r : rates) {
        fuzz::require(r.code.size() == 3);
        for (QChar c : r.rate)
            fuzz::require(c.isDigit() || c == QLatin1Char('.'));
        bool ok = false;
        const double rate = r.rate.toDouble(&ok);
        fuzz::require(ok && std::isfinite(rate) && rate > 0);
    }
    const base::IniFile cache =
        base::IniFile::parse(utilities::EuroRateCacheBytes(rates, QStringLiteral("01/01/2009")));
    utilities::EuroRates factors = utilities::DefaultEuroRates();
    QString date;
    utilities::ApplyCachedEuroRates(cache, factors, date);
    fuzz::require(date == QLatin1String("01/01/2009"));
    for (double f : factors.factors)
        fuzz::require(std::isfinite(f) && f > 0);
    return 0;
}
