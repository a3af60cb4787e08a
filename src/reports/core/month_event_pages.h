// The one-month pages with events: the Calendar page's month as a ruled six-week grid with the
// month's principal moon phases in its cells, and the year's active events listed below it,
// in three variants that differ by the numbers of one table (month_event_pages.cpp).
#pragma once

#include "calendar/core/month_grid.h"
#include "print/core/report_frame.h"
#include "reports/core/month_reports.h"

namespace reports {

enum class OneMonthKind {
    Events,         // "1 Month + Events"
    EventsAndView,  // "1 Month + Events + View": the month picture behind a light grid
    ViewAbove,      // "View + 1 Month": the month picture above the title, no event list
};

struct OneMonthInput : ShownMonthPage {
    QImage picture;
    ReportEvents events;
    QString schemeName;
    int listColour = kNavy;
};

void DrawOneMonthPage(print::TVarnMetaFileCanvas &canvas, const print::ReportOrigin &origin, OneMonthKind kind,
                      const OneMonthInput &in);

// The picture height of "View + 1 Month": 1400 at 360 dpi, otherwise 1150.
int ViewAbovePictureHeight(int reportDpi);

}  // namespace reports
