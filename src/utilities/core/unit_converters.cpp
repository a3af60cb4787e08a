/*
 * Converts one number into every unit of its group, and handles the text on both sides of that
 * conversion. Input text goes through ReadConvertInput to a double, ConvertUnits turns it into a
 * list of results, and FormatConvertResult writes each one. Most groups multiply or divide by a
 * cell of a constant table, while temperature has formulas of its own because its scales have
 * different zero points. Unit positions tie everything together: the index of a unit in its list
 * is also its row and column in the factor table and its place in the results.
 */
#include "utilities/core/unit_converters.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace utilities {

namespace {

// Temperature, Volume, Distance, Weight, Velocity and Area units, in the order of their radio
// buttons and result fields. The Centigrade and Fahrenheit labels are written with º (the
// ordinal indicator), as the program always has; the kelvin is a unit of its own and has no
// degree mark.
const ConvertUnit kTemperature[] = {
    {"CentigradeRadioButton", "Centigrade", "CenEdit1", "ºC"},
    {"FahrenheitRadioButton", "Fahrenheit", "FahEdit1", "ºF"},
    {"KelvinRadioButton", "Kelvin", "KelEdit1", "K"},
};
const ConvertUnit kVolume[] = {
    {"PintsRadioButton", "Pints", "PintsEdit1", "pt"},
    {"GallonsRadioButton", "Gallons", "GallonsEdit1", "gal"},
    {"LitresRadioButton", "Litres", "LitresEdit1", "L"},
};
const ConvertUnit kDistance[] = {
    {"MilesRadioButton", "Miles", "MilesEdit1", "mi"}, {"KilometresRadioButton", "Kilometres", "KmEdit1", "km"},
    {"InchesRadioButton", "Inches", "InEdit1", "in"},  {"FeetRadioButton", "Feet", "FtEdit1", "ft"},
    {"YardsRadioButton", "Yards", "YdEdit1", "yd"},    {"MillimetresRadioButton", "Millimetres", "MmEdit1", "mm"},
    {"MetresRadioButton", "Metres", "MEdit1", "m"},    {"CentimetresRadioButton", "Centimetres", "CmEdit1", "cm"},
};
const ConvertUnit kWeight[] = {
    {"OuncesRadioButton", "Ounces", "OuncesEdit1", "oz"},     {"GramsRadioButton", "Grams", "GramsEdit1", "gr"},
    {"PoundsRadioButton", "Pounds", "PoundsEdit1", "lb"},     {"KilogramsRadioButton", "Kilograms", "KgEdit1", "kg"},
    {"TonsradioButton", "Tonnes (Metric)", "TonsEdit1", "t"}, {"StonesRadioButton", "Stones", "StonesEdit1", "st"},
};
const ConvertUnit kVelocity[] = {
    {"MphRadioButton", "Mile/Hour", "MphEdit1", "mph"},   {"KmhRadioButton", "Km/Hour", "KmhEdit1", "kph"},
    {"FpsRadioButton", "Feet/Second", "FtsEdit1", "fps"}, {"MpsRadioButton", "Metres/Second", "MtsEdit1", "mps"},
    {"KnotsRadioButton", "Knots", "KnsEdit1", "kn"},      {"MachRadioButton", "Mach", "MachEdit1", "Ma"},
};
const ConvertUnit kArea[] = {
    {"SqMilesRadioButton", "Sq. Miles", "SqMilesEdit1", "mi²"},
    {"SqKmRadioButton", "Sq. Kilometres", "SqKmEdit1", "km²"},
    {"SqFtRadioButton", "Sq. Feet", "SqFtEdit1", "ft²"},
    {"SqMtRadioButton", "Sq. Metres", "SqMtEdit1", "m²"},
    {"SqInRadioButton", "Sq. Inches", "SqInEdit1", "in²"},
    {"SqYdsRadioButton", "Sq. Yards", "SqYdEdit1", "yd²"},
    {"AcresRadioButton", "Acres", "AcresEdit1", "acr"},
    {"HectaresradioButton", "Hectares", "HectaresEdit1", "Ha"},
};

// Indexed directly by ConvertGroup, so the rows must stay in the order of that enum. The up-down
// names do not follow that order and cannot be derived from the index.
const std::array<ConvertGroupInfo, ConvertGroupCount> kGroups{{
    {"TemperatureGroupBox", "Temperature", "TemperatureEdit", "UpDown1", kTemperature},
    {"VolumeGroupBox", "Volume", "VolumeEdit", "UpDown3", kVolume},
    {"DistanceGroupBox", "Distance", "DistanceEdit", "UpDown2", kDistance},
    {"WeightGroupBox", "Weight", "WeightEdit", "UpDown6", kWeight},
    {"VelocityGroupBox", "Velocity", "VelocityEdit", "UpDown9", kVelocity},
    {"AreaGroupBox", "Area", "AreaEdit", "UpDown8", kArea},
}};

// One cell of a factor table: the input is multiplied by the factor, or divided by it where
// the table gives a divisor.
struct Factor {
    // Left implicit so that the tables can mix plain numbers with Div(...) cells.
    constexpr Factor(double f) : value(f) {}  // NOLINT: a plain number is a multiplier
    constexpr Factor(double f, bool divide) : value(f), divisor(divide) {}
    double value;
    bool divisor = false;
    double apply(double x) const { return divisor ? x / value : x * value; }
};
// Marks a cell as a divisor: Div(224) turns 448 ounces into exactly 2 stones, with no rounded
// reciprocal involved.
constexpr Factor Div(double f) { return {f, true}; }

// British measures.
const Factor kVolumeFactors[3][3] = {
    {1, Div(8.000008451), 0.568},
    {8.000008451, 1, 4.546},
    {Div(0.568), Div(4.546), 1},
};

// The row is the unit given and the column the unit wanted, both in the order of kDistance: row 0,
// column 3 is miles to feet, so 2 miles give 10560. Opposite cells are rounded separately and are
// not exact inverses; 3 feet give 0.99999999 yards, while 1 yard gives 3 feet.
const Factor kDistanceFactors[8][8] = {
    {1, 1.609344, 63360, 5280, 1760, 1609344, 1609.344, 160934},
    {Div(1.609344), 1, 39370.1, 3280.84, 1093.61, 1000000, 1000, 100000},
    {Div(63360), 2.54e-5, 1, 0.0833333, 0.0277777, 25.4, 0.0254, 2.54},
    {1.893939e-4, 3.048e-4, 12, 1, 0.33333333, 304.8, 0.3048, 30.48},
    {5.681818e-4, 9.144e-4, 36, 3, 1, 914.4, 0.9144, 91.44},
    {6.2137003e-7, 1e-6, 0.039370079, 0.0032808399, 0.0010936133, 1, 0.001, 0.1},
    {6.2137003e-4, 0.001, 39.3701, 3.28084, 1.09361, 1000, 1, 100},
    {6.2137e-6, 1e-5, 0.393701, 0.0328084, 0.0109361, 10, 0.01, 1},
};

// The last column, stones, divides by the same figures that the last row multiplies by, so the two
// directions agree apart from floating-point rounding.
const Factor kWeightFactors[6][6] = {
    {1, 28.349519998, 0.0624999931, 0.02834952, 2.834952e-5, Div(224)},
    {0.0352739658, 1, 0.00220462262, 0.001, 1e-6, Div(6350.4)},
    {16.0000018, 453.59237, 1, 0.45359237, 4.5359237e-4, Div(14)},
    {35.2739658, 1000, 2.20462262, 1, 0.001, Div(6.3504)},
    {35273.96584, 1000000, 2204.622622, 1000, 1, Div(0.0063504)},
    {224, 6350.4, 14, 6.3504, 0.0063504, 1},
};

// Mach is treated as a fixed speed, 331.46 metres per second, whatever the air temperature or
// height.
const Factor kVelocityFactors[6][6] = {
    {1, 1.60934, 1.46667, 0.44704, 0.868976, 0.0013487},  {0.621371, 1, 0.911344, 0.277778, 0.539957, 8.38043e-4},
    {0.681818, 1.09728, 1, 0.3048, 0.592484, 9.19568e-4}, {2.23694, 3.6, 3.28084, 1, 1.94384, 0.00301696},
    {1.15078, 1.852, 1.68781, 0.514444, 1, 0.00155206},   {741.455, 1193.26, 1087.47, 331.46, 644.307, 1},
};

// Rows and columns follow kArea; row 6, column 7 takes 10 acres to 4.0469 hectares.
const Factor kAreaFactors[8][8] = {
    {1, 2.58999, 2.78784e7, 2.58999e6, 4.01449e9, 3.0976e6, 639.993, 258.999},
    {0.386102, 1, 1.07639e7, 1e6, 1.55e9, 1.19599e6, 247.103, 100},
    {3.58701e-8, 9.2903e-8, 1, 0.092903, 144, 0.111111, 2.29566e-5, 9.2903e-6},
    {3.86102e-7, 1e-6, 10.7639, 1, 1550, 1.19599, 2.47103e-4, 1e-4},
    {2.49098e-10, 6.4516e-10, 0.00694444, 6.4516e-4, 1, 7.71605e-4, 1.59421e-7, 6.4516e-8},
    {3.22831e-7, 8.36127e-7, 9, 0.836127, 1296, 1, 2.06609e-4, 8.36127e-5},
    {0.00156252, 0.0040469, 43560.5, 4046.9, 6272710, 4840.05, 1, 0.40469},
    {0.00386102, 0.01, 107639, 10000, 1.55e7, 11959.9, 2.47103, 1},
};

// The caller must have brought from into range, as the tables are indexed unchecked. The span
// takes its length from the table's column count, and it is empty for temperature, which has no
// table.
std::span<const Factor> factorRow(ConvertGroup group, int from)
{
    switch (group) {
    case cgVolume: return kVolumeFactors[from];
    case cgDistance: return kDistanceFactors[from];
    case cgWeight: return kWeightFactors[from];
    case cgVelocity: return kVelocityFactors[from];
    case cgArea: return kAreaFactors[from];
    case cgTemperature: break;
    }
    return {};
}

// Centigrade, Fahrenheit and Kelvin of x given in unit `from`.
std::vector<double> temperatures(int from, double x)
{
    // Worked example: 212 Fahrenheit gives (212 - 32) * 5 / 9 = 100 Centigrade and (212 + 459.67)
    // / 1.8 = 373.15 Kelvin.
    switch (from) {
    case 0: return {x, x * 1.8 + 32, x + 273.15};
    case 1: return {(x - 32) * 5 / 9, x, (x + 459.67) / 1.8};
    default: return {x - 273.15, (x - 273.15) * 1.8 + 32, x};
    }
}

}  // namespace

