// The euro rate cache: any bytes must parse, and every factor taken from them must be a
// positive finite number.
#include "base/ini_file.h"
#include "fuzz_input.h"
#include "utilities/core/euro_rate_cache.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const base::IniFile ini = base::IniFile::parse(fuzz::bytesOf(data, size));
    utilities::EuroRates rates = utilities::DefaultEuroRates();
    QString date;
    utilities::ApplyCachedEuroRates(ini, rates, date);
    for (double f : rates.factors)
        fuzz::require(std::isfinite(f) && f > 0);
    return 0;
}
