/*
 * Turns a reference-rate XML file into the text of a small INI cache, and a cache into the factors
 * the euro conversions use. Parsing yields a list of codes and rate texts, a second function
 * writes that list out, and ApplyCachedEuroRates reads it back into an EuroRates. File and cache
 * give units per euro while the factors are euros per unit, so applying a rate inverts it. Parsing
 * takes the whole file or nothing, whereas applying judges each cached rate by itself.
 */
#include "utilities/core/euro_rate_cache.h"

#include "base/ini_file.h"
#include "base/text_helpers.h"

#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>

namespace utilities {

namespace {

// In the order of EuroCurrencyNames, because one index picks the name, the code and the factor.
// Changing one table alone would attach rates to the wrong currencies.
const std::array<const char *, EuroCurrencyCount> kCodes{
    "USD", "GBP", "JPY", "DKK", "CAD", "CHF", "AUD", "PLN", "NOK", "CZK", "SEK",
    "ZAR", "HKD", "",    "NZD", "RUB", "",    "SGD", "THB", "HUF", "BGN", "MYR",
};

// This order is the order of the parsed list and so of the cache lines. It also holds codes the
// conversions do not use, and a code absent from it is dropped when parsing.
const std::array<const char *, 34> kCacheCodes{
    "USD", "JPY", "BGN", "CZK", "DKK", "EEK", "GBP", "HUF", "LTL", "LVL", "PLN", "RON",
    "SEK", "SKK", "CHF", "ISK", "NOK", "HRK", "RUB", "TRY", "AUD", "BRL", "CAD", "CNY",
    "HKD", "IDR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR",
};

// The rate file nests four elements deep; a little room for a wrapper, no more.
constexpr int kMaxRateDepth = 16;

}  // namespace

// The range check makes an index such as -1 give an empty text instead of reading outside the
// table.
const char *EuroRateCode(int currency) { return currency >= 0 && currency < EuroCurrencyCount ? kCodes[currency] : ""; }

int EuroCurrencyIndex(const char *code)
{
    // The comparison is exact, case included, and the code must be a terminated string. Currencies
    // without a code are passed over, so an empty argument finds nothing.
    for (int i = 0; i < EuroCurrencyCount; ++i)
        if (*kCodes[i] && std::strcmp(kCodes[i], code) == 0)
            return i;
    return -1;
}

const std::array<const char *, 34> &EuroCacheCodes() { return kCacheCodes; }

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
        // The inverse is tested too: a rate as tiny as 1e-310 is finite and positive, but 1 / rate
        // overflows to infinity. A rejected rate leaves the factor as it was.
        if (!ok || !std::isfinite(rate) || rate <= 0 || !std::isfinite(1 / rate))
            continue;
        // A cached 1.25 dollars per euro becomes a factor of 0.8 euros per dollar.
        rates.factors[i] = 1 / rate;
        ++taken;
    }
    // The date is read even when no rate was taken, so the return value, not the date, tells
    // whether rates were found.
    if (const std::optional<QString> date = cache.value(QStringLiteral("DATES"), QStringLiteral("Date:")))
        dateText = date->trimmed();
    return taken;
}

