/*
 * Draws the sheets that cover a year or more: runs of month blocks, the 200-year table, and the
 * yearly sheets with events, a picture or moon phases. The sheet drawers start at L and -T and
 * subtract from y to move down the page. Titled month blocks come from DrawMonthBlock, called
 * directly or through DrawRowsOfThree. The 200-year sheet ties years, months and letter blocks
 * together by shared column and letter numbers. The moon sheet draws a list made by
 * BuildPhaseList, whose marker entries steer its columns and colours.
 */
#include "print/core/year_sheets.h"

#include "base/text_helpers.h"
#include "calendar/core/month_grid.h"
#include "print/core/report_drawing.h"
#include "print/core/report_grids.h"

#include <QDate>

#include <algorithm>

namespace print {

// ---- The month block ------------------------------------------------------------------------

void DrawMonthBlock(TVarnMetaFileCanvas &c, int month, int year, int B, int Y, int p, BlockForm form,
                    bool weekStartsSunday)
{
    // A horizontal block spaces its lines a full p apart: with p = 39 the header is at Y - 39 and
    // the six rows run from Y - 78 to Y - 273. A vertical block uses half of p: with p = 48 the
    // header is at Y - 24 and the rows run from Y - 48 to Y - 168.
    const bool horizontal = form == BlockForm::Horizontal;
    const int headerLine = horizontal ? Y - p : Y - p / 2;
    const int firstRow = horizontal ? Y - 2 * p : Y - p;
    const int step = horizontal ? p : p / 2;

    WriteText(c, B, Y, MonthTitle(month, year), kReportBlack);
    WriteHeaders(c, B, 75, headerLine, weekStartsSunday);
    calendar::MonthGrid grid;
    calendar::GridWeeks weeks;
    GenerateCalendar(month, year, weekStartsSunday, grid, weeks);
    for (int row = 0; row < 6; ++row) {
        const int y = firstRow - step * row;
        for (int col = 0; col < 7; ++col) {
            // Grid cells count from 1, row by row, so row 5, column 6 is cell 42. The neighbouring
            // months' days are drawn too, in the silver GenerateCalendar gave them.
            const calendar::MonthGridCell &cell = grid[row * 7 + col + 1];
            WriteText(c, B + 75 * col, y, cell.DayText, cell.Colour);
        }
        // Every row gets its week number, also a row of next-month days only.
        WriteText(c, B + 525, y, QLatin1Char('(') + QString::number(weeks[row + 1]) + QLatin1Char(')'), kReportNavy);
    }
}

namespace {

// Twelve or more months as horizontal blocks, three to a row from the title line Y; after each
// twelfth month (but the last) yearEnd runs with the running title line and moves it.
template <class YearEnd>
void DrawRowsOfThree(TVarnMetaFileCanvas &c, int L, int Y, int p, int firstMonthYear, int months, bool weekStartsSunday,
                     YearEnd yearEnd)
{
    // i counts months from January of firstMonthYear: i = 13 is February of the following year, in
    // the middle column at L + 673.
    for (int i = 0; i < months; ++i) {
        const int month = i % 12 + 1, year = firstMonthYear + i / 12;
        DrawMonthBlock(c, month, year, L + 673 * (i % 3), Y, p, BlockForm::Horizontal, weekStartsSunday);
        if (i % 3 != 2)
            continue;
        // Y moves down only once a row of three is complete. Eight lines hold the title, header
        // and six week rows, and 10 units separate the rows: 322 in all for p = 39.
        Y -= 8 * p + 10;
        // yearEnd receives 0 after the first year and 1 after the second. It is skipped after the
        // final December, so nothing is ruled off below the last year.
        if (month == 12 && i + 1 < months)
            Y = yearEnd(i / 12, Y);
    }
}

}  // namespace

// ---- 24 Month Calendar, 3 Year Horizontal, 3 Year Vertical -----------------------------------

int MultiMonthPoints(MultiMonthSheet sheet) { return sheet == MultiMonthSheet::TwentyFourMonths ? 9 : 6; }

void DrawMultiMonthSheet(TVarnMetaFileCanvas &c, const ReportOrigin &o, const MultiMonthInput &in)
{
    const int L = o.L, T = o.T;
    const bool at300 = in.reportDpi == 300;
    c.Font.setSize(MultiMonthPoints(in.sheet));
    c.Pen.Color = kReportBlack;

    if (in.sheet == MultiMonthSheet::ThreeYearsVertical) {
        const int p = at300 ? 48 : 54;
        // The rules must reach past December's last row. At 300 dpi months are 4 * 48 + 18 = 210
        // apart, so that row lies 11 * 210 + 168 = 2478 below the top, and the rule ends at 2501.
        const int ruleEnd = at300 ? -T - 2501 : -T - 2796;
        for (int column = 0; column < 3; ++column) {
            const int B = L + 673 * column;
            for (int month = 1; month <= 12; ++month)
                DrawMonthBlock(c, month, in.year - 1 + column, B, -T - (4 * p + 18) * (month - 1), p,
                               BlockForm::Vertical, in.weekStartsSunday);
            if (column < 2)
                DrawLine(c, column == 0 ? L + 625 : L + 1300, -T - 6, column == 0 ? L + 625 : L + 1300, ruleEnd);
        }
        return;
    }

    const bool twoYears = in.sheet == MultiMonthSheet::TwentyFourMonths;
    // The pitch, yearGap and rules belong together. On the 24-month sheet at 300 dpi four rows of
    // 322 end at 1288, the rule stands at 1299 and the next January starts at 1308; changing one
    // value alone would run the rule into the text.
    const int p = twoYears ? (at300 ? 39 : 42) : (at300 ? 26 : 28);
    const int yearGap = twoYears ? 20 : 10;
    const int ruleRight = L + (twoYears ? 1948 : 1923);
    // The rules between the years stand where the layouts put them, a little off the gap's middle.
    const std::array<int, 2> rules = twoYears ? std::array<int, 2>{at300 ? 1299 : 1395, 0}
                                              : std::array<int, 2>{at300 ? 872 : 940, at300 ? 1761 : 1886};
    // Three years start one year early, which puts in.year in the middle; two years start with
    // in.year itself.
    DrawRowsOfThree(c, L, -T, p, twoYears ? in.year : in.year - 1, twoYears ? 24 : 36, in.weekStartsSunday,
                    [&](int yearsDone, int Y) {
                        const int y = -T - rules[static_cast<std::size_t>(yearsDone)];
                        DrawLine(c, L, y, ruleRight, y);
                        return Y - yearGap;
                    });
}

// ---- 200 Year Calendar ----------------------------------------------------------------------

namespace {

// 0 Monday .. 6 Sunday, on the Gregorian calendar whatever the calendar mode.
int GregorianWeekday(int year, int month, int day) { return QDate(year, month, day).dayOfWeek() - 1; }

bool GregorianLeap(int year) { return QDate::isLeapYear(year); }

// The letter blocks: January of 2007 (1st on a Monday) .. 2006 (1st on a Sunday).
constexpr std::array<int, 7> kLetterYears{2007, 2008, 2014, 2015, 2016, 2005, 2006};

// m is the line pitch of the letter blocks, q the row pitch of the month table, yearDx and yearDy
// place a year inside its cell, and bottom is where the vertical rules end. Keep bottom at 2067 +
// 12 * q (2547 for q = 40, 2787 for q = 60), or those rules miss the month table's last line.
struct TwoHundredGeometry {
    int m, q, yearDy, yearDx, bottom;
};
constexpr TwoHundredGeometry k200At300{39, 40, -10, 10, 2547};
constexpr TwoHundredGeometry k200At360{45, 60, -6, 5, 2787};

}  // namespace

// Each weekday of 1 January owns two columns, odd for common years and even for leap years. 2024
// began on a Monday and is a leap year: 2 * 0 + 2 = 2. 2025 began on a Wednesday: 2 * 2 + 1 = 5.
int YearTypeColumn(int year) { return 2 * GregorianWeekday(year, 1, 1) + (GregorianLeap(year) ? 2 : 1); }

const YearTypeTable &YearTypes()
{
    // Built on the first call and kept. Cells start at 0, which marks a place without a year.
    static const YearTypeTable table = [] {
        YearTypeTable t{};
        int row = 0, previous = 0;
        for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
            const int column = YearTypeColumn(year);
            // Years fill a row from left to right, and a column that does not grow opens the next
            // row. 2023 has column 13 and 2024 column 2, so 2024 starts a row; 2025 to 2028 follow
            // it in columns 5, 7, 9 and 12, and 2029 in column 1 starts another.
            if (year > kFirstTableYear && column <= previous)
                ++row;
            // The rule yields 38 rows; a further row could only come from a wrong rule.
            if (row >= kYearTypeRows)
                break;
            t[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)] = year;
            previous = column;
        }
        return t;
    }();
    return table;
}

