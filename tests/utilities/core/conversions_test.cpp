// The conversion registry: the standard families against published unit relations, the
// "Euro" family's conversions through the euro with their rounding, and the registry's
// refusals.
#include "support/qt_print.h"
#include "utilities/core/conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace utilities;

namespace {

// Checks conversions on a registry filled with the standard families and the euro family. Tests
// name units by their descriptions: typeId() looks up the id, convert() runs the conversion, and
// line() formats the result as text to four decimals. The rates object is shared with the
// registered euro conversions, which read it at the time of converting. A test can therefore
// change a factor and convert at once, and rates has to stay alive as long as those conversions
// are used.
class Conversions : public ::testing::Test {
protected:
    Conversions()
    {
        RegisterStandardFamilies(registry);
        // A refused registration gives no id, and euro then stays at -1.
        euro = RegisterEuroConversions(registry, rates).value_or(-1);
    }

    // Searches all families and takes the first match, so a description used here has to be unique
    // across them.
    int typeId(const char *description)
    {
        for (int family : registry.Families())
            for (int t : registry.Types(family))
                if (registry.TypeDescription(t) == QLatin1String(description))
                    return t;
        ADD_FAILURE() << "no type " << description;
        return -1;
    }
    double convert(double value, const char *from, const char *to)
    {
        // A refused conversion becomes a number far from the expected results here, so the
        // comparison fails with a readable value.
        return registry.Convert(value, typeId(from), typeId(to)).value_or(-999999);
    }
    QString line(double value, const char *from, const char *to)
    {
        return QString::asprintf("%3.4f %s", convert(value, from, to), to);
    }

