// What the month reports print besides the calendar: the month's principal moon phases as the
// day cells show them, the year's active events, the phase pictures and the event list under a
// page. Each report's own page is drawn by gazettes.h, month_event_pages.h or
// astronomy_month_page.h.
#pragma once

#include "calendar/core/month_grid.h"
#include "print/core/page_canvas.h"
#include "print/core/report_drawing.h"

#include <QImage>
#include <QString>

#include <array>
#include <vector>

namespace reports {

// One principal phase of the month on the local clock: the day of the month it falls on,
// its type (0 new moon, 1 first quarter, 2 full moon, 3 last quarter) and its time text
// ("07:05 pm" or "19:05"). Day 0 matches no day.
struct MonthPhase {
    int Day = 0;
    int Type = -1;
    QString Time;
};
using MonthPhases = std::array<MonthPhase, 5>;

// The first phase on a day of the month, or none.
const MonthPhase *PhaseOnDay(const MonthPhases &phases, int day);

// The four phase pictures by type: new moon, first quarter, full moon, last quarter.
using PhaseSymbols = std::array<QImage, 4>;
// The picture of a phase type, or none for another type.
const QImage *SymbolOf(const PhaseSymbols &symbols, int type);

// A day cell's phase, unless the cell is silver (a day of the month before or after): its time,
// 8 point navy, timeBelow under the cell's top at x + 65, and its picture standing at
// symbolBelow under the cell's top at x.
void DrawCellPhase(print::TVarnMetaFileCanvas &c, const calendar::MonthGridCell &cell, int x, int y,
                   const MonthPhases &phases, const PhaseSymbols &symbols, int timeBelow, int symbolBelow);

// What every page built on the Calendar page's month reads: the month, the grid as the screen
// shows it, the resolution and the centre toggle, and the month's phases with their pictures.
struct ShownMonthPage {
    int year = 0, month = 0;
    bool weekStartsSunday = false;
    calendar::MonthGrid grid;  // the Calendar page's grid in its screen colours
    int reportDpi = 300;
    bool centre = false;
    MonthPhases phases;
    PhaseSymbols symbols;
};

// One active event of the year as the reports read it.
struct ReportEvent {
    QString Name, WeekdayName, DayText, MonthText;
    int Day = 31, Month = 12;  // 32 for a one-off event of another year
};
// Records 1..50 in their order (index 0 is record 1); shorter lists leave the rest blank.
using ReportEvents = std::vector<ReportEvent>;

inline constexpr int kReportEventRows = 50;

// The year's event list under a page: 9 point, two columns of 25 rows at X0 and X0 + 1000 from
// firstRowTop down by pitch; the weekday, the day (or ">" and the year of a one-off event of
// another year), the month and the name.
void DrawEventList(print::TVarnMetaFileCanvas &c, int X0, int firstRowTop, int pitch, int colour,
                   const ReportEvents &events);

// "Scheme: " and the chosen scheme's name, 11 point black, centred on the page without the
// left margin.
void DrawSchemeLine(print::TVarnMetaFileCanvas &c, int top, const QString &schemeName);

// Report colours (Windows values).
inline constexpr int kBlack = 0x000000;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kRed = 0x0000FF;
inline constexpr int kNavy = 0x800000;
inline constexpr int kSilver = 0xC0C0C0;
inline constexpr int kGrey = 0x808080;

// The report layouts' shared drawing steps.
using print::DrawLine;
using print::HeaderNames;
using print::MonthTitle;
using print::WriteText;

}  // namespace reports