// The letter stands for the weekday of the month's first day, A for Monday to G for Sunday. In
// column 2 (leap, starting on Monday) March comes 31 + 29 = 60 days later, 60 % 7 = 4, giving E
// for Friday; in column 1 it is 59 days and D.
QChar MonthLetter(int month, int column)
{
    if (month < 1 || month > 12 || column < 1 || column > kYearTypes)
        return QLatin1Char(' ');
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = column % 2 == 0;
    int weekday = (column - 1) / 2;
    // The leap day counts only for months after February, so January and February have the same
    // letters in both columns of a pair.
    for (int n = 1; n < month; ++n)
        weekday += kDays[static_cast<std::size_t>(n - 1)] + (n == 2 && leap ? 1 : 0);
    return QLatin1Char(static_cast<char>('A' + weekday % 7));
}

int LetterBlockYear(int letter) { return kLetterYears[static_cast<std::size_t>(std::clamp(letter, 0, 6))]; }

// The sheet is read in steps: find the year in the table, go down its column to the month's
// letter, then use the block with that letter. The table and the month letters must therefore keep
// the same column order. Rules and shading are drawn before the table texts, which would otherwise
// be covered.
void DrawTwoHundredYears(TVarnMetaFileCanvas &c, const ReportOrigin &o, const TwoHundredYearInput &in)
{
    const int L = o.L, T = o.T;
    const TwoHundredGeometry &g = in.reportDpi == 300 ? k200At300 : k200At360;
    const int B = -T - g.bottom;
    const bool sundayFirst = in.weekStartsSunday;

    // 1. The letter blocks down the left side.
    static constexpr std::array<int, 7> kMondayFirstX{0, 75, 145, 225, 300, 375, 450};
    static constexpr std::array<int, 7> kSundayFirstX{0, 75, 150, 220, 300, 375, 450};
    const std::array<QString, 7> headers = HeaderNames(sundayFirst);
    int y = -T;
    for (int letter = 0; letter < 7; ++letter) {
        // y runs on from block to block, so these extra gaps add up: Sunday-first, F moves down by
        // 40 and G by 80 in total.
        if (!sundayFirst && letter == 6)
            y -= 32;
        if (sundayFirst && letter >= 5)
            y -= 40;
        c.Font.setSize(16);
        WriteText(c, L, y, QString(QLatin1Char(static_cast<char>('A' + letter))), kReportBlack);
        c.Font.setSize(10);
        for (int k = 0; k < 7; ++k)
            WriteText(c, L + (sundayFirst ? kSundayFirstX : kMondayFirstX)[static_cast<std::size_t>(k)], y - 72,
                      headers[static_cast<std::size_t>(k)], kReportNavy);
        calendar::MonthGrid grid;
        calendar::GridWeeks weeks;
        GenerateCalendar(1, LetterBlockYear(letter), sundayFirst, grid, weeks);
        // A Sunday-first G block starts with a row of December days only: it is left out.
        const int skipped = sundayFirst && letter == 6 ? 1 : 0;
        const int rows = 6 - skipped;
        // When the first week is skipped, k starts at 8 and the row term (k - 1) / 7 - skipped is
        // 0 again, so the first printed week still sits directly under the headers.
        for (int k = 1 + 7 * skipped; k <= calendar::MonthGridCellCount; ++k) {
            const calendar::MonthGridCell &cell = grid[k];
            if (cell.Colour == calendar::CellSilver)
                continue;  // the neighbouring months keep their places empty
            WriteText(c, L + 75 * ((k - 1) % 7), y - 72 - g.m - g.m * ((k - 1) / 7 - skipped), cell.DayText,
                      cell.Colour);
        }
        y = y - 72 - g.m - rows * g.m - 5;
    }

    // 2. The year table's rules and the shaded leap-year columns.
    c.Pen.Color = kReportBlack;
    // Fifteen rules enclose fourteen columns of 90 units, from L + 635 to L + 1895.
    for (int k = 0; k <= 14; ++k)
        DrawLine(c, L + 635 + 90 * k, -T - 17, L + 635 + 90 * k, B);
    c.Brush = BrushState{};
    c.Brush.Color = kReportSilver;
    // Leap years have the even columns, so shading starts at the second one (635 + 90 = 725) and
    // repeats every 180. The fill spans +1 to +89, leaving the rules on both sides visible.
    for (int j = 0; j < 7; ++j)
        c.FillRect(Rect(L + 725 + 180 * j + 1, -T - 18, L + 725 + 180 * j + 89, -T - 2067));
    // From here on every text stands on white, so the years of the shaded columns show on
    // white patches.
    c.Brush.Color = kReportWhite;
    // One rule stands above each row of years; the last row is closed by the month table's top
    // rule at 2067.
    for (int k = 0; k < kYearTypeRows; ++k)
        DrawLine(c, L + 635, -T - 17 - 54 * k, L + 1895, -T - 17 - 54 * k);

    // 3. The month table's rules.
    DrawLine(c, L + 545, -T - 2067, L + 545, B);
    DrawLine(c, L + 1985, -T - 2067, L + 1985, B);
    for (int k = 0; k <= 12; ++k)
        DrawLine(c, L + 545, -T - 2067 - g.q * k, L + 1985, -T - 2067 - g.q * k);

    // 4, 5. Month names and lengths.
    static constexpr std::array<const char *, 12> kLengths{"31", "28/9", "31", "30", "31", "30",
                                                           "31", "31",   "30", "31", "30", "31"};
    // A letter block shows January's 31 days, so the printed length tells the reader where a
    // shorter month stops.
    c.Font.setSize(8);
    for (int n = 1; n <= 12; ++n) {
        QString name;
        base::GetShortMonthName(n, name);
        WriteText(c, L + 551, -T - 2069 - g.q * (n - 1), name, kReportBlack);
        WriteText(c, L + 1900, -T - 2069 - g.q * (n - 1), QLatin1String(kLengths[static_cast<std::size_t>(n - 1)]),
                  kReportBlack);
    }

    // 6. The years.
    c.Font.setSize(7);
    const YearTypeTable &types = YearTypes();
    for (int r = 0; r < kYearTypeRows; ++r)
        for (int col = 0; col < kYearTypes; ++col)
            if (const int year = types[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]; year != 0)
                WriteText(c, L + 635 + 90 * col + g.yearDx, -T - 17 - 54 * r + g.yearDy, QString::number(year),
                          kReportBlack);

    // 7. The month letters.
    c.Font.setSize(8);
    for (int n = 1; n <= 12; ++n)
        for (int col = 1; col <= kYearTypes; ++col)
            WriteText(c, L + 665 + 90 * (col - 1), -T - 2069 - g.q * (n - 1), QString(MonthLetter(n, col)),
                      kReportNavy);
}

