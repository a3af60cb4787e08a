// The 22 named colours of the program's colour lists (the clock faces' and the reports'): list
// item i is entry i. Each colour is a Windows value, red in the lowest byte.
#pragma once

#include <array>

namespace ui {

struct NamedColour {
    const char *name;
    int red, green, blue;
    constexpr int value() const { return red | (green << 8) | (blue << 16); }
};

inline constexpr std::array<NamedColour, 22> NamedColours{{
    {"Black", 0, 0, 0},          {"Maroon", 128, 0, 0},        {"Green", 0, 128, 0},         {"Olive", 128, 128, 0},
    {"Navy", 0, 0, 128},         {"Purple", 128, 0, 128},      {"Teal", 0, 128, 128},        {"Gray", 128, 128, 128},
    {"Silver", 192, 192, 192},   {"Red", 255, 0, 0},           {"Lime", 0, 255, 0},          {"Yellow", 255, 255, 0},
    {"Blue", 0, 0, 255},         {"Fuchsia", 255, 0, 255},     {"White", 255, 255, 255},     {"L. Blue", 48, 104, 255},
    {"L. Green", 192, 220, 192}, {"D. Green", 48, 152, 96},    {"Hot Light", 100, 139, 203}, {"Orange", 255, 152, 0},
    {"Plum", 144, 48, 96},       {"Pale Blue", 144, 200, 255},
}};

}  // namespace ui
