// Records a report page for a test: a canvas as the document begins its page (the font's
// resolution, Liberation Sans bold, a clear brush) and an origin at the given margins.
#pragma once

#include "calendar/core/microca3.h"
#include "print/core/page_canvas.h"
#include "print/core/report_frame.h"
#include "support/qt_app.h"

namespace printtest {

// The margins the report tests record a page at (page units), and colours as the canvas records
// them (0xBBGGRR).
inline constexpr int L = 300, T = 150;
inline constexpr int kNavy = 0x800000, kRed = 0x0000FF, kSilver = 0xC0C0C0, kGrey = 0x808080, kBlack = 0,
                     kWhite = 0xFFFFFF;

template <class F>
print::RecordedPage RecordPage(int fontDpi, int left, int top, F draw)
{
    testsupport::ensureQtApp();
    calendar::JulianMode = 0;
    calendar::Reform1752 = 0;
    print::RecordedPage page{QSize(2000, 2800), {}};
    print::TVarnMetaFileCanvas c(page, fontDpi);
    c.Font.Name = QStringLiteral("Liberation Sans");
    c.Font.Bold = true;
    c.Brush.Style = print::TBrushStyle::bsClear;
    print::ReportOrigin o;
    o.L = left;
    o.T = top;
    draw(c, o);
    return page;
}

}  // namespace printtest
