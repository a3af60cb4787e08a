/*
 * Draws one month on a single page for two kinds of report: a title, a calendar grid with phases,
 * a caption, then a text line for each day below. Positions are offsets from the report origin,
 * and y gets smaller down the page, so lower items subtract more. Font size and colour are canvas
 * state that the page function sets before each group, and the day lines rely on this.
 */
#include "reports/core/astronomy_month_page.h"

#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "print/core/report_grids.h"

namespace reports {

using print::TVarnMetaFileCanvas;

// Every resolution other than 300 gets the wider pitch. For the planets kind, day 31 starts 30 *
// 39 = 1170 units below day 1 at 300, and 30 * 48 = 1440 otherwise.
int AstroDayLinePitch(AstroMonthKind kind, int reportDpi)
{
    if (kind == AstroMonthKind::Astronomy)
        return reportDpi == 300 ? 38 : 45;
    return reportDpi == 300 ? 39 : 48;
}

namespace {

// Sets no font itself: size and colour come from the caller. The planets kind reads only
// line.planet, the other only sun, moon and percent.
void DrawDayLine(TVarnMetaFileCanvas &c, AstroMonthKind kind, int x0, int y, int weekdaySunFirst, int day, int month,
                 int year, const AstroDayLine &line)
{
    QString weekday, monthName;
    const QString dayText = base::PadTwoDigits(day);
    const QString yearText = QString::number(year) + QStringLiteral(" - ");
    if (kind == AstroMonthKind::Astronomy) {
        base::GetShortDayNameSunFirst(weekdaySunFirst, weekday);
        base::GetShortMonthName(month, monthName);
        c.TextOut(x0, y, weekday);
        c.TextOut(x0 + 115, y, dayText);
        c.TextOut(x0 + 185, y, monthName);
        c.TextOut(x0 + 285, y, yearText);
        c.TextOut(x0 + 445, y, line.sun);
        c.TextOut(x0 + 1120, y, line.moon);
        c.TextOut(x0 + 1765, y, line.percent);
        return;
    }
    print::GetEnglishShortDayName(weekdaySunFirst, weekday);
    print::GetEnglishShortMonthName(month, monthName);
    // The caller's x0 is already 15 right of the grid edge, so this column starts 5 left of it.
    c.TextOut(x0 - 20, y, weekday);
    c.TextOut(x0 + 95, y, dayText);
    c.TextOut(x0 + 165, y, monthName);
    c.TextOut(x0 + 275, y, yearText);
    c.TextOut(x0 + 405, y, line.planet);
}

}  // namespace

void DrawAstronomyMonthPage(TVarnMetaFileCanvas &c, const print::ReportOrigin &o, AstroMonthKind kind,
                            const AstroMonthInput &in)
{
    const bool planets = kind == AstroMonthKind::Planets;
    const int X0 = o.L, Y0 = -o.T;
    const int G = Y0 - 260;
    c.Brush.Style = print::TBrushStyle::bsClear;

    // The size must be set before TextWidth, which measures the title in the current font.
    c.Font.setSize(36);
    const QString title = MonthTitle(in.month, in.year);
    WriteText(c, print::TitleX(in.centre, X0, 2050, c.TextWidth(title), -65), Y0 + (planets ? 65 : 35), title, kBlack);

    c.Pen.Color = kBlack;
    for (int k = 0; k <= 6; ++k)
        DrawLine(c, X0, G - 170 * k, X0 + 1907, G - 170 * k);
    for (int j = 0; j <= 7; ++j)
        DrawLine(c, X0 + 272 * j, G, X0 + 272 * j, G - 1020);

    c.Font.setSize(18);
    const std::array<QString, 7> names = HeaderNames(in.weekStartsSunday, planets);
    for (int k = 0; k < 7; ++k)
        WriteText(c, X0 + 50 + 272 * k, Y0 + (planets ? -150 : -154), names[static_cast<std::size_t>(k)], kNavy);

    for (int k = 1; k <= calendar::MonthGridCellCount; ++k) {
        // Cells count from 1: k = 9 gives column 1, row 1, so x = X0 + 287 and y = G - 170.
        const calendar::MonthGridCell &cell = in.grid[k];
        const int x = X0 + 15 + 272 * ((k - 1) % 7);
        const int y = G - 170 * ((k - 1) / 7);
        c.Font.setSize(12);
        WriteText(c, x, y, cell.DayText, print::PrintCellColour(k, cell.Colour, in.weekStartsSunday));
        DrawCellPhase(c, cell, x, y, in.phases, in.symbols, 117, 160);
    }

    c.Font.setSize(11);
    WriteText(c, (2060 - c.TextWidth(in.caption)) / 2, Y0 - 1315, in.caption, kBlack);

    c.Font.setSize(10);
    const int pitch = AstroDayLinePitch(kind, in.reportDpi);
    const int days = calendar::DaysInMonth(in.month, in.year);
    const int first = calendar::WeekdayOfMonthStart(in.month, in.year, calendar::WeekdayOfNewYear(in.year));
    for (int d = 1; d <= days; ++d) {
        c.Font.Color = d % 2 == 1 ? in.oddLineColour : kBlack;
        // A list shorter than the month still prints every date, with empty details for the days
        // it lacks.
        const AstroDayLine line =
            d <= static_cast<int>(in.days.size()) ? in.days[static_cast<std::size_t>(d - 1)] : AstroDayLine{};
        // The weekday wraps by the remainder: if first is 5, day 1 passes 6 and day 2 passes 0.
        DrawDayLine(c, kind, X0 + 15, Y0 - 1405 - (d - 1) * pitch, (first + d) % 7, d, in.month, in.year, line);
    }
}

}  // namespace reports
