// The six unit converters of the Convert page: Temperature, Volume, Distance, Weight, Velocity
// and Area. Each group converts one input value into every unit of the group at once with the
// program's own factor tables, whose constants are kept with exactly the digits the program
// has always shown (several are rounded: 160934 centimetres to the mile, 8.000008451 pints to
// the British gallon), so the results match what users know from earlier versions.
#pragma once

#include <QString>

#include <span>
#include <vector>

namespace utilities {

enum ConvertGroup { cgTemperature, cgVolume, cgDistance, cgWeight, cgVelocity, cgArea };
inline constexpr int ConvertGroupCount = 6;

// One unit of a group: its radio button (name and caption), its read-only result field and
// the label written right of that field.
struct ConvertUnit {
    const char *radioName;
    const char *caption;
    const char *resultName;
    const char *label;
};

// A group's box with its input field, the input's up-down and its units in the order of the
// radio buttons and result fields (the first unit is checked at start).
struct ConvertGroupInfo {
    const char *boxName;
    const char *caption;
    const char *inputName;
    const char *upDownName;
    std::span<const ConvertUnit> units;
};

const ConvertGroupInfo &ConvertGroupTable(ConvertGroup group);

// Number of decimals at start-up, and the range the precision up-down offers.
inline constexpr int DefaultConvertPrecision = 8;
inline constexpr int MinConvertPrecision = 0;
inline constexpr int MaxConvertPrecision = 9;
// The input up-downs' range; the input fields hold at most this many characters.
inline constexpr int ConvertInputMin = -32000;
inline constexpr int ConvertInputMax = 32000;
inline constexpr int ConvertInputMaxLength = 10;

// The value in every unit of the group (in the units' order) of `value` given in unit `from`;
// the input's own unit receives the input value unchanged.
std::vector<double> ConvertUnits(ConvertGroup group, int from, double value);

// The input field's text as a number, point as decimal separator: leading blanks skipped, an
// optional sign and exponent allowed; what stands before the first character that cannot
// continue the number is kept, and text without a number gives 0. A whole number grouped in
// thousands, as the input's up-down writes it ("1,000", "-12,345"), is read whole.
double ReadConvertInput(const QString &text);

// A result as fixed-point text with `precision` decimals (held to 0..9), right-aligned in at
// least three characters, point as decimal separator.
QString FormatConvertResult(double value, int precision);

}  // namespace utilities
