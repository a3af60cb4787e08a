// The monthly gazettes: one month as two wide blocks of day rows (1-16 and 17 to the end)
// between narrow columns of the previous and the next month, under a title box. Four variants
// share one drawing routine and differ only by the numbers of their row in GazetteVariants().
#pragma once

#include "print/core/report_frame.h"
#include "reports/core/month_reports.h"

#include <array>

namespace reports {

enum class GazetteKind {
    Plain300,  // "Monthly Gazette" at 300 dpi
    Plain360,  // its 360 dpi twin
    View,      // "Monthly Gazette + View": the calendar in the upper half, the month picture below
    Events,    // "Monthly Gazette + Events": the calendar above, the scheme line and event list below
};

// The dimensions and choices that differ between the variants. Every y is relative to Y0 (minus
// the top margin); G is the grid's top line, p the narrow columns' row pitch, q the blocks'.
struct GazetteVariant {
    GazetteKind kind;
    int titleTop;
    int titleBoxTop, titleBoxBottom;
    int smallPoints;  // headers and narrow columns
    int headerTextTop;
    int headerBoxTop, headerBoxBottom;
    bool nextHeaderEnglish;  // the next month's header in fixed English, else the locale's
    bool narrowNamesEnglish;
    int G, p, R0;
    int bandAbove, bandBelow;  // the weekend band from the row's text top y: y + above to y - below
    int sundayBand;
    int NX;  // the narrow columns' day numbers, from the column's left edge
    int q;
    int verticalBottom;
    int blockNumberPoints, N0;
    int DX;  // the block day names and events, from X0 (first block) or X0 + 750 (second)
    std::array<int, 2> dayNamePoints;
    std::array<int, 2> dayNameTop;
    int eventPoints;
    std::array<int, 2> eventBelow;  // the event names' top below the day name's top
    int phaseBelow;                 // the phase picture's bottom below the day name's top
};

const std::array<GazetteVariant, 4> &GazetteVariants();
const GazetteVariant &GazetteVariantOf(GazetteKind kind);

struct GazetteInput {
    int year = 0, month = 0;
    int reportDpi = 300;
    MonthPhases phases;
    PhaseSymbols symbols;
    ReportEvents events;
    QImage picture;      // the View gazette's month picture
    QString schemeName;  // the Events gazette's scheme
    int listColour = kNavy;
};

void DrawGazette(print::TVarnMetaFileCanvas &canvas, const print::ReportOrigin &origin, GazetteKind kind,
                 const GazetteInput &in);

// The names of the active events on a day of the month, in record order.
QStringList EventNamesOn(const ReportEvents &events, int month, int day);

// The day's event names as one line that fits `room` page units: one name as it is; several
// joined by " / ", the font stepped down (to 3 points at the least) until the line fits, so
// that every name can be read instead of each being written over the one before.
void WriteEventNames(print::TVarnMetaFileCanvas &c, int x, int y, const QStringList &names, int points, int room);

}  // namespace reports
