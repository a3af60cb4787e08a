/*
 * Draws whole calendar pages from ready grids and pictures or from a year and its options.
 * Positions are computed from the origin's L and T with spacings chosen by the report's dpi, and y
 * falls as the page goes down. The canvas keeps its font size, pen and brush between calls, so
 * each step relies on what was set before it. Later drawing covers earlier drawing, which is why
 * pictures and shading come before the text and lines that stand on them.
 */
#include "print/core/calendar_reports.h"

#include "base/text_helpers.h"
#include "calendar/core/julian_grid.h"
#include "calendar/core/microca3.h"
#include "calendar/core/mini_calendar.h"
#include "print/core/report_drawing.h"
#include "print/core/report_grids.h"

#include <algorithm>
#include <vector>

namespace print {

namespace {

constexpr int kBlack = kReportBlack;
constexpr int kWhite = kReportWhite;
constexpr int kNavy = kReportNavy;
constexpr int kSilver = kReportSilver;
constexpr int kGrey = kReportGrey;

}  // namespace

// ---- 12 Month Calendar and the Julian year page ---------------------------------------------

void DrawYearCalendar(TVarnMetaFileCanvas &c, const ReportOrigin &o, const YearPageInput &in)
{
    const int L = o.L, T = o.T;
    const bool at300 = in.reportDpi == 300;
    // The step from one line of text to the next inside a month block, for the headers and the
    // week rows alike.
    const int p = at300 ? 48 : 50;
    // Page title to first month title, month title to headers (and headers to the first row),
    // and the gap between a right-column block and the next pair.
    const int G = in.julian || !at300 ? 175 : 130;
    const int g = in.julian ? 0 : (at300 ? 3 : 6);
    const int D = in.julian || !at300 ? 30 : 20;

    c.Font.setSize(24);
    const QString title = in.julian ? QStringLiteral("Year ") + QString::number(in.year) : QString::number(in.year);
    // The centred title uses the page width alone; the left margin plays no part in it.
    const bool centred = in.julian || in.centre;
    WriteText(c, centred ? (2100 - c.TextWidth(title)) / 2 : L, -T, title, kBlack);

    c.Font.setSize(12);
    // Y is the title line of the month being drawn, and everything in its block hangs from it.
    int Y = -T - G;
    for (int month = 1; month <= 12; ++month) {
        const bool left = month % 2 == 1;
        const int bx = left ? L : L + 1010;
        WriteText(c, bx, Y, MonthTitle(month, in.year), kBlack);
        WriteHeaders(c, bx, 105, Y - p - g, in.weekStartsSunday);

        calendar::MonthGrid grid;
        calendar::GridWeeks weeks;
        if (in.julian) {
            const calendar::JulianMonthGrid j =
                calendar::BuildJulianMonthGrid(in.weekStartsSunday, in.reform1752, month, in.year);
            grid = j.Grid;
            weeks = j.Weeks;
        } else {
            GenerateCalendar(month, in.year, in.weekStartsSunday, grid, weeks);
        }
        for (int row = 0; row < 6; ++row) {
            // Row 0 lies one step below the headers. With p = 48 and g = 3 the headers are at Y -
            // 51, row 0 at Y - 102 and row 5 at Y - 342.
            const int y = Y - 2 * p - 2 * g - row * p;
            for (int col = 0; col < 7; ++col) {
                // Cells and weeks are counted from 1: row 2, column 3 is cell 18.
                const calendar::MonthGridCell &cell = grid[row * 7 + col + 1];
                WriteText(c, bx + 105 * col, y, cell.DayText, cell.Colour);
            }
            // The week number takes an eighth column, 735 = 7 * 105 units from the block's left
            // edge.
            WriteText(c, bx + 735, y, QLatin1Char('(') + QString::number(weeks[row + 1]) + QLatin1Char(')'), kNavy);
        }
        // Only a right-hand month moves down by a whole block. At 300 dpi on the plain page the
        // right title lies 6 units below the left one, and the next pair starts 8 * 48 + 6 + 20 =
        // 410 below that. On the Julian page g is 0, so both titles share a line.
        Y = left ? Y - 2 * g : Y - (8 * p + 2 * g + D);
    }
}

// ---- 1 Month Calendar + View ------------------------------------------------------------------

void DrawOneMonthWithView(TVarnMetaFileCanvas &c, const ReportOrigin &o, const ShownMonth &m, int reportDpi,
                          bool centre)
{
    const int L = o.L, T = o.T;
    const int p = reportDpi == 300 ? 110 : 140;

    c.Font.setSize(36);
    const QString title = MonthTitle(m.month, m.year);
    WriteText(c, TitleX(centre, L, 2050, c.TextWidth(title), -95), -T, title, kBlack);

    c.StretchDraw(Rect(L, -T - 225, L + 1850, -T - 1750), m.picture);

    c.Font.setSize(34);
    WriteHeaders(c, L, 272, -T - 1780, m.weekStartsSunday);
    // The cell number gives both places: cell 9 is column 1, row 1, so at 300 dpi it is written at
    // L + 272, -T - 2030.
    for (int k = 1; k <= calendar::MonthGridCellCount; ++k) {
        const calendar::MonthGridCell &cell = m.grid[k];
        WriteText(c, L + 272 * ((k - 1) % 7), -T - 1810 - p - p * ((k - 1) / 7), cell.DayText,
                  PrintCellColour(k, cell.Colour, m.weekStartsSunday));
    }
}

// ---- 3 Month No View and 3 Month With View -----------------------------------------------------

void DrawThreeMonths(TVarnMetaFileCanvas &c, const ReportOrigin &o, const ThreeMonthInput &in, int reportDpi,
                     bool centre)
{
    const int L = o.L, T = o.T;
    const bool at300 = reportDpi == 300;
    const int q = at300 ? 60 : 90;
    const ShownMonth &m = in.shown;

    // The picture goes down first, since the ruling and the day numbers are drawn over it. Its
    // height, 2040 - 270 = 1770, is that of the six rows of 295.
    if (in.withView)
        c.StretchDraw(Rect(L, -T - 270, L + 1905, -T - 2040), m.picture);

    c.Font.setSize(36);
    const QString title = MonthTitle(m.month, m.year);
    WriteText(c, TitleX(centre, L, 2050, c.TextWidth(title), -65), in.withView ? -T + 35 : -T, title, kBlack);

    // The ruled grid: 7 columns of 272 by 6 rows of 295; over the picture each line is drawn
    // three times in white, a unit apart, for a thicker light line.
    c.Pen.Color = in.withView ? kWhite : kBlack;
    const std::vector<int> strokes = in.withView ? std::vector<int>{-1, 0, 1} : std::vector<int>{0};
    for (int k = 0; k <= 6; ++k)
        for (int d : strokes)
            DrawLine(c, L, -T - 270 - 295 * k + d, L + 1904, -T - 270 - 295 * k + d);
    for (int j = 0; j <= 7; ++j)
        for (int d : strokes)
            DrawLine(c, L + 272 * j + d, -T - 270, L + 272 * j + d, -T - 2040);
    c.Pen.Color = kBlack;

    c.Font.setSize(18);
    WriteHeaders(c, L + 60, 272, in.withView ? -T - 169 : -T - 175, m.weekStartsSunday);

    c.Font.setSize(16);
    for (int k = 1; k <= calendar::MonthGridCellCount; ++k) {
        const calendar::MonthGridCell &cell = m.grid[k];
        int colour = PrintCellColour(k, cell.Colour, m.weekStartsSunday);
        // Black numbers would be hard to read on the picture, so they turn white; the other
        // colours stay as they are.
        if (in.withView && colour == kBlack)
            colour = kWhite;
        WriteText(c, L + 15 + 272 * ((k - 1) % 7), -T - 270 - 295 * ((k - 1) / 7), cell.DayText, colour);
    }

    // This gives only the months named in the two titles. The day grids come ready made from the
    // caller, so miniA and miniB must have been built for the same side panel view and shown
    // month.
    const std::array<calendar::MonthOfYear, 2> small = calendar::MiniCalendarMonths(in.sidePanelView, m.month, m.year);
    const std::array<const calendar::MonthGrid *, 2> grids{&in.miniA, &in.miniB};
    const int firstRow = at300 ? -T - 2220 : -T - 2250;
    for (int i = 0; i < 2; ++i) {
        const int x0 = L + (i == 0 ? 5 : 990);
        const calendar::MonthGrid &grid = *grids[static_cast<std::size_t>(i)];
        for (int k = 1; k <= calendar::MonthGridCellCount; ++k)
            WriteText(c, x0 + 130 * ((k - 1) % 7), firstRow - q * ((k - 1) / 7), grid[k].DayText, grid[k].Colour);
        WriteHeaders(c, x0, 130, -T - 2160, m.weekStartsSunday);
        const calendar::MonthOfYear &s = small[static_cast<std::size_t>(i)];
        WriteText(c, x0, in.withView ? -T - 2070 : -T - 2080, MonthTitle(s.Month, s.Year), kBlack);
    }
}

// ---- Yearly Planner ---------------------------------------------------------------------------

QString PlannerTitle(int year, int startMonth, int months)
{
    // The last month is startMonth + months - 1, so the span leaves the year once the sum passes
    // 13: January with 12 months gives 13 and one year, February with 12 gives 14 and two.
    QString title = QStringLiteral("Planner ") + QString::number(year);
    if (startMonth + months > 13)
        title += QStringLiteral(" - ") + QString::number(year + 1);
    return title;
}

namespace {

// The planner's constants that differ between its 300 and 360 dpi twins.
struct PlannerGeometry {
    int h;              // row height
    int gridTop;        // Y0 below -T
    int rowTop;         // top of row 0 below -T
    int titleLine;      // below -T
    int monthNameLine;  // below -T
    int labelLeft, labelRight;
    int dayLine;  // day number of row 0 below -T
    int bandTop, bandWeek, bandSat, bandSun;
    int sundayColour;

