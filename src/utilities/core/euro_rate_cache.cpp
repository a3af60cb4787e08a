#include "utilities/core/euro_rate_cache.h"

#include "base/ini_file.h"

#include <array>
#include <cmath>

namespace utilities {

namespace {

const std::array<const char *, EuroCurrencyCount> kCodes{
    "USD", "GBP", "JPY", "DKK", "CAD", "CHF", "AUD", "PLN", "NOK", "CZK", "SEK",
    "ZAR", "HKD", "",    "NZD", "RUB", "",    "SGD", "THB", "HUF", "BGN", "MYR",
};

}  // namespace

const char *EuroRateCode(int currency) { return currency >= 0 && currency < EuroCurrencyCount ? kCodes[currency] : ""; }

int ApplyCachedEuroRates(const base::IniFile &cache, EuroRates &rates, QString &dateText)
{
    const QString section = QStringLiteral("EURORATES");
    int taken = 0;
    for (int i = 0; i < EuroCurrencyCount; ++i) {
        if (!*kCodes[i])
            continue;
        // The keys are written as "USD:" before the "=".
        const std::optional<QString> text = cache.value(section, QLatin1String(kCodes[i]) + QLatin1Char(':'));
        if (!text)
            continue;
        bool ok = false;
        const double rate = text->trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(rate) || rate <= 0 || !std::isfinite(1 / rate))
            continue;
        rates.factors[i] = 1 / rate;
        ++taken;
    }
    if (const std::optional<QString> date = cache.value(QStringLiteral("DATES"), QStringLiteral("Date:")))
        dateText = date->trimmed();
    return taken;
}

}  // namespace utilities
