// The rate cache read at start-up: each cached rate becomes its currency's factor, and a rate
// that is missing, no number, zero or negative leaves the factor as it was.
#include "base/ini_file.h"
#include "utilities/core/euro_rate_cache.h"

#include <gtest/gtest.h>

using namespace utilities;

namespace {

base::IniFile cache(const char *text) { return base::IniFile::parse(QByteArray(text)); }

}  // namespace

TEST(EuroRateCache, CachedRatesBecomeFactors)
{
    EuroRates rates = DefaultEuroRates();
    QString date = QStringLiteral("before");
    const int taken = ApplyCachedEuroRates(
        cache("[EURORATES]\r\nUSD:=1.0843\r\nJPY:=115.34\r\nGBP:=0.87535\r\nRON:=4.8280\r\n\r\n[DATES]\r\n"
              "Date:=08/05/2020\r\n"),
        rates, date);
    EXPECT_EQ(taken, 3);
    EXPECT_DOUBLE_EQ(rates.factors[0], 1 / 1.0843);
    EXPECT_DOUBLE_EQ(rates.factors[1], 1 / 0.87535);
    EXPECT_DOUBLE_EQ(rates.factors[2], 1 / 115.34);
    EXPECT_EQ(date, QLatin1String("08/05/2020"));
    // The currencies fixed to the euro keep their rates.
    EXPECT_DOUBLE_EQ(rates.factors[13], 1 / 0.585274);
    EXPECT_DOUBLE_EQ(rates.factors[16], 1 / 0.4293);
}

TEST(EuroRateCache, UnusableRatesKeepTheFactor)
{
    const char *values[] = {"0", "-1.5", "1.0843\"", "abc", "", "1e999", "nan", "inf"};
    for (const char *value : values) {
        EuroRates rates = DefaultEuroRates();
        rates.factors[0] = 0.9;
        QString date = QStringLiteral("kept");
        const QByteArray text = QByteArray("[EURORATES]\nUSD:=") + value + "\n";
        EXPECT_EQ(ApplyCachedEuroRates(base::IniFile::parse(text), rates, date), 0) << value;
        EXPECT_EQ(rates.factors[0], 0.9) << value;
        EXPECT_EQ(date, QLatin1String("kept"));
    }
}

// ---- The bank's reference-rate file ---------------------------------------------------------

namespace {

// A daily reference-rate file in the bank's published layout (an envelope, a Cube for the day,
// one Cube per currency with the units per euro), written with all 34 codes the cache keeps.
QByteArray rateFile(const QByteArray &rateCubes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
           "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
           "\t<gesmes:Sender>\n\t\t<gesmes:name>European Central Bank</gesmes:name>\n\t</gesmes:Sender>\n"
           "\t<Cube>\n\t\t<Cube time='2009-03-05'>\n" +
           rateCubes + "\t\t</Cube>\n\t</Cube>\n</gesmes:Envelope>\n";
}

QByteArray cube(const char *code, const char *rate)
{
    return QByteArray("\t\t\t<Cube currency='") + code + "' rate='" + rate + "'/>\n";
}

// Every cached code, in the file's own order (not the cache's), with a rate of its own.
QByteArray allCubes(const char *skip = "")
{
    const char *codes[] = {"USD", "JPY", "BGN", "CZK", "DKK", "EEK", "GBP", "HUF", "LTL", "LVL", "PLN", "RON",
                           "SEK", "SKK", "CHF", "ISK", "NOK", "HRK", "RUB", "TRY", "AUD", "BRL", "CAD", "CNY",
                           "HKD", "IDR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR"};
    QByteArray out;
    for (int i = 0; i < 34; ++i)
        if (qstrcmp(codes[i], skip) != 0)
            out += cube(codes[i], QByteArray::number(i + 1).append(".5"));
    return out;
}

QStringList lines(const QByteArray &bytes) { return QString::fromLatin1(bytes).split(QStringLiteral("\r\n")); }

}  // namespace

