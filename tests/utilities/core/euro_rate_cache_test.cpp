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