// ---- 1 Year + Events and 1 Year + View ------------------------------------------------------

namespace {

// With twelve months DrawRowsOfThree never calls yearEnd; the lambda just fills the parameter.
void DrawYearOfBlocks(TVarnMetaFileCanvas &c, int L, int Y, int p, int year, bool weekStartsSunday)
{
    c.Font.setSize(9);
    DrawRowsOfThree(c, L, Y, p, year, 12, weekStartsSunday, [](int, int y) { return y; });
}

}  // namespace

void DrawYearWithEvents(TVarnMetaFileCanvas &c, const ReportOrigin &o, const YearWithEventsInput &in)
{
    const int L = o.L, T = o.T;
    c.Font.setSize(28);
    const QString title = QString::number(in.year);
    WriteText(c, TitleX(true, L, 2050, c.TextWidth(title), -65), -T + 20, title, kReportBlack);

    // The pitch is 42 at both resolutions: four rows of 346 end 1549 below the top, 50 above the
    // scheme line.
    DrawYearOfBlocks(c, L, -T - 165, 42, in.year, in.weekStartsSunday);

    // The scheme line is centred on the page, whatever the margin.
    c.Font.setSize(11);
    const QString scheme = QStringLiteral("Scheme: ") + in.schemeName;
    WriteText(c, (2060 - c.TextWidth(scheme)) / 2, -T - 1599, scheme, kReportBlack);

    c.Font.setSize(9);
    const int e = in.reportDpi == 300 ? 36 : 45;
    for (int n = 0; n < kYearEventLines; ++n) {
        const YearEventLine &event = in.events[static_cast<std::size_t>(n)];
        // Events fill two columns of 25: n = 24 ends the left one, and n = 25 starts at L + 1000
        // on the first line again.
        const int x = n < 25 ? L : L + 1000;
        const int y = -T - 1679 - e * (n % 25);
        WriteText(c, x, y, event.weekdayName, in.eventColour);
        // A day text of ">>" is printed as a single ">" joined to the month text, starting in the
        // day's place.
        if (event.dayText == QLatin1String(">>")) {
            WriteText(c, x + 113, y, QLatin1Char('>') + event.monthText, in.eventColour);
        } else {
            WriteText(c, x + 113, y, event.dayText, in.eventColour);
            WriteText(c, x + 175, y, event.monthText, in.eventColour);
        }
        WriteText(c, x + 285, y, event.name, in.eventColour);
    }
}