bool ParseEuroReferenceRates(const QByteArray &xml, QList<EuroReferenceRate> &rates, QString *error)
{
    // Cleared here and again on failure, so the caller never sees old or partial rates after a
    // false return.
    rates.clear();
    auto fail = [&](const QString &why) {
        rates.clear();
        if (error)
            *error = why;
        return false;
    };
    // The first rate the file gives for each code counts.
    QMap<QString, QString> found;
    static const QRegularExpression plainDecimal(QStringLiteral("^[0-9]{1,15}(\\.[0-9]{0,15})?$"));
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD: return fail(QStringLiteral("The rate file declares a document type"));
        case QXmlStreamReader::StartElement: {
            // Counted before the test, so the sixteenth level passes and the seventeenth fails.
            if (++depth > kMaxRateDepth)
                return fail(QStringLiteral("The rate file nests too deep"));
            if (reader.name() != QLatin1String("Cube"))
                break;
            const QXmlStreamAttributes attributes = reader.attributes();
            // A Cube without a currency only groups others; its children are still visited.
            if (!attributes.hasAttribute(QLatin1String("currency")))
                break;
            const QString code = attributes.value(QLatin1String("currency")).toString();
            const QString rate = attributes.value(QLatin1String("rate")).toString();
            // One rate that is not a positive number means the file is not the bank's day of
            // rates: none of it is taken, so the cache keeps the last good day whole.
            bool isNumber = false;
            const double value = rate.toDouble(&isNumber);
            // A missing rate attribute reads as empty text and fails the pattern as well. The
            // message cuts both texts short to bound its length.
            if (!plainDecimal.match(rate).hasMatch() || !isNumber || !std::isfinite(value) || value <= 0)
                return fail(QStringLiteral("The rate file gives no usable rate for \"%1\": \"%2\"")
                                .arg(code.left(16), rate.left(32)));
            if (!found.contains(code))
                found.insert(code, rate);
            break;
        }
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    // Broken XML ends the loop like a normal end does, possibly after some rates were collected,
    // so this must be checked before the list is built.
    if (reader.hasError())
        return fail(QStringLiteral("The rate file is not readable XML (line %1: %2)")
                        .arg(reader.lineNumber())
                        .arg(reader.errorString()));
    // Walking the table rather than the map fixes the order whatever order the file used.
    for (const char *code : kCacheCodes) {
        const auto it = found.constFind(QLatin1String(code));
        if (it != found.cend())
            rates.append({QLatin1String(code), *it});
    }
    if (rates.isEmpty())
        return fail(QStringLiteral("The rate file gives no euro reference rates"));
    return true;
}

QByteArray EuroRateCacheBytes(const QList<EuroReferenceRate> &rates, const QString &dateText)
{
    QByteArray out = "[EURORATES]\r\n";
    // The colon belongs to the key, as ApplyCachedEuroRates looks up "USD:"; a line reads
    // "USD:=1.25".
    for (const EuroReferenceRate &r : rates)
        out += r.code.toLatin1() + ":=" + r.rate.toLatin1() + "\r\n";
    out += "\r\n[DATES]\r\nDate:=" + dateText.toUtf8() + "\r\n";
    return out;
}

QString EuroRateLine(int baseCurrency, double gbp, double usd, double jpy, const QString &timeText)
{
    // The three rates are euros per unit and must not be zero, as they serve as divisors. With usd
    // 0.8 and gbp 1.25, one dollar is 0.8 / 1.25 = 0.6400 pounds and one euro is 1 / 0.8 = 1.2500
    // dollars.
    auto n = [](double v) { return QString::number(v, 'f', 4); };
    QString line;
    switch (baseCurrency) {
    case bcEUR:
        line = QStringLiteral("1 EUR = ") + n(1 / gbp) + QStringLiteral(" GBP, ") + n(1 / usd) +
               QStringLiteral(" USD, ") + n(1 / jpy) + QStringLiteral(" JPY");
        break;
    case bcUSD:
        line = QStringLiteral("1 USD = ") + n(usd / gbp) + QStringLiteral(" GBP, ") + n(usd) +
               QStringLiteral(" EUR, ") + n(usd / jpy) + QStringLiteral(" JPY");
        break;
    case bcJPY:
        line = QStringLiteral("1 JPY = ") + n(jpy / gbp) + QStringLiteral(" GBP, ") + n(jpy) +
               QStringLiteral(" EUR, ") + n(jpy / usd) + QStringLiteral(" USD");
        break;
    // Any other base value is shown in pounds.
    default:
        line = QStringLiteral("1 GBP = ") + n(gbp) + QStringLiteral(" EUR, ") + n(gbp / usd) +
               QStringLiteral(" USD, ") + n(gbp / jpy) + QStringLiteral(" JPY");
        break;
    }
    return line + QStringLiteral(" - ") + timeText;
}

QString EuroRateTimeText(int year, int month, int day, int hour, int minute)
{
    // Day first, then month and year, without leading zeros.
    return QStringLiteral("%1/%2/%3 at ").arg(day).arg(month).arg(year) + base::FormatHourMinute(hour, minute, false);
}

}  // namespace utilities