TEST(EuroReferenceRates, TheFileBecomesTheCacheInItsExactLayout)
{
    QList<EuroReferenceRate> rates;
    QString error;
    ASSERT_TRUE(ParseEuroReferenceRates(
        rateFile(cube("GBP", "0.87535") + cube("USD", "1.0843") + cube("XAU", "9.9") + cube("JPY", "115.34")), rates,
        &error))
        << error.toStdString();
    // The cache's order of codes (USD, JPY, ..., GBP), codes it does not keep left out.
    EXPECT_EQ(EuroRateCacheBytes(rates, QStringLiteral("05/03/2009")),
              QByteArray("[EURORATES]\r\nUSD:=1.0843\r\nJPY:=115.34\r\nGBP:=0.87535\r\n\r\n[DATES]\r\n"
                         "Date:=05/03/2009\r\n"));
}

TEST(EuroReferenceRates, AMissingCurrencyHasNoLineAndKeepsItsFactor)
{
    QList<EuroReferenceRate> all, noRouble;
    ASSERT_TRUE(ParseEuroReferenceRates(rateFile(allCubes()), all));
    ASSERT_TRUE(ParseEuroReferenceRates(rateFile(allCubes("RUB")), noRouble));
    const QStringList full = lines(EuroRateCacheBytes(all, QStringLiteral("05/03/2009")));
    const QStringList cut = lines(EuroRateCacheBytes(noRouble, QStringLiteral("05/03/2009")));
    // "[EURORATES]", the rates, "", "[DATES]", the date, and the end of the last line.
    EXPECT_EQ(full.size(), 1 + 34 + 4);
    EXPECT_EQ(cut.size(), 1 + 33 + 4);
    EXPECT_EQ(full.mid(1, 34).join(QLatin1Char(' ')).left(36), QLatin1String("USD:=1.5 JPY:=2.5 BGN:=3.5 CZK:=4.5 "));
    EXPECT_FALSE(cut.join(QLatin1Char(' ')).contains(QLatin1String("RUB")));

    EuroRates factors = DefaultEuroRates();
    const int rouble = EuroCurrencyIndex("RUB");
    factors.factors[std::size_t(rouble)] = 0.0123;
    QString date;
    ApplyCachedEuroRates(base::IniFile::parse(EuroRateCacheBytes(noRouble, QStringLiteral("05/03/2009"))), factors,
                         date);
    EXPECT_EQ(factors.factors[std::size_t(rouble)], 0.0123);
    EXPECT_DOUBLE_EQ(factors.factors[0], 1 / 1.5);  // USD
    EXPECT_EQ(date, QLatin1String("05/03/2009"));
}

TEST(EuroReferenceRates, OneRateThatIsNotAPositiveNumberRefusesTheWholeFile)
{
    // Each unusable rate, beside 33 good ones: none of the file is taken, so the cache that
    // would have been rewritten from it keeps its last good day whole.
    const QByteArray unusable[] = {
        "\t\t\t<Cube currency='USD' rate='1.0843\"'/>\n",  // a rate followed by a quote
        "\t\t\t<Cube currency='USD' rate='-115'/>\n",
        "\t\t\t<Cube currency='USD' rate='1e3'/>\n",
        "\t\t\t<Cube currency='USD' rate='0'/>\n",
        "\t\t\t<Cube currency='USD' rate='0.0000'/>\n",
        "\t\t\t<Cube currency='USD' rate=''/>\n",
        "\t\t\t<Cube currency='USD' rate='abc'/>\n",
        "\t\t\t<Cube currency='USD' rate='nan'/>\n",
        "\t\t\t<Cube currency='USD' rate='inf'/>\n",
        "\t\t\t<Cube currency='USD'/>\n",                                            // no rate at all
        "\t\t\t<Cube currency='XAU' rate='0'/>\n",                                   // a code the cache does not keep
        "\t\t\t<Cube currency='USD' rate='1.5'/><Cube currency='USD' rate='0'/>\n",  // a second rate
    };
    for (const QByteArray &bad : unusable) {
        QList<EuroReferenceRate> rates;
        QString error;
        EXPECT_FALSE(ParseEuroReferenceRates(rateFile(allCubes("USD") + bad), rates, &error)) << bad.constData();
        EXPECT_TRUE(rates.isEmpty()) << bad.constData();
        EXPECT_TRUE(error.startsWith(QLatin1String("The rate file gives no usable rate for"))) << error.toStdString();
    }
    // A file whose only rate is 0.
    QList<EuroReferenceRate> rates;
    EXPECT_FALSE(ParseEuroReferenceRates(rateFile(cube("JPY", "0")), rates));
    // The smallest and the plainest positive rates are taken.
    ASSERT_TRUE(ParseEuroReferenceRates(rateFile(cube("USD", "0.0001") + cube("JPY", "115")), rates));
    EXPECT_EQ(EuroRateCacheBytes(rates, QStringLiteral("05/03/2009")),
              QByteArray("[EURORATES]\r\nUSD:=0.0001\r\nJPY:=115\r\n\r\n[DATES]\r\nDate:=05/03/2009\r\n"));
}

