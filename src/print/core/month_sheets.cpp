#include "print/core/month_sheets.h"

#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "calendar/core/mini_calendar.h"
#include "print/core/report_drawing.h"
#include "print/core/report_grids.h"

#include <QLocale>

#include <algorithm>

namespace print {

// ---- Monthly Diary --------------------------------------------------------------------------

DiaryLineParts SplitDiaryLine(const QString &line)
{
    constexpr int kWidth = 128;
    if (line.size() < kWidth)
        return {false, line, {}};
    // A blank right after the 128th character: the line breaks there, the blank starting the
    // second part.
    if (line.size() > kWidth && line.at(kWidth) == QLatin1Char(' '))
        return {true, line.left(kWidth), line.mid(kWidth)};
    // Else after the last blank of the first 128 characters; without one, all on the lower line.
    const int blank = line.left(kWidth).lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return {true, QString(), line};
    return {true, line.left(blank + 1), line.mid(blank + 1)};
}

namespace {

// The diary page's constants that differ between its 300 and 360 dpi forms.
struct DiaryGeometry {
    int gridTop;  // H below Y0
    int P;        // row pitch
    int monthNameDrop;
    int oneLine, firstLine, secondLine;  // diary text tops below a row's top line
    // Weekday label tops below H: week w's row d (0 Monday .. 6 Sunday) stands at
    // weekTop + week * w + labelDrops[d]; rows 36 and 37 at lastTop + their drops.
    int weekTop, week;
    std::array<int, 7> labelDrops;
    int lastTop;
    std::array<int, 2> lastLeft, lastRight;

