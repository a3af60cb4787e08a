/*
 * Converts between Windows colour integers and QColor. Special values are sorted out first, system
 * colours are looked up in the application palette at each call, and the rest is split into bytes.
 */
#include "ui/win_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace ui {

namespace {

// Windows system colour index -> the palette role that plays its part on this desktop.
QColor systemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0x00: return pal.color(QPalette::Button);  // scroll bar
    case 0x01: return pal.color(QPalette::Dark);    // desktop
    case 0x02:
    case 0x1B: return pal.color(QPalette::Highlight);
    case 0x03:
    case 0x1C: return pal.color(QPalette::Mid);
    case 0x04:
    case 0x1E: return pal.color(QPalette::Window);  // menu, menu bar
    case 0x05: return pal.color(QPalette::Base);
    case 0x06: return pal.color(QPalette::Shadow);
    case 0x07: return pal.color(QPalette::WindowText);
    case 0x08: return pal.color(QPalette::Text);
    case 0x09: return pal.color(QPalette::HighlightedText);
    case 0x0A:
    case 0x0B: return pal.color(QPalette::Window);
    case 0x0C: return pal.color(QPalette::Mid);
    case 0x0D:
    case 0x1D: return pal.color(QPalette::Highlight);
    case 0x0E: return pal.color(QPalette::HighlightedText);
    case 0x0F: return pal.color(QPalette::Button);
    case 0x10: return pal.color(QPalette::Dark);
    // Greyed text has no role of its own; it is the Text role in the Disabled group.
    case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return pal.color(QPalette::ButtonText);
    case 0x13: return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 0x14: return pal.color(QPalette::Light);
    case 0x15: return pal.color(QPalette::Shadow);
    case 0x16: return pal.color(QPalette::Midlight);
    case 0x17: return pal.color(QPalette::ToolTipText);
    case 0x18: return pal.color(QPalette::ToolTipBase);
    case 0x1A: return pal.color(QPalette::Link);
    // Takes index 0x19 and those above 0x1E.
    default: return pal.color(QPalette::Window);
    }
}

}  // namespace

QColor winColor(int c)
{
    // Both special values have the top bit clear, so they must be caught before the byte split,
    // which would make clNone opaque white and clDefault black.
    if (c == clNone)
        return QColor(0, 0, 0, 0);
    if (c == clDefault)
        return QGuiApplication::palette().color(QPalette::Window);
    if (isSystemColor(c))
        return systemColor(c & 0xFF);
    // Red is the low byte: 0xF0CAA6 gives red 0xA6, green 0xCA, blue 0xF0.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A system colour does not survive the round trip: it comes back as a plain value, and clNone
// comes back as 0, the same as clBlack.
int toWinColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace ui