    ConversionRegistry registry;
    // Each factor is euros for one unit, the inverse of a rate quoted per euro: 1.0843 dollars to
    // the euro is stored as 1 / 1.0843.
    EuroRates rates = DefaultEuroRates();
    int euro = -1;
};

// Relations between units as NIST SP 811 (appendix B) and the definitions of the units give
// them, each an exact statement of its own.
TEST_F(Conversions, StandardFamiliesFollowThePublishedDefinitions)
{
    const struct {
        double value;
        const char *from;
        double expected;
        const char *to;
    } cases[] = {
        {1, "Miles", 5280, "Feet"},
        {1, "Feet", 12, "Inches"},
        {1, "Yards", 0.9144, "Metres"},
        {1, "Nautical Miles", 1.852, "Kilometres"},
        {1, "Inches", 25.4, "Millimetres"},
        {1, "Square Miles", 640, "Acres"},
        {1, "Acres", 43560, "Square Feet"},
        {1, "Hectares", 100, "Ares"},
        {1, "Square Kilometres", 100, "Hectares"},
        {1, "Square Yards", 1296, "Square Inches"},
        {1, "UK Gallons", 4.54609, "Litres"},
        {1, "UK Gallons", 8, "UK Pints"},
        {1, "US Gallons", 231, "Cubic Inches"},
        {1, "US Pints", 16, "US Fluid Ounces"},
        {1, "Cubic Feet", 1728, "Cubic Inches"},
        {1, "Litres", 1000, "Millilitres"},
        {1, "Pounds", 0.45359237, "Kilograms"},
        {1, "Pounds", 16, "Ounces"},
        {1, "Stones", 14, "Pounds"},
        {1, "Short Tons", 2000, "Pounds"},
        {1, "Long Tons", 2240, "Pounds"},
        {1, "Tonnes", 1e6, "Grams"},
        {100, "Celsius", 212, "Fahrenheit"},
        {100, "Celsius", 373.15, "Kelvin"},
        {-40, "Fahrenheit", -40, "Celsius"},
        {0, "Fahrenheit", 459.67, "Rankine"},
        {1, "Weeks", 7, "Days"},
        {1, "Days", 86400, "Seconds"},
        {1, "Hours", 3600000, "Milliseconds"},
    };
    // Comparing the quotient with 1 makes the tolerance relative, so one limit suits 0.9144 as
    // well as 3600000. An expected value of zero can't be used in this table, as it would be the
    // divisor.
    for (const auto &c : cases)
        EXPECT_NEAR(convert(c.value, c.from, c.to) / c.expected, 1, 1e-12) << c.from << " to " << c.to;
}

TEST_F(Conversions, FamiliesSortedPutTheEuroThird)
{
    QStringList names;
    for (int family : registry.Families())
        names << registry.FamilyDescription(family);
    // Sorted by name, the euro family stands at index 2, the tab index the calculator's test uses.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Area", "Distance", "Euro", "Mass", "Temperature", "Time", "Volume"}));
}

TEST_F(Conversions, EuroFamilyHasItsCurrenciesInOrder)
{
    const std::vector<int> types = registry.Types(euro);
    // The test stops on a wrong count, since the lines below index up to types[22]. The euro
    // itself comes first, so British Pounds are types[2] although their rate is factors[1].
    ASSERT_EQ(types.size(), 23u);
    EXPECT_EQ(registry.TypeDescription(types[0]), QLatin1String("EU Euro"));
    EXPECT_EQ(registry.TypeDescription(types[2]), QLatin1String("British Pounds"));
    EXPECT_EQ(registry.TypeDescription(types[22]), QLatin1String("Malaysian Ringitt"));
}

TEST_F(Conversions, CurrenciesConvertThroughTheEuroWithTheirRounding)
{
    rates.factors[1] = 1.17;  // euros per pound
    EXPECT_EQ(line(1, "British Pounds", "EU Euro"), QLatin1String("1.1700 EU Euro"));
    EXPECT_EQ(line(1, "EU Euro", "British Pounds"), QLatin1String("0.8547 British Pounds"));
    // Dollar to yen: dollars to euros unrounded, then euros to yen rounded to four decimals.
    rates.factors[0] = 1 / 1.0843;
    rates.factors[2] = 1 / 115.34;
    // Rounding the euros as well would give 0.9223 x 115.34 = 106.3781, so this line tells whether
    // the middle step stays unrounded.
    EXPECT_EQ(line(1, "US Dollars", "Japanese Yen"), QLatin1String("106.3728 Japanese Yen"));
    // The currencies that joined the euro keep their fixed rates.
    EXPECT_EQ(line(1, "EU Euro", "Cyprus Pound"), QLatin1String("0.5853 Cyprus Pound"));
    // No factor is set for these two; their results come from the rates fixed at registration.
    EXPECT_EQ(line(1, "EU Euro", "Maltese Lira"), QLatin1String("0.4293 Maltese Lira"));
    // Czech koruna: rounded to six decimals.
    rates.factors[9] = 1 / 27.251;
    EXPECT_NEAR(convert(1, "EU Euro", "Czech Koruna"), 27.251, 1e-9);
    // The amount is 0.001 x 27.251 = 0.027251, which six decimals hold whole; the four decimals of
    // line() then show it as 0.0273.
    EXPECT_EQ(line(0.001, "EU Euro", "Czech Koruna"), QLatin1String("0.0273 Czech Koruna"));
}

TEST_F(Conversions, ANewRateShowsInTheNextResult)
{
    rates.factors[0] = 0.5;
    // Nothing is registered again between the two results, 10 x 0.5 and 10 x 0.8, so a factor
    // copied at registration would fail the second.
    EXPECT_EQ(line(10, "US Dollars", "EU Euro"), QLatin1String("5.0000 EU Euro"));
    rates.factors[0] = 0.8;
    EXPECT_EQ(line(10, "US Dollars", "EU Euro"), QLatin1String("8.0000 EU Euro"));
}

// Debts round as credits do: a negative amount is never pushed an extra step towards zero.
TEST_F(Conversions, RoundingIsTheSameBothSidesOfZero)
{
    // digits is a power of ten: -4 keeps four decimals, 0 gives whole numbers and 1 gives tens, so
    // 25 becomes 30. Halves go away from zero on both sides, 2.5 to 3 and -2.5 to -3.
    const struct {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {0.00024, -4, 0.0002}, {-0.00024, -4, -0.0002},
        {0.00026, -4, 0.0003}, {-0.00026, -4, -0.0003},
        {2.5, 0, 3},           {-2.5, 0, -3},
        {-2.4, 0, -2},         {25, 1, 30},
        {-25, 1, -30},         {-0.8547008, -4, -0.8547},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundToDigits(c.value, c.digits), c.expected) << c.value << " " << c.digits;
    // At 0.5853 pounds to the euro this is about -0.00014, which rounds to -0.0001; one step too
    // many towards zero would show zeros. left(7) keeps the sign and the number without the unit.
    EXPECT_EQ(line(-0.00024, "EU Euro", "Cyprus Pound").left(7), QLatin1String("-0.0001"));
    rates.factors[0] = 1;
    // With a factor of 1 the amount itself is unchanged, so rounding alone turns -0.00024 into
    // -0.0002.
    EXPECT_EQ(line(-0.00024, "EU Euro", "US Dollars"), QLatin1String("-0.0002 US Dollars"));
    EXPECT_EQ(line(0.00024, "EU Euro", "US Dollars"), QLatin1String("0.0002 US Dollars"));
}

TEST_F(Conversions, ImpossibleConversionsAreRefused)
{
    rates.factors[0] = 0;
    // Going from euros to dollars divides by the dollar's factor, so a zero has to give no result
    // instead of an infinite one.
    EXPECT_FALSE(registry.Convert(1, typeId("EU Euro"), typeId("US Dollars")));
    EXPECT_FALSE(registry.Convert(1, typeId("Miles"), typeId("Kilograms")));
    EXPECT_FALSE(registry.Convert(1, typeId("Miles"), 99999));
    // A square mile is about 4.0e9 square inches, so the product passes the largest double, about
    // 1.8e308, and is refused as well.
    EXPECT_FALSE(registry.Convert(1e308, typeId("Square Miles"), typeId("Square Inches")));
}

TEST_F(Conversions, RegisteringTwiceIsRefusedWithTheRegistrysMessage)
{
    QString error;
    // The constructor has already registered this family. The error argument is optional and is
    // left out there.
    EXPECT_FALSE(RegisterEuroConversions(registry, rates, &error));
    EXPECT_FALSE(error.isEmpty());
    const int distance = registry.FamilyOf(typeId("Miles"));
    // 1609.344 is the true number of metres in a mile, so it is the repeated name that is refused,
    // not the factor.
    EXPECT_FALSE(registry.RegisterFactorType(distance, QStringLiteral("Miles"), 1609.344, &error));
    EXPECT_EQ(error, QLatin1String("Conversion type (Miles) already registered in Distance"));

    // Unregistering also frees the family's name and its types: the old id then lists nothing, and
    // the same registration succeeds again.
    registry.UnregisterFamily(euro);
    EXPECT_TRUE(registry.Types(euro).empty());
    EXPECT_TRUE(RegisterEuroConversions(registry, rates));
}

}  // namespace