    int labelTop(int H, int row, bool right) const
    {
        if (row >= 36)
            return H - lastTop - (right ? lastRight : lastLeft)[static_cast<std::size_t>(row - 36)];
        const int w = (row - 1) / 7, d = (row - 1) % 7;
        return H - weekTop - week * w - labelDrops[static_cast<std::size_t>(d)];
    }
};

constexpr DiaryGeometry kDiary300{170,  63,      6,      2, 1, 31, 68, 441, {1, 64, 126, 190, 253, 316, 378},
                                  2273, {1, 63}, {0, 63}};
constexpr DiaryGeometry kDiary360{190,  70,      5,      4, 4, 36, 80, 490, {0, 70, 140, 210, 280, 350, 420},
                                  2530, {0, 70}, {0, 70}};

constexpr int kDiaryRows = 37;

}  // namespace

void DrawMonthlyDiary(TVarnMetaFileCanvas &c, const ReportOrigin &o, const DiaryPageInput &in)
{
    const DiaryGeometry &g = in.reportDpi == 300 ? kDiary300 : kDiary360;
    const int X0 = o.L, Y0 = -o.T;
    const int H = Y0 - g.gridTop, P = g.P;
    const int bottom = H - 38 * P;
    const int month = std::clamp(in.month, 1, 12);
    const int b = calendar::WeekdayOfMonthStart(month, in.year, calendar::WeekdayOfNewYear(in.year));
    const int days = calendar::DaysInMonth(month, in.year);
    const auto rowTop = [H, P](int r) { return H - r * P; };

    // 2. The weekend rows of the first five weeks.
    c.Brush = BrushState{};
    for (int w = 0; w < 5; ++w) {
        c.Brush.Color = kReportSilver;
        c.FillRect(Rect(X0 + 85, rowTop(7 * w + 6), X0 + 1885, rowTop(7 * w + 7)));
        c.Brush.Color = in.printerStyle ? kReportGrey : kReportSilver;
        c.FillRect(Rect(X0 + 85, rowTop(7 * w + 7), X0 + 1885, rowTop(7 * w + 8)));
    }

    // 3. The grid; the top lines of the Mondays after the first week thrice, as week separators.
    c.Pen = PenState{};
    const auto borders = [&] {
        for (int x : {X0, X0 + 85, X0 + 1885, X0 + 1975})
            DrawLine(c, x, H, x, bottom);
    };
    borders();
    for (int i = 0; i <= 38; ++i) {
        const bool weekLine = i == 8 || i == 15 || i == 22 || i == 29 || i == 36;
        for (int d = weekLine ? -1 : 0; d <= (weekLine ? 1 : 0); ++d)
            DrawLine(c, X0, rowTop(i) + d, X0 + 1975, rowTop(i) + d);
    }

    // Every text from here on stands on white.
    c.Brush = BrushState{};
    c.Brush.Color = kReportWhite;

    // 4. The month's name over the column.
    c.Font.setSize(10);
    QString monthName;
    base::GetLongMonthName(month, monthName);
    WriteText(c, X0 + (1985 - c.TextWidth(monthName)) / 2, H - g.monthNameDrop, monthName, kReportNavy);

    // 5. The weekday labels down both edges.
    c.Font.setSize(9);
    for (int r = 1; r <= kDiaryRows; ++r) {
        QString name;
        base::GetShortDayNameMonFirst((r - 1) % 7, name);
        name = name.left(2);
        WriteText(c, X0 + 10, g.labelTop(H, r, false), name, kReportNavy);
        WriteText(c, X0 + 1896, g.labelTop(H, r, true), name, kReportNavy);
    }

    // 6, 8. The rows before the 1st and after the last day.
    const auto fillRows = [&](int from, int to) {
        c.Brush = BrushState{};
        if (in.solidFill)
            c.Brush.Color = kReportBlack;
        else
            c.Brush.Bitmap = in.fill;
        for (int r = from; r <= to; ++r)
            c.FillRect(Rect(X0 + 85, rowTop(r), X0 + 1885, rowTop(r + 1)));
        c.Brush = BrushState{};
        c.Brush.Color = kReportWhite;
    };
    fillRows(1, b);

    // 7. The days: the number, and the diary line on one line or two.
    for (int d = 1; d <= days; ++d) {
        const int top = rowTop(b + d);
        c.Font.setSize(7);
        WriteText(c, X0 + 92, top - 15, QString::number(d), in.dayColour);
        c.Font.setSize(5);
        const DiaryLineParts parts = SplitDiaryLine(in.lines[static_cast<std::size_t>(d)]);
        if (!parts.split) {
            WriteText(c, X0 + 152, top - g.oneLine, parts.first, kReportBlack);
        } else {
            WriteText(c, X0 + 152, top - g.firstLine, parts.first, kReportBlack);
            WriteText(c, X0 + 152, top - g.secondLine, parts.second, kReportBlack);
        }
    }

    fillRows(b + days + 1, kDiaryRows);
    c.Pen = PenState{};
    DrawLine(c, X0 + 84, rowTop(b + days + 1), X0 + 1975, rowTop(b + days + 1));

    // 9. The fills covered part of the grid: its borders and header lines again.
    borders();
    DrawLine(c, X0, H, X0 + 1975, H);
    DrawLine(c, X0, H - P, X0 + 1975, H - P);

    // 10. The title.
    c.Font.setSize(24);
    const QString title = QStringLiteral("Diary ") + QString::number(in.year);
    WriteText(c, TitleX(in.centre, X0, 2100, c.TextWidth(title), -65), Y0, title, kReportBlack);
}

// ---- View + 3 Months ------------------------------------------------------------------------

void DrawViewAndThreeMonths(TVarnMetaFileCanvas &c, const ReportOrigin &o, const ThreeMonthInput &in, int reportDpi,
                            bool centre)
{
    const int L = o.L, T = o.T;
    const int s = reportDpi == 300 ? 95 : 116, h = s / 2;
    const ShownMonth &m = in.shown;

    c.Font.setSize(36);
    const QString title = MonthTitle(m.month, m.year);
    WriteText(c, TitleX(centre, L, 2050, c.TextWidth(title), -95), -T, title, kReportBlack);
    c.StretchDraw(Rect(L, -T - 225, L + 1850, -T - 1500), m.picture);

    // The month: fixed English headers, the Calendar page's cells in their print colours.
    c.Font.setSize(28);
    WriteHeaders(c, L, 272, -T - 1520, m.weekStartsSunday, /*english=*/true);
    const int r0 = -T - 1520 - s;
    for (int k = 1; k <= calendar::MonthGridCellCount; ++k) {
        const calendar::MonthGridCell &cell = m.grid[k];
        WriteText(c, L + 272 * ((k - 1) % 7), r0 - s * ((k - 1) / 7), cell.DayText,
                  PrintCellColour(k, cell.Colour, m.weekStartsSunday));
    }

    // The two small months of the side panel.
    c.Font.setSize(12);
    const std::array<calendar::MonthOfYear, 2> small = calendar::MiniCalendarMonths(in.sidePanelView, m.month, m.year);
    const std::array<const calendar::MonthGrid *, 2> grids{&in.miniA, &in.miniB};
    for (std::size_t i = 0; i < 2; ++i) {
        const int x0 = L + (i == 0 ? 5 : 990);
        WriteText(c, x0, r0 - 13 * h, MonthTitle(small[i].Month, small[i].Year), kReportBlack);
        WriteHeaders(c, x0, 130, r0 - 14 * h, m.weekStartsSunday, /*english=*/true);
        const calendar::MonthGrid &grid = *grids[i];
        for (int k = 1; k <= calendar::MonthGridCellCount; ++k)
            WriteText(c, x0 + 130 * ((k - 1) % 7), r0 - 15 * h - h * ((k - 1) / 7), grid[k].DayText, grid[k].Colour);
    }
}

}  // namespace print