// The index is not checked; the reference is to constant data that lasts as long as the program.
const ConvertGroupInfo &ConvertGroupTable(ConvertGroup group) { return kGroups[group]; }

std::vector<double> ConvertUnits(ConvertGroup group, int from, double value)
{
    // The unit list sets how many cells are read below, so a unit added to a list also needs a new
    // row and column in its factor table.
    const int n = int(kGroups[group].units.size());
    from = std::clamp(from, 0, n - 1);
    // Temperature has to leave here, before an empty factor row would be indexed.
    if (group == cgTemperature)
        return temperatures(from, value);
    std::vector<double> out;
    out.reserve(n);
    const std::span<const Factor> row = factorRow(group, from);
    // The input's own unit bypasses the table. With 3 feet, inches become 3 * 12 = 36 and the feet
    // entry stays 3.
    for (int i = 0; i < n; ++i)
        out.push_back(i == from ? value : row[i].apply(value));
    return out;
}

double ReadConvertInput(const QString &text)
{
    // What the up-down writes: a whole number with its thousands separated by a comma or a
    // system's group separator (a point is always the decimal separator here).
    static const QRegularExpression grouped(QStringLiteral("^\\s*[+-]?\\d{1,3}(?:[,\\x{a0}\\x{202f}' ]\\d{3})+\\s*$"));
    static const QRegularExpression separator(QStringLiteral("[,\\x{a0}\\x{202f}' ]"));
    QString t = text;
    // Separators go only when the whole text is properly grouped: 1,000 becomes 1000, but 12,34 is
    // left alone and reads as 12, since parsing stops at the comma.
    if (grouped.match(t).hasMatch())
        t = t.trimmed().remove(separator);

    // from_chars ignores the locale, which keeps the point as decimal separator on every system.
    // The pointers below refer into s, so it must outlive the parsing.
    const std::string s = t.toStdString();
    const char *p = s.data(), *end = s.data() + s.size();
    // from_chars does not skip leading blanks itself.
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    // The sign is taken by hand because from_chars rejects a plus. A second sign, as in --5, then
    // fails the digit test and gives 0.
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // Only digits or a point may begin the number (no "inf", "nan" or hexadecimal).
    if (p == end || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.'))
        return 0;
    // The general format accepts an exponent, so 1.5e3 reads as 1500, and trailing text is
    // ignored, so 12abc reads as 12. A lone point or a number too large for a double, such as
    // 1e999, reports an error and gives 0.
    double v = 0;
    const auto [rest, ec] = std::from_chars(p, end, v, std::chars_format::general);
    if (ec != std::errc())
        return 0;
    (void)rest;
    return negative ? -v : v;
}

QString FormatConvertResult(double value, int precision)
{
    // The star in the format takes its precision from this value; a request for 12 decimals is cut
    // to 9.
    precision = std::clamp(precision, MinConvertPrecision, MaxConvertPrecision);
    // Three is a minimum width, not a limit: 5 with no decimals gets two leading spaces, while 1.5
    // with two decimals is written 1.50.
    return QString::asprintf("%3.*f", precision, value);
}

}  // namespace utilities
