/*
 * Finds the moon phase of a day and draws the parts that the month pages share: the phase in a day
 * cell, the event list and the scheme line. DrawCellPhase joins the two lookups: PhaseOnDay turns
 * the cell's day number into a phase, and SymbolOf turns that phase's type into a picture. Heights
 * grow up the page, so anything lower is reached by subtracting from y.
 */
#include "reports/core/month_reports.h"

#include "base/text_helpers.h"
#include "print/core/report_grids.h"

namespace reports {

const MonthPhase *PhaseOnDay(const MonthPhases &phases, int day)
{
    for (const MonthPhase &p : phases)
        if (p.Day != 0 && p.Day == day)
            return &p;
    return nullptr;
}

const QImage *SymbolOf(const PhaseSymbols &symbols, int type)
{
    if (type < 0 || type > 3)
        return nullptr;
    const QImage &img = symbols[static_cast<std::size_t>(type)];
    return img.isNull() ? nullptr : &img;
}

void DrawCellPhase(print::TVarnMetaFileCanvas &c, const calendar::MonthGridCell &cell, int x, int y,
                   const MonthPhases &phases, const PhaseSymbols &symbols, int timeBelow, int symbolBelow)
{
    // Silver cells carry day numbers too, so a leading 30 from the month before would otherwise
    // pick up this month's phase on the 30th.
    if (cell.Colour == calendar::CellSilver)
        return;
    bool number = false;
    const int day = cell.DayText.toInt(&number);
    const MonthPhase *phase = number ? PhaseOnDay(phases, day) : nullptr;
    if (!phase)
        return;
    c.Font.setSize(8);
    WriteText(c, x + 65, y - timeBelow, phase->Time, kNavy);
    if (const QImage *symbol = SymbolOf(symbols, phase->Type))
        c.Draw(x, y - symbolBelow, *symbol);
}

void DrawEventList(print::TVarnMetaFileCanvas &c, int X0, int firstRowTop, int pitch, int colour,
                   const ReportEvents &events)
{
    c.Font.setSize(9);
    c.Font.Color = colour;
    const int count = std::min<int>(kReportEventRows, static_cast<int>(events.size()));
    for (int i = 1; i <= count; ++i) {
        const ReportEvent &e = events[static_cast<std::size_t>(i - 1)];
        const int x = i <= 25 ? X0 : X0 + 1000;
        // Record 25 lies 24 pitches under the first row; record 26 gives 25 % 25 = 0 and starts
        // the second column level with record 1.
        const int y = firstRowTop - ((i - 1) % 25) * pitch;
        c.TextOut(x, y, e.WeekdayName);
        if (e.DayText == QLatin1String(">>")) {
            c.TextOut(x + 113, y, QLatin1Char('>') + e.MonthText);
        } else {
            c.TextOut(x + 113, y, e.DayText);
            c.TextOut(x + 175, y, e.MonthText);
        }
        c.TextOut(x + 285, y, e.Name);
    }
}

void DrawSchemeLine(print::TVarnMetaFileCanvas &c, int top, const QString &schemeName)
{
    c.Font.setSize(11);
    // The font size must be set before this text is measured, or the centring would use another
    // size's width.
    const QString text = QStringLiteral("Scheme: ") + schemeName;
    // Centred on the page itself: the left margin plays no part in this line.
    WriteText(c, (2060 - c.TextWidth(text)) / 2, top, text, kBlack);
}

}  // namespace reports
