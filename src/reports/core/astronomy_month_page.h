// The astronomy month page shared by "1 Month + Astronomy" and "1 Month + Planets": the title, a
// compact ruled month grid with the month's principal moon phases, the home place's caption and
// one line per day of the month, with the Sun and the Moon or with one planet.
#pragma once

#include "calendar/core/month_grid.h"
#include "print/core/report_frame.h"
#include "reports/core/month_reports.h"

#include <vector>

namespace reports {

enum class AstroMonthKind { Astronomy, Planets };

// The texts of one day's line. Astronomy: the Sun's rise, transit and set, the Moon's short
// text and the illuminated percentage; Planets: the planet text.
struct AstroDayLine {
    QString sun, moon, percent;
    QString planet;
};

struct AstroMonthInput : ShownMonthPage {
    QString caption;                 // the home line, and for the planets " - " and the planet's name
    int oddLineColour = kNavy;       // navy in print style, else the report colour
    std::vector<AstroDayLine> days;  // day 1 first; the month's length is the calendar's
};

void DrawAstronomyMonthPage(print::TVarnMetaFileCanvas &canvas, const print::ReportOrigin &origin, AstroMonthKind kind,
                            const AstroMonthInput &in);

// The pitch of the day lines: 38 or 45 (astronomy), 39 or 48 (planets), the first at 300 dpi.
int AstroDayLinePitch(AstroMonthKind kind, int reportDpi);

}  // namespace reports