void DrawYearWithView(TVarnMetaFileCanvas &c, const ReportOrigin &o, const YearWithViewInput &in)
{
    const int L = o.L, T = o.T;
    c.Font.setSize(28);
    const QString title = QString::number(in.year);
    WriteText(c, TitleX(in.centre, L, 2050, c.TextWidth(title), -65), -T + 15, title, kReportBlack);
    c.StretchDraw(Rect(L, -T - 175, L + 1950, -T - 1400), in.picture);
    // The pitch sets how far the calendar reaches: four rows take 4 * (8 * 36 + 10) = 1192 units
    // at 300 dpi and 1384 at 360.
    DrawYearOfBlocks(c, L, -T - 1464, in.reportDpi == 300 ? 36 : 42, in.year, in.weekStartsSunday);
}

// ---- Yearly Moon Phases ---------------------------------------------------------------------

namespace {

// Indexed by phase type 0 to 2; any other type takes the last name.
const char *const kPhaseNames[4] = {"- New Moon", "- First Quarter", "- Full Moon", "- Last Quarter"};
const QString kMonthEnd = QStringLiteral("XX");
const QString kJuneEnd = QStringLiteral("YY");

}  // namespace

// Entries are grouped by the month they were asked for, with at most five from each. A marker
// follows every month but December, and DrawYearlyMoonPhases recognises it by its name text alone,
// so both functions must use the same two constants.
std::vector<PhaseListEntry> BuildPhaseList(int year, bool use24Hour, const MonthPhaseSource &phases,
                                           const DaylightSavingShift &shift)
{
    std::vector<PhaseListEntry> list;
    for (int n = 1; n <= 12; ++n) {
        const std::vector<MonthPhase> month = phases(n, year);
        for (std::size_t i = 0; i < month.size() && i < 5; ++i) {
            const MonthPhase &p = month[i];
            // A value the library could not have given is left out rather than printed.
            if (p.day < 1 || p.day > calendar::DaysInMonth(n, year) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
                p.minute > 59)
                continue;
            // The clock time and its date: the daylight-saving hour may carry the phase past
            // midnight, and the entry is then dated by the day the clock shows.
            int hour = p.hour, day = p.day, m = n, y = year;
            // A phase on 31 March at 23:30 that is moved on by an hour is dated 1 April, yet stays
            // in March's group because the markers follow n, not m.
            if (shift)
                shift(hour, day, m, y);
            if (!QDate::isValid(y, m, day))
                continue;
            PhaseListEntry entry;
            entry.name = QLatin1String(kPhaseNames[p.type >= 0 && p.type <= 2 ? p.type : 3]);
            // QDate counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 for the
            // Sunday-first names.
            base::GetShortDayNameSunFirst(QDate(y, m, day).dayOfWeek() % 7, entry.dayName);
            QString monthName;
            base::GetShortMonthName(m, monthName);
            entry.date = base::PadTwoDigits(day) + QLatin1Char(' ') + monthName;
            const QString suffix = base::GetAmPmSuffix(use24Hour, hour);
            entry.time = QStringLiteral(" at ") + base::PadTwoDigits(hour) + QLatin1Char(':') +
                         base::PadTwoDigits(p.minute) + suffix;
            list.push_back(entry);
        }
        if (n < 12)
            list.push_back(PhaseListEntry{n == 6 ? kJuneEnd : kMonthEnd, {}, {}, {}});
    }
    // Anything beyond the available places is cut from the end, so the latest entries go first.
    if (list.size() > static_cast<std::size_t>(kPhaseListPlaces))
        list.resize(static_cast<std::size_t>(kPhaseListPlaces));
    return list;
}

