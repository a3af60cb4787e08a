// The desk clock's rules without the window: its settings file VLCLOCK.INI, the fixed English
// month and day abbreviations with the weekday label's pixel shift, the compact strip's sizes
// and where the position codes put it on the screen.
#pragma once

#include "worldtime/core/panel_edge.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace base {
class IniFile;
}

namespace worldtime {

// The modes, as ClockSize stores them.
enum DeskClockMode { dcSmall = 0, dcMedium = 1, dcLarge = 2, dcDateTime = 3, dcTwoClocks = 4, dcEightClocks = 5 };

// VLCLOCK.INI [Settings]. A missing key gives 0, empty or false; a value the window could not
// have written gives the same (the mode and position then select nothing).
struct DeskClockSettings {
    int ClockSize = -1;  // 0..5; -1: none
    int PosX = 0, PosY = 0;
    bool OnTop = false;
    QString FontName;
    int FontSize = 0;
    int PositionCode = -1;  // 0..6; -1: none
    int ForegroundColour = 0, BackgroundColour = 0;
    bool OpenedAtStart = false;
};
DeskClockSettings ReadDeskClockSettings(const base::IniFile &ini);
// The ten keys, written by "Save".
void WriteDeskClockSettings(base::IniFile &ini, const DeskClockSettings &settings);

// "Jan".."Dec" for 1..12; empty otherwise.
QString DeskClockMonthAbbrev(int month);
// By weekday 1..7, Sunday first: "Sun" .. "Sat", each name whole (a two-letter "We" reads as a
// "Wed" cut short); empty otherwise.
QString DeskClockDayAbbrev(int weekday);
// The weekday label's shift in pixels by weekday 1..7, Sunday first: -5, -1, -4, -4, -4, 1, -3.
int WeekdayLabelShift(int weekday);
// Qt's day of the week (1 Monday .. 7 Sunday) as the desk clock's (1 Sunday .. 7 Saturday).
int SundayFirstWeekday(int qtDayOfWeek);

// The compact strip's client height in "Small" and "Date/Time": two pixels less than the
// taskbar, at most 28 (28 too when there is no taskbar to measure).
int CompactStripHeight(int taskbarHeight);

// The taskbar's screen rectangle from the screen, its work area and the panel's edge; an empty
// rectangle when the desktop has no panel there.
QRect TaskbarRect(const QRect &screen, const QRect &workArea, PanelEdge edge);

// Where the compact window of size width x height goes for a position code, on a screen of
// screenWidth x screenHeight: the corners and the middle of the top and bottom edges (the bottom
// ones two pixels up when the taskbar hides itself), or the remembered place for 6. No place
// for a code outside 0..6: the window stays where it is.
std::optional<QPoint> DeskClockPlace(int positionCode, int width, int height, int screenWidth, int screenHeight,
                                     bool taskbarAutoHide, QPoint remembered);

// The font chooser keeps the fonts chosen last at the head of its list, newest first.
constexpr int kRecentFontCount = 3;
// The recent fonts after font was chosen: it moves to the front, a name already among them
// (without regard to case) is not repeated, and the oldest falls off beyond three. An empty
// name changes nothing.
QStringList RecentFontsAfterChoice(const QStringList &recent, const QString &font);

}  // namespace worldtime
