/*
 * Wraps a report's drawing callback in one document: the margins become page units, the font is
 * prepared, the callback draws, and the page is closed before it is shown or printed. Drawing and
 * printing failures are caught separately and kept in one outcome. Both can be set after one run,
 * because a page that stopped halfway still goes on to Preview or Print.
 */
#include "print/core/report_frame.h"

#include "print/core/report_catalogue.h"

#include <exception>

namespace print {

ReportOrigin OriginOf(const ReportLayoutInput &layout)
{
    ReportOrigin o;
    o.leftCm = ParseMarginText(layout.xOffset);
    o.topCm = ParseMarginText(layout.yOffset);
    o.L = MarginUnits(o.leftCm);
    o.T = MarginUnits(o.topCm);
    return o;
}

ReportOutcome RunReport(TPreviewPrinter &document, const ReportLayoutInput &layout, int titlePoints, bool print,
                        const ReportDrawing &draw)
{
    ReportOutcome outcome;
    document.BeginDoc();
    TVarnMetaFileCanvas &canvas = *document.Canvas();
    // The resolution is stored without recomputing the font; sizes set from here on follow it.
    canvas.Font.PixelsPerInch = layout.fontResolution;
    // The font changes share the try block with the drawing, so a standard exception from either
    // is recorded as a drawing failure and control still reaches EndDoc.
    try {
        canvas.Font.setSize(titlePoints);
        // The report font decides; without one the page keeps its own (Arial).
        if (!layout.fontListName.isEmpty())
            canvas.Font.Name = layout.fontListName;
        if (!layout.fontName.isEmpty())
            canvas.Font.Name = layout.fontName;
        canvas.Font.Bold = true;
        canvas.Font.Italic = layout.italic;
        draw(canvas, OriginOf(layout));
    } catch (const std::exception &e) {
        outcome.drawn = false;
        outcome.drawFailure = QString::fromLocal8Bit(e.what());
    }
    document.EndDoc();
    if (!print) {
        document.Preview();
        return outcome;
    }
    try {
        document.Print();
    } catch (const std::exception &e) {
        outcome.printFailed = true;
        outcome.printFailure = QString::fromLocal8Bit(e.what());
    }
    return outcome;
}

}  // namespace print
