// The Convert page's conversion core: the published edge values of the factor tables, every
// table entry against the exact definitions of the units, the input reader and the result
// format.
#include "support/qt_print.h"
#include "utilities/core/unit_converters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace utilities;

namespace {

int unitIndex(ConvertGroup group, const char *label)
{
    const auto &units = ConvertGroupTable(group).units;
    for (size_t i = 0; i < units.size(); ++i)
        if (QString::fromUtf8(units[i].label) == QString::fromUtf8(label))
            return int(i);
    ADD_FAILURE() << "no unit " << label;
    return 0;
}

QString shown(ConvertGroup group, const char *from, double value, const char *to, int precision = 8)
{
    const std::vector<double> r = ConvertUnits(group, unitIndex(group, from), value);
    return FormatConvertResult(r[unitIndex(group, to)], precision);
}

}  // namespace

// The results the converters are known to show with 8 decimals, rounded constants included.
TEST(UnitConverters, KnownResults)
{
    const struct {
        ConvertGroup group;
        const char *from;
        double value;
        const char *to, *expected;
    } cases[] = {
        {cgDistance, "in", 1, "ft", "0.08333330"},        {cgDistance, "in", 1, "yd", "0.02777770"},
        {cgDistance, "ft", 1, "in", "12.00000000"},       {cgDistance, "mm", 1000, "km", "0.00100000"},
        {cgDistance, "mm", 1000, "m", "1.00000000"},      {cgDistance, "mi", 1, "cm", "160934.00000000"},
        {cgWeight, "lb", 1, "gr", "453.59237000"},        {cgWeight, "lb", 1, "kg", "0.45359237"},
        {cgWeight, "lb", 1, "t", "0.00045359"},           {cgWeight, "st", 1, "lb", "14.00000000"},
        {cgArea, "mi²", 1, "ft²", "27878400.00000000"},   {cgArea, "mi²", 1, "m²", "2589990.00000000"},
        {cgArea, "mi²", 1, "in²", "4014490000.00000000"}, {cgArea, "mi²", 1, "yd²", "3097600.00000000"},
        {cgArea, "mi²", 1, "acr", "639.99300000"},        {cgArea, "ft²", 1, "km²", "0.00000009"},
        {cgArea, "m²", 1, "acr", "0.00024710"},           {cgTemperature, "ºC", 100, "ºF", "212.00000000"},
        {cgTemperature, "ºC", 100, "K", "373.15000000"},  {cgTemperature, "ºF", -40, "ºC", "-40.00000000"},
        {cgTemperature, "K", 0, "ºF", "-459.67000000"},   {cgTemperature, "ºF", 32, "K", "273.15000000"},
        {cgVolume, "gal", 1, "pt", "8.00000845"},         {cgVolume, "gal", 1, "L", "4.54600000"},
        {cgVelocity, "kn", 1, "kph", "1.85200000"},       {cgVelocity, "Ma", 1, "mps", "331.46000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(c.group, c.from, c.value, c.to), QLatin1String(c.expected))
            << c.value << " " << c.from << " in " << c.to;
}

// The input's own unit receives the input exactly, whatever the table's diagonal would give.
TEST(UnitConverters, OwnUnitKeepsTheInput)
{
    for (int g = 0; g < ConvertGroupCount; ++g) {
        const auto group = ConvertGroup(g);
        for (int from = 0; from < int(ConvertGroupTable(group).units.size()); ++from)
            EXPECT_EQ(ConvertUnits(group, from, 1234.5678)[from], 1234.5678) << g << " " << from;
    }
}

// Every factor against the exact unit definitions (NIST SP 811, appendix B: the international
// inch, foot, yard and mile, the avoirdupois pound and ounce, the stone of 14 pounds, the U.K.
// gallon of 4.54609 litres and its eighth the pint, the international knot of 1852 m per hour,
// the international acre of 4046.8564224 m²). Mach has no defined value; the tables' own
// 331.46 m/s is taken. Each tolerance is the rounding of the group's coarsest constant (the
// pint as 0.568 litres, the stone as 6350.4 g, the acre as 4046.9 m²), so a wrong digit
// within the shown figures fails.
TEST(UnitConverters, FactorsAgreeWithTheUnitDefinitions)
{
    const double mi = 1609.344, ft = 0.3048, in = 0.0254, yd = 0.9144, lb = 453.59237;
    const struct {
        ConvertGroup group;
        std::vector<double> si;  // each unit in the group's SI unit
        double tolerance;        // relative
    } groups[] = {
        {cgVolume, {4.54609 / 8, 4.54609, 1}, 5e-4},
        {cgDistance, {mi, 1000, in, ft, yd, 0.001, 1, 0.01}, 5e-6},
        {cgWeight, {lb / 16, 1, lb, 1000, 1e6, 14 * lb}, 2e-5},
        {cgVelocity, {mi / 3600, 1 / 3.6, ft, 1, 1852.0 / 3600, 331.46}, 5e-6},
        {cgArea, {mi * mi, 1e6, ft * ft, 1, in * in, yd * yd, 4046.8564224, 1e4}, 2e-5},
    };
    for (const auto &g : groups) {
        ASSERT_EQ(ConvertGroupTable(g.group).units.size(), g.si.size());
        for (size_t from = 0; from < g.si.size(); ++from) {
            const std::vector<double> r = ConvertUnits(g.group, int(from), 1);
            for (size_t to = 0; to < g.si.size(); ++to)
                EXPECT_NEAR(r[to] / (g.si[from] / g.si[to]), 1, g.tolerance)
                    << ConvertGroupTable(g.group).caption << ": " << from << " to " << to;
        }
    }
}

TEST(UnitConverters, TemperatureFormulasAreExact)
{
    // Water freezes at 0 ºC = 32 ºF = 273.15 K; absolute zero is -459.67 ºF.
    const struct {
        int from;
        double value, c, f, k;
    } cases[] = {
        {0, 0, 0, 32, 273.15},
        {1, 212, 100, 212, 373.15},
        {2, 0, -273.15, -459.67, 0},
        {1, -459.67, -273.15, -459.67, 0},
    };
    for (const auto &c : cases) {
        const std::vector<double> r = ConvertUnits(cgTemperature, c.from, c.value);
        EXPECT_NEAR(r[0], c.c, 1e-9) << c.value;
        EXPECT_NEAR(r[1], c.f, 1e-9) << c.value;
        EXPECT_NEAR(r[2], c.k, 1e-9) << c.value;
    }
}

TEST(UnitConverters, ReadsTheInputAsTheUserOrTheUpDownWroteIt)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"12.5", 12.5},
        {"  -3.25", -3.25},
        {"+7", 7},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {".5", 0.5},
        // What the up-down writes from 1000 up: its thousands separated.
        {"1,000", 1000},
        {"-32,000", -32000},
        {"12,345", 12345},
        // The point is the decimal separator, never a thousands separator.
        {"1.000", 1},
        // What stands before the first character that cannot continue the number is kept.
        {"12abc", 12},
        {"3.5.6", 3.5},
        {"1e", 1},
        {"1,5", 1},
        {"abc", 0},
        {"-", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadConvertInput(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(UnitConverters, FormatsWithTheChosenDecimals)
{
    const struct {
        double value;
        int precision;
        const char *text;
    } cases[] = {
        {2.4, 0, "  2"},  // right-aligned in at least three characters
        {2.6, 0, "  3"},
        {0, 8, "0.00000000"},
        {-1.5, 1, "-1.5"},
        {1234.5, 2, "1234.50"},
        {1.0 / 3, 9, "0.333333333"},
        // Decimals typed outside the up-down's range are held to it.
        {2.25, -3, "  2"},
        {1.0 / 3, 20, "0.333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatConvertResult(c.value, c.precision), QLatin1String(c.text)) << c.value << " " << c.precision;
}
