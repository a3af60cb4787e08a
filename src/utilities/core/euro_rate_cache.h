// The euro rates: the bank's daily reference-rate file (XML, units of each currency per euro),
// the rate cache EURORATE2.INI made from it (section [EURORATES] holds the units of each
// currency per euro, "USD:=1.0843", section [DATES] the date of the download), and the rate
// line of the RSS page.
#pragma once

#include "utilities/core/conversions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace base {
class IniFile;
}

namespace utilities {

// The code each currency is cached under, empty for the two whose rate is fixed.
const char *EuroRateCode(int currency);
// Index of a currency by its code in the order of EuroCurrencyNames(), -1 when there is none.
int EuroCurrencyIndex(const char *code);

// Sets the factor (1 / rate) of every currency whose cached rate is a positive finite number;
// a currency whose rate is missing, not a number, zero or negative keeps its factor. The date
// text is replaced when the cache has one. Returns the number of rates taken.
int ApplyCachedEuroRates(const base::IniFile &cache, EuroRates &rates, QString &dateText);

// The 34 codes of the cache, in the order their lines are written.
const std::array<const char *, 34> &EuroCacheCodes();

// Where the reference-rate file lives on the bank's server, and the server used when the
// setting is missing.
inline constexpr char kEuroRatesPath[] = "/stats/eurofxref/eurofxref-daily.xml";
inline constexpr char kEuroRatesDefaultServer[] = "https://www.ecb.europa.eu";
// The file is a few kilobytes; anything far larger is not it.
inline constexpr qint64 kEuroRatesMaxBytes = 512 * 1024;

// The rates of the reference-rate file: the code and the rate exactly as written, in the
// cache's order of codes, for the cached codes the file gives. A document that is not
// well-formed XML, declares a document type (so no entity of its own can be expanded), nests
// deeper than any rate file, gives any currency a rate that is not a positive plain decimal
// (digits with at most one point, not zero), or gives no cached rate at all answers false with
// the reason in error: the cache is then left alone, whole.
struct EuroReferenceRate {
    QString code;
    QString rate;
};
bool ParseEuroReferenceRates(const QByteArray &xml, QList<EuroReferenceRate> &rates, QString *error = nullptr);

// The cache file's bytes: "[EURORATES]", one "USD:=1.0843" line per rate, an empty line,
// "[DATES]" and "Date:=" with the date text; lines end in CR LF.
QByteArray EuroRateCacheBytes(const QList<EuroReferenceRate> &rates, const QString &dateText);

// The RSS page's rate line for a base currency (0 GBP, 1 EUR, 2 USD, 3 JPY) from the factors
// of the pound, the dollar and the yen, each number with four decimals, followed by " - " and
// the time text.
enum BaseCurrencyKind { bcGBP, bcEUR, bcUSD, bcJPY };
QString EuroRateLine(int baseCurrency, double gbp, double usd, double jpy, const QString &timeText);

// "d/m/yyyy at h:mm am" for a moment.
QString EuroRateTimeText(int year, int month, int day, int hour, int minute);

}  // namespace utilities
