// The year sheets: the small month block and the sheets built of it (24 Month Calendar, the two
// 3 Year sheets, 1 Year + Events, 1 Year + View), the 200 Year Calendar with its year-type and
// month-letter tables, and the Yearly Moon Phases with its list of the year's phases. Each draws
// its whole page in page units (0.1 mm, y negative downwards) from the frame's origin.
#pragma once

#include "print/core/page_canvas.h"
#include "print/core/report_frame.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace print {

// ---- The month block ------------------------------------------------------------------------

// Horizontal: headers p below the title line, day rows from 2p below it, p apart (8p high).
// Vertical: headers p div 2 below, day rows from p below, p div 2 apart (4p high).
enum class BlockForm { Horizontal, Vertical };

// Month m of year y at block x = B with its title line at y = Y: the title, the weekday headers,
// all 42 days in their grid colours and the six week numbers, in the canvas's present font.
void DrawMonthBlock(TVarnMetaFileCanvas &canvas, int month, int year, int B, int Y, int p, BlockForm form,
                    bool weekStartsSunday);

// ---- 24 Month Calendar, 3 Year Horizontal, 3 Year Vertical -----------------------------------

enum class MultiMonthSheet { TwentyFourMonths, ThreeYearsHorizontal, ThreeYearsVertical };

struct MultiMonthInput {
    MultiMonthSheet sheet = MultiMonthSheet::TwentyFourMonths;
    int year = 0;  // the calendar's year
    bool weekStartsSunday = false;
    int reportDpi = 300;
};
// The font size the sheet is drawn in: 9 pt for 24 months, 6 pt for three years.
int MultiMonthPoints(MultiMonthSheet sheet);
void DrawMultiMonthSheet(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const MultiMonthInput &in);

// ---- 200 Year Calendar ----------------------------------------------------------------------

inline constexpr int kFirstTableYear = 1889;
inline constexpr int kLastTableYear = 2102;
inline constexpr int kYearTypeRows = 38;
inline constexpr int kYearTypes = 14;

// The column of a year's type: 2k + 1 for a common year whose 1 January falls on weekday k
// (0 Monday .. 6 Sunday), 2k + 2 for a leap year; Gregorian leap rule.
int YearTypeColumn(int year);
// [row 0..37][column 0..13]: the years 1889..2102, each in its type's column; a year stays in
// the row of the year before when its column lies further right, else opens the next row.
using YearTypeTable = std::array<std::array<int, kYearTypes>, kYearTypeRows>;
const YearTypeTable &YearTypes();
// The letter A (Monday) .. G (Sunday) of the weekday of the 1st of month 1..12 in a year of
// type column 1..14.
QChar MonthLetter(int month, int column);
// The year whose January the letter block A..G (0..6) shows.
int LetterBlockYear(int letter);

struct TwoHundredYearInput {
    bool weekStartsSunday = false;
    int reportDpi = 300;
};
void DrawTwoHundredYears(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const TwoHundredYearInput &in);

// ---- 1 Year + Events and 1 Year + View ------------------------------------------------------

// An entry of the year's events as the list prints it: its weekday name, day text (">>" for a
// one-off event of another year), month text (that year for such an event) and name.
struct YearEventLine {
    QString weekdayName, dayText, monthText, name;
};
inline constexpr int kYearEventLines = 50;

struct YearWithEventsInput {
    int year = 0;
    bool weekStartsSunday = false;
    int reportDpi = 300;
    QString schemeName;                                 // the event scheme chosen on the Event Editor page
    int eventColour = 0;                                // navy in the print style, else the report colour
    std::array<YearEventLine, kYearEventLines> events;  // the table's entries 1..50
};
void DrawYearWithEvents(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const YearWithEventsInput &in);

struct YearWithViewInput {
    int year = 0;
    bool weekStartsSunday = false;
    int reportDpi = 300;
    bool centre = false;
    QImage picture;  // the month picture
};
void DrawYearWithView(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const YearWithViewInput &in);

// ---- Yearly Moon Phases ---------------------------------------------------------------------

// One principal phase of a month as the astronomy library gives it: day of the month, type
// (0 new moon, 1 first quarter, 2 full moon, 3 last quarter), local standard time.
struct MonthPhase {
    int day = 0, type = 0, hour = 0, minute = 0;
};
// A month's phases in time order (at most five are listed).
using MonthPhaseSource = std::function<std::vector<MonthPhase>(int month, int year)>;
// Adds the home place's daylight-saving hour to a local standard time of a date, carrying an
// hour that reaches 24 into the next day.
using DaylightSavingShift = std::function<void(int &hour, int &day, int &month, int &year)>;

// A line of the list; the markers "XX" (end of a month) and "YY" (end of June) have no texts
// but their name.
struct PhaseListEntry {
    QString name, dayName, date, time;
};
inline constexpr int kPhaseListPlaces = 64;
// The year's list: each phase on the local clock, dated by the clock (a phase that the
// daylight-saving hour carries past midnight is listed on the next day).
std::vector<PhaseListEntry> BuildPhaseList(int year, bool use24Hour, const MonthPhaseSource &phases,
                                           const DaylightSavingShift &shift);

struct MoonPhasesInput {
    int year = 0;
    bool use24Hour = true;
    bool centredTitle = false;  // the centre toggle, read by the plain form only
    QString locationLine;       // the home line, with its daylight-saving state in the Shift form
    QImage picture;             // the Moon Phases page's moon
    std::vector<PhaseListEntry> list;
    int reportDpi = 300;
};
void DrawYearlyMoonPhases(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const MoonPhasesInput &in);

}  // namespace print
