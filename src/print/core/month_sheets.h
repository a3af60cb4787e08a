// Two month pages of the gazette, diary and monthly reports: the Monthly Diary (the month's
// diary lines in one wide column of weekday rows) and View + 3 Months (the month under its
// picture with the side panel's two small months). Each draws its whole page in page units
// (0.1 mm, y negative downwards) from the frame's origin.
#pragma once

#include "print/core/calendar_reports.h"
#include "print/core/page_canvas.h"
#include "print/core/report_frame.h"

#include <QImage>
#include <QString>

#include <array>

namespace print {

// ---- Monthly Diary --------------------------------------------------------------------------

// A diary line as the page prints it: on one line, or split in two near its 128th character.
struct DiaryLineParts {
    bool split = false;
    QString first, second;  // first alone when not split
};
DiaryLineParts SplitDiaryLine(const QString &line);

struct DiaryPageInput {
    int year = 0;   // the report year: title, weekday of the 1st, days of the month
    int month = 1;  // 1..12
    int reportDpi = 300;
    bool printerStyle = false;
    bool centre = false;
    int dayColour = 0;  // the report colour of the day numbers
    // The diary line of each day of the month, 1..31 (index 0 unused).
    std::array<QString, 32> lines;
    bool solidFill = false;  // the oldest systems fill the empty rows solid black
    QImage fill;             // else the tiling picture of the style
};
void DrawMonthlyDiary(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const DiaryPageInput &in);

// ---- View + 3 Months ------------------------------------------------------------------------

// The shown month large under its picture, the side panel's two small months below: the same
// inputs as the three-month reports.
void DrawViewAndThreeMonths(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const ThreeMonthInput &in,
                            int reportDpi, bool centre);

}  // namespace print
