/*
 * Draws a single month as a ruled grid of seven columns and six rows with a title, weekday headers
 * and day numbers. A constant table supplies the layout for the kind of page. Any picture is
 * painted first, so that the title, lines and texts lie over it, and the grid, headers and cells
 * are placed from the grid top G. Kinds with a scheme offset go on to the scheme line and event
 * list.
 */
#include "reports/core/month_event_pages.h"

#include "print/core/report_grids.h"

#include <vector>

namespace reports {

using print::Rect;
using print::TVarnMetaFileCanvas;

namespace {

// What differs between the three pages; y values relative to Y0, except G, which the picture
// height of "View + 1 Month" moves.
struct OneMonthVariant {
    OneMonthKind kind;
    int titlePoints;
    int titleTopCentred, titleTopLeft;
    int gridColour;
    bool thickLines;  // each line drawn three times, a unit apart
    // The columns are 272 units wide, so a header pitch of 275 moves the seventh name 6 * 3 = 18
    // units further right within its column than the first.
    int headerX, headerPitch, headerAboveGrid;
    bool whiteForBlack;  // day numbers printed white where the print colour is black
    bool phases;
    int schemeBelowGrid;  // 0: no scheme line and no event list
    int firstRowBelowScheme;
};

// clang-format off
constexpr OneMonthVariant kVariants[] = {
    // kind                         title  tops    grid    thick  headers         white  phases scheme  rows
    {OneMonthKind::Events,          36,    35, 35, kBlack, false, 50, 275, 100,   false, true,  1330,   80},
    {OneMonthKind::EventsAndView,   36,    35, 35, kWhite, true,  50, 272, 100,   true,  false, 1320,   85},
    {OneMonthKind::ViewAbove,       32,    0, -7,  kBlack, true,  80, 272, 106,   false, true,  0,      0},
};
// clang-format on

const OneMonthVariant &VariantOf(OneMonthKind kind)
{
    // A kind without a row gets the first one, the Events layout.
    for (const OneMonthVariant &v : kVariants)
        if (v.kind == kind)
            return v;
    return kVariants[0];
}

}  // namespace

// DrawOneMonthPage uses this height for the picture's lower edge and to push the title and grid
// down; any resolution other than 360 gets the smaller value.
int ViewAbovePictureHeight(int reportDpi) { return reportDpi == 360 ? 1400 : 1150; }

void DrawOneMonthPage(TVarnMetaFileCanvas &c, const print::ReportOrigin &o, OneMonthKind kind, const OneMonthInput &in)
{
    const OneMonthVariant &v = VariantOf(kind);
    const int X0 = o.L, Y0 = -o.T;
    // Zero for the other kinds, so the same formulas place the title and grid on every page. For
    // ViewAbove at 300 dpi, G is Y0 - 270 - 1150 = Y0 - 1420.
    const int H = kind == OneMonthKind::ViewAbove ? ViewAbovePictureHeight(in.reportDpi) : 0;
    const int G = Y0 - 270 - H;

    // Texts lie transparently over the picture.
    c.Brush.Style = print::TBrushStyle::bsClear;
    // This picture fills the grid's area: 1560 - 270 = 1290 units, the height of six rows of 215.
    if (kind == OneMonthKind::EventsAndView)
        c.StretchDraw(Rect(X0, Y0 - 270, X0 + 1905, Y0 - 1560), in.picture);
    else if (kind == OneMonthKind::ViewAbove)
        c.StretchDraw(Rect(X0, Y0, X0 + 1905, Y0 - H), in.picture);

    c.Font.setSize(v.titlePoints);
    const QString title = MonthTitle(in.month, in.year);
    WriteText(c, print::TitleX(in.centre, X0, 2050, c.TextWidth(title), -65),
              Y0 - H + (in.centre ? v.titleTopCentred : v.titleTopLeft), title, kBlack);

    c.Pen.Color = v.gridColour;
    const std::vector<int> strokes = v.thickLines ? std::vector<int>{-1, 0, 1} : std::vector<int>{0};
    for (int k = 0; k <= 6; ++k)
        for (int d : strokes)
            DrawLine(c, X0, G - 215 * k + d, X0 + 1905, G - 215 * k + d);
    for (int j = 0; j <= 7; ++j)
        for (int d : strokes)
            DrawLine(c, X0 + 272 * j + d, G, X0 + 272 * j + d, G - 1290);
    // Keeps the white grid pen of EventsAndView from carrying over to later drawing.
    c.Pen.Color = kBlack;

    c.Font.setSize(18);
    const std::array<QString, 7> names = HeaderNames(in.weekStartsSunday, false);
    for (int k = 0; k < 7; ++k)
        WriteText(c, X0 + v.headerX + v.headerPitch * k, G + v.headerAboveGrid, names[static_cast<std::size_t>(k)],
                  kNavy);

    for (int k = 1; k <= calendar::MonthGridCellCount; ++k) {
        // The grid counts from 1, hence k - 1 below. Cell 9 falls in the second column and second
        // row, at x = X0 + 15 + 272 and y = G - 215.
        const calendar::MonthGridCell &cell = in.grid[k];
        const int x = X0 + 15 + 272 * ((k - 1) % 7);
        const int y = G - 215 * ((k - 1) / 7);
        int colour = print::PrintCellColour(k, cell.Colour, in.weekStartsSunday);
        // Tested on the converted print colour, so other colours, such as a weekend's, are kept on
        // the white-numbered page.
        if (v.whiteForBlack && colour == kBlack)
            colour = kWhite;
        c.Font.setSize(14);
        WriteText(c, x, y, cell.DayText, colour);
        if (v.phases)
            DrawCellPhase(c, cell, x, y, in.phases, in.symbols, 162, 205);
    }

    if (v.schemeBelowGrid == 0)
        return;
    // For Events this lies 1330 - 1290 = 40 units under the grid's last line, and the list begins
    // 80 units lower.
    const int schemeTop = G - v.schemeBelowGrid;
    DrawSchemeLine(c, schemeTop, in.schemeName);
    DrawEventList(c, X0, schemeTop - v.firstRowBelowScheme, in.reportDpi == 300 ? 38 : 45, in.listColour, in.events);
}

}  // namespace reports