    int labelY(int T, int r) const
    {
        // The row height tells the two geometries apart. At 63 the labels follow a table of uneven
        // steps that repeats every 441 = 7 * 63 units, so row 8 is at -T - 242 - 441 - 64 = -T -
        // 747. A new 300 dpi row height would have to change this test too.
        if (h == 63) {
            static constexpr int d[7] = {1, 64, 126, 190, 253, 316, 378};
            return -T - 242 - 441 * (r / 7) - d[r % 7];
        }
        return -T - 270 - 70 * r;
    }
};

// The numbers depend on one another: rowTop is gridTop + h (170 + 63 = 233), bandTop is the top of
// row 5, the first Saturday (233 + 5 * 63 = 548), and bandWeek is seven rows (441). Changing h
// alone would pull bands, labels and ruling apart.
constexpr PlannerGeometry kPlanner300{63, 170, 233, 25, 176, 14, 1900, 257, 548, 441, 63, 62, kGrey};
constexpr PlannerGeometry kPlanner360{70, 190, 260, 0, 195, 10, 1896, 275, 610, 490, 70, 69, kSilver};

// Enough for a month of 31 days that starts on the seventh weekday row: 6 + 31 = 37.
constexpr int kPlannerRows = 37;

}  // namespace

void DrawYearlyPlanner(TVarnMetaFileCanvas &c, const ReportOrigin &o, const PlannerInput &in)
{
    const int L = o.L, T = o.T;
    const bool at300 = in.reportDpi == 300;
    const PlannerGeometry &G = at300 ? kPlanner300 : kPlanner360;
    const int s = std::clamp(in.startMonth, 1, 12);
    // At least 1, as the column width is divided by it.
    const int n = std::clamp(in.months, 1, 12);
    // Whole units only: seven months get 257 each, 1799 in all, which leaves one unit before the
    // right-hand labels.
    const int width = 1800 / n;
    const int Y0 = -T - G.gridTop;
    const bool printerStyle = PlannerDrawsPrintStyle(in.reportDpi, in.printerStyle);

    // 1. Weekend bands of the first five weeks.
    if (printerStyle) {
        c.Brush.Style = TBrushStyle::bsSolid;
        // Five weeks take rows 0 to 34; the two rows left are a Monday and a Tuesday and need no
        // band.
        for (int q = 0; q < 5; ++q) {
            const int sat = -T - G.bandTop - G.bandWeek * q;
            c.Brush.Color = kSilver;
            c.FillRect(Rect(L + 85, sat, L + 1885, sat - G.bandSat));
            c.Brush.Color = G.sundayColour;
            c.FillRect(Rect(L + 85, sat - G.bandSat, L + 1885, sat - G.bandSat - G.bandSun));
        }
    }

    // 2. Every text from here on stands on an opaque white background.
    const auto whiteBrush = [&c] {
        // Starting from a fresh state also drops the shading's bitmap, which setting the colour
        // alone would leave in place.
        c.Brush = BrushState{};
        c.Brush.Color = kWhite;
        c.Brush.Style = TBrushStyle::bsSolid;
    };
    whiteBrush();

    // 3. Month names; 4. weekday labels on both sides.
    c.Font.setSize(10);
    for (int v = 1; v <= n; ++v) {
        // Wraps past December: with s = 11, column 3 gives (11 + 3 - 2) % 12 + 1 = 1, January, and
        // its year below is the next one because 11 + 3 - 1 is over 12.
        const int m = (s + v - 2) % 12 + 1;
        QString name;
        base::GetShortMonthName(m, name);
        WriteText(c, L + 30 + width / 2 + (v - 1) * width, -T - G.monthNameLine, name, kNavy);
    }
    c.Font.setSize(9);
    for (int r = 0; r < kPlannerRows; ++r) {
        QString name;
        base::GetTwoLetterDayName(r % 7, name);
        WriteText(c, L + G.labelLeft, G.labelY(T, r), name, kNavy);
        WriteText(c, L + G.labelRight, G.labelY(T, r), name, kNavy);
    }

    // 5. Each month's column: the shaded rows outside it, then its day numbers.
    const int dayPoints = n <= 4 ? 8 : (n <= 8 ? 7 : 6);
    for (int v = 1; v <= n; ++v) {
        const int m = (s + v - 2) % 12 + 1;
        const int y = s + v - 1 > 12 ? in.year + 1 : in.year;
        // The weekday of the 1st serves as the row of day 1, so day k stands in row w + k - 1.
        const int w = calendar::WeekdayOfMonthStart(m, y, calendar::WeekdayOfNewYear(y));
        const int days = calendar::DaysInMonth(m, y);
        const int x1 = L + 85 + (v - 1) * width, x2 = L + 85 + v * width;
        if (in.solidShade) {
            c.Brush.Color = kBlack;
        } else {
            c.Brush.Bitmap = printerStyle ? in.printPattern : in.screenPattern;
        }
        for (int r = 0; r < kPlannerRows; ++r) {
            // The month's own days stay unshaded: with w = 2 and 30 days, rows 2 to 31 are skipped
            // and the rest are filled.
            if (r >= w && r < w + days)
                continue;
            const int top = -T - G.rowTop - G.h * r;
            c.FillRect(Rect(x1, top, x2, top - G.h));
        }
        whiteBrush();
        c.Font.setSize(dayPoints);
        for (int k = 1; k <= days; ++k)
            WriteText(c, L + 90 + (v - 1) * width, -T - G.dayLine - G.h * (w + k - 1), QString::number(k),
                      in.dayColour);
    }

    // 6. The ruling over everything; the lines above the Mondays of weeks two to six thrice.
    c.Pen = PenState{};
    // One row for the month names and 37 for the days.
    const int bottom = Y0 - 38 * G.h;
    std::vector<int> columns{L, L + 85};
    for (int k = 1; k <= n; ++k)
        columns.push_back(L + 85 + k * width);
    columns.push_back(L + 1975);
    for (int x : columns)
        DrawLine(c, x, Y0, x, bottom);
    for (int j = 0; j <= 38; ++j) {
        const int y = Y0 - j * G.h;
        const bool weekLine = j == 8 || j == 15 || j == 22 || j == 29 || j == 36;
        const std::vector<int> strokes = weekLine ? std::vector<int>{-1, 0, 1} : std::vector<int>{0};
        for (int d : strokes)
            DrawLine(c, L, y + d, L + 1975, y + d);
    }

    // 7. The title.
    c.Font.setSize(24);
    // Uses the clamped start and length, so the years named match the columns drawn.
    const QString title = PlannerTitle(in.year, s, n);
    WriteText(c, TitleX(in.centre, L, 2100, c.TextWidth(title), -65), -T - G.titleLine, title, kBlack);
}

}  // namespace print