TEST(EuroReferenceRates, AnythingButARateFileIsRefused)
{
    const QByteArray entityBomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                                  "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>\n"
                                  "<Cube><Cube currency='USD' rate='1.1'/>&lol2;</Cube>";
    const QByteArray externalEntity =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<Cube><Cube currency='USD' rate='1.1'/>&x;</Cube>";
    const QByteArray undeclared = "<Cube><Cube currency='USD' rate='1.1'/>&x;</Cube>";
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<Cube>";
    deep += "<Cube currency='USD' rate='1.1'/>";
    const QByteArray full = rateFile(allCubes());
    const QByteArray cases[] = {
        "",
        "<html><body><h1>503 Service Unavailable</h1></body></html>",
        full.left(full.size() / 2),  // cut off
        entityBomb,
        externalEntity,
        undeclared,
        deep,
        rateFile(cube("USD", "abc")),  // no usable rate
        QByteArray(3000, '\0'),
    };
    for (const QByteArray &xml : cases) {
        QList<EuroReferenceRate> rates;
        QString error;
        EXPECT_FALSE(ParseEuroReferenceRates(xml, rates, &error)) << xml.left(60).constData();
        EXPECT_TRUE(rates.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(EuroReferenceRates, TheRateLineInEachBaseCurrency)
{
    // Factors of the cache above (GBP 0.87535, USD 1.0843, JPY 115.34 per euro); the figures
    // worked by hand: 1/0.87535 = 1.14240, 1.0843/0.87535 = 1.23870, 115.34/0.87535 = 131.764.
    const double gbp = 1 / 0.87535, usd = 1 / 1.0843, jpy = 1 / 115.34;
    const QString at = QStringLiteral("5/3/2009 at 4:07 pm");
    EXPECT_EQ(EuroRateLine(bcGBP, gbp, usd, jpy, at),
              QLatin1String("1 GBP = 1.1424 EUR, 1.2387 USD, 131.7644 JPY - 5/3/2009 at 4:07 pm"));
    EXPECT_EQ(EuroRateLine(bcEUR, gbp, usd, jpy, at),
              QLatin1String("1 EUR = 0.8753 GBP, 1.0843 USD, 115.3400 JPY - 5/3/2009 at 4:07 pm"));
    EXPECT_EQ(EuroRateLine(bcUSD, gbp, usd, jpy, at),
              QLatin1String("1 USD = 0.8073 GBP, 0.9223 EUR, 106.3728 JPY - 5/3/2009 at 4:07 pm"));
    EXPECT_EQ(EuroRateLine(bcJPY, gbp, usd, jpy, at),
              QLatin1String("1 JPY = 0.0076 GBP, 0.0087 EUR, 0.0094 USD - 5/3/2009 at 4:07 pm"));
    EXPECT_EQ(EuroRateTimeText(2009, 3, 5, 16, 7), at);
    EXPECT_EQ(EuroRateTimeText(2009, 12, 25, 9, 30), QLatin1String("25/12/2009 at 9:30 am"));
}