void DrawYearlyMoonPhases(TVarnMetaFileCanvas &c, const ReportOrigin &o, const MoonPhasesInput &in)
{
    const int L = o.L, T = o.T;
    c.Font.setSize(30);
    const QString title = QStringLiteral("Moon Phases ") + QString::number(in.year);
    WriteText(c, TitleX(in.centredTitle, L, 2050, c.TextWidth(title), -65), -T, title, kReportBlack);
    c.StretchDraw(Rect(L, -T - 200, L + 1900, -T - 1545), in.picture);

    c.Font.setSize(10);
    WriteText(c, (2060 - c.TextWidth(in.locationLine)) / 2, -T - 1585, in.locationLine, kReportBlack);

    c.Font.setSize(9);
    const int e = in.reportDpi == 300 ? 32 : 38;
    int x = L, y = -T - 1675, colour = kReportNavy;
    // The 12-hour clock needs room for its suffix, so the phase name moves 75 units to the right.
    const int nameOffset = in.use24Hour ? 445 : 520;
    for (std::size_t i = 0; i < in.list.size() && i < static_cast<std::size_t>(kPhaseListPlaces); ++i) {
        const PhaseListEntry &entry = in.list[i];
        // The June marker starts the second column at the top line. The colour is left as it is,
        // so July continues in June's.
        if (entry.name == kJuneEnd) {
            x = L + (in.use24Hour ? 1130 : 1075);
            y = -T - 1675;
        } else if (entry.name == kMonthEnd) {
            // A month's end leaves one blank line and swaps navy and black, which sets
            // neighbouring months apart.
            y -= e;
            colour = colour == kReportNavy ? kReportBlack : kReportNavy;
        } else {
            WriteText(c, x, y, entry.dayName, colour);
            WriteText(c, x + 105, y, entry.date, colour);
            WriteText(c, x + 250, y, entry.time, colour);
            WriteText(c, x + nameOffset, y, entry.name, colour);
            y -= e;
        }
    }
}

}  // namespace print
