// The frame every report generator draws inside: the document is opened, the page's font takes
// the report resolution, name and style, the margins are parsed, the report draws, and the
// document is closed whatever happened, then previewed or printed.
#pragma once

#include "print/core/prev_printer.h"

#include <QString>
#include <functional>

namespace print {

// The layout controls of the Reports page as a report reads them.
struct ReportLayoutInput {
    int fontResolution = 300;  // the report resolution, or the generator's fixed one
    QString fontListName;      // the hidden font list's entry at its position (may be empty)
    QString fontName;          // "Report Font": the second assignment, which decides
    bool italic = false;       // the italic toggle (for the generators that read it)
    bool centre = false;       // the centre toggle (for the generators that read it)
    QString xOffset, yOffset;  // "Left Margin", "Top Margin" in centimetres
};

// Where the report starts on the page, in page units: x = L for unindented text, y = -T for the
// first line.
struct ReportOrigin {
    double leftCm = 0, topCm = 0;
    int L = 0, T = 0;
};
ReportOrigin OriginOf(const ReportLayoutInput &layout);

// x of a title of the given width: centred on width W plus the report's offset, or at L.
inline int TitleX(bool centred, int L, int W, int textWidth, int offset)
{
    // Integer division truncates toward zero, as the layouts were defined with.
    return centred ? L + (W - textWidth) / 2 + offset : L;
}

struct ReportOutcome {
    bool drawn = true;         // the drawing ran to its end
    QString drawFailure;       // why it did not
    bool printFailed = false;  // printing raised a failure (not a cancelled dialog)
    QString printFailure;
};

using ReportDrawing = std::function<void(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin)>;

// Runs one report: BeginDoc; the page font at the layout's resolution, titlePoints, name and
// bold (bold italic with the toggle); the drawing; EndDoc always; then the preview or, with
// print, the printer. A failure while drawing leaves the page as far as it got and is
// answered, not thrown; so is a failure while printing.
ReportOutcome RunReport(TPreviewPrinter &document, const ReportLayoutInput &layout, int titlePoints, bool print,
                        const ReportDrawing &draw);

}  // namespace print
