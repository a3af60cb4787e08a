/*
 * Keeps the desk clock's settings in an ini section and works out its labels, strip height, screen
 * position and recent font list. Reading checks each number against a range while writing stores
 * the fields as they are, so the two must agree on the key names. The label, size and placement
 * functions depend only on their arguments and can be called in any order.
 */
#include "worldtime/core/desk_clock.h"

#include "base/ini_file.h"

#include <array>

namespace worldtime {

namespace {

const QString kClockSection = QStringLiteral("Settings");

// A value out of range is replaced by the fallback, not clamped: a font size of 500 becomes 0, not
// 200.
int IntegerIn(const base::IniFile &ini, const char *key, int low, int high, int otherwise)
{
    const int v = ini.readInteger(kClockSection, QLatin1String(key), otherwise);
    return v >= low && v <= high ? v : otherwise;
}

// Far beyond any screen, but a place a window can still be put.
constexpr int kFarPixels = 100000;

}  // namespace

DeskClockSettings ReadDeskClockSettings(const base::IniFile &ini)
{
    DeskClockSettings s;
    // The fallback -1 marks a stored value outside 0..5, and the key test below turns only a
    // missing key into 0. A stored 9 therefore stays -1 and selects no mode.
    s.ClockSize = IntegerIn(ini, "Clock Size: ", 0, 5, -1);
    if (!ini.hasKey(kClockSection, QStringLiteral("Clock Size: ")))
        s.ClockSize = 0;
    s.PosX = IntegerIn(ini, "X: ", -kFarPixels, kFarPixels, 0);
    s.PosY = IntegerIn(ini, "Y: ", -kFarPixels, kFarPixels, 0);
    s.OnTop = ini.readBool(kClockSection, QStringLiteral("On Top: "), false);
    s.FontName = ini.readString(kClockSection, QStringLiteral("Font Name: "), QString()).left(255);
    s.FontSize = IntegerIn(ini, "Font Size: ", 0, 200, 0);
    s.PositionCode = IntegerIn(ini, "Position: ", 0, 6, -1);
    if (!ini.hasKey(kClockSection, QStringLiteral("Position: ")))
        s.PositionCode = 0;
    s.ForegroundColour = IntegerIn(ini, "Foreground: ", 0, 0xFFFFFF, 0);
    s.BackgroundColour = IntegerIn(ini, "Background: ", 0, 0xFFFFFF, 0);
    s.OpenedAtStart = ini.readBool(kClockSection, QStringLiteral("Opened: "), false);
    return s;
}

// The colon and blank that end each key are part of its name and must match the reader's. A mode
// or position of -1 is written as it is and reads back as -1.
void WriteDeskClockSettings(base::IniFile &ini, const DeskClockSettings &s)
{
    ini.writeInteger(kClockSection, QStringLiteral("Clock Size: "), s.ClockSize);
    ini.writeInteger(kClockSection, QStringLiteral("X: "), s.PosX);
    ini.writeInteger(kClockSection, QStringLiteral("Y: "), s.PosY);
    ini.writeBool(kClockSection, QStringLiteral("On Top: "), s.OnTop);
    ini.writeString(kClockSection, QStringLiteral("Font Name: "), s.FontName);
    ini.writeInteger(kClockSection, QStringLiteral("Font Size: "), s.FontSize);
    ini.writeInteger(kClockSection, QStringLiteral("Position: "), s.PositionCode);
    ini.writeInteger(kClockSection, QStringLiteral("Foreground: "), s.ForegroundColour);
    ini.writeInteger(kClockSection, QStringLiteral("Background: "), s.BackgroundColour);
    ini.writeBool(kClockSection, QStringLiteral("Opened: "), s.OpenedAtStart);
}

QString DeskClockMonthAbbrev(int month)
{
    static const std::array<const char *, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? QLatin1String(names[month - 1]) : QString();
}

QString DeskClockDayAbbrev(int weekday)
{
    static const std::array<const char *, 7> names{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return weekday >= 1 && weekday <= 7 ? QLatin1String(names[weekday - 1]) : QString();
}

int WeekdayLabelShift(int weekday)
{
    static constexpr std::array<int, 7> shifts{-5, -1, -4, -4, -4, 1, -3};
    return weekday >= 1 && weekday <= 7 ? shifts[weekday - 1] : 0;
}

// Qt's Sunday, 7, leaves remainder 0 and becomes 1; Monday, 1, becomes 2.
int SundayFirstWeekday(int qtDayOfWeek) { return qtDayOfWeek % 7 + 1; }

int CompactStripHeight(int taskbarHeight)
{
    // A 24 pixel taskbar gives 22 and a 40 pixel one 28. Heights up to 2 also get 28, since taking
    // 2 off would leave no strip.
    if (taskbarHeight <= 2 || taskbarHeight > 30)
        return 28;
    return taskbarHeight - 2;
}

QRect TaskbarRect(const QRect &screen, const QRect &workArea, PanelEdge edge)
{
    switch (edge) {
    case PanelEdge::Bottom:
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With 1080 screen
        // rows and a work area of the first 1040, the bar starts at row 1040 and is 1079 - 1039 =
        // 40 high.
        return QRect(screen.left(), workArea.bottom() + 1, screen.width(), screen.bottom() - workArea.bottom());
    case PanelEdge::Top: return QRect(screen.left(), screen.top(), screen.width(), workArea.top() - screen.top());
    case PanelEdge::Left: return QRect(screen.left(), screen.top(), workArea.left() - screen.left(), screen.height());
    case PanelEdge::Right:
        return QRect(workArea.right() + 1, screen.top(), screen.right() - workArea.right(), screen.height());
    case PanelEdge::Unknown: break;
    }
    return QRect();
}

std::optional<QPoint> DeskClockPlace(int positionCode, int width, int height, int screenWidth, int screenHeight,
                                     bool taskbarAutoHide, QPoint remembered)
{
    const int bottom = taskbarAutoHide ? screenHeight - height - 2 : screenHeight - height;
    // The strip's edges on the screen's: a column past it would not be shown.
    const int right = screenWidth - width;
    // A 200 x 28 strip on a 1920 x 1080 screen gets right 1720, middle 860 and bottom 1052, or
    // 1050 with a hiding taskbar.
    const int middle = (screenWidth - width) / 2;
    switch (positionCode) {
    case 0: return QPoint(0, 0);
    case 1: return QPoint(right, 0);
    case 2: return QPoint(middle, 0);
    case 3: return QPoint(middle, bottom);
    case 4: return QPoint(0, bottom);
    case 5: return QPoint(right, bottom);
    case 6: return remembered;
    default: return std::nullopt;
    }
}

// Choosing "b" from A, B, C gives b, A, C, in the new spelling; choosing D gives D, A, B.
QStringList RecentFontsAfterChoice(const QStringList &recent, const QString &font)
{
    if (font.isEmpty())
        return recent;
    QStringList out{font};
    for (const QString &name : recent)
        if (out.size() < kRecentFontCount && name.compare(font, Qt::CaseInsensitive) != 0)
            out << name;
    return out;
}

}  // namespace worldtime
