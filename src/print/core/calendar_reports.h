// The calendar-grid reports drawn inside the report frame: the 12 Month Calendar and the Julian
// year page, 1 Month Calendar + View, the two three-month reports and the Yearly Planner. Each
// draws its whole page, title included, in page units (0.1 mm, y negative downwards) from the
// frame's origin; the frame has set the font's resolution, name and style.
#pragma once

#include "calendar/core/month_grid.h"
#include "print/core/page_canvas.h"
#include "print/core/report_frame.h"

#include <QImage>

namespace print {

// The 12 Month Calendar of a year, or the Julian view's year page.
struct YearPageInput {
    int year = 0;
    bool weekStartsSunday = false;
    int reportDpi = 300;
    bool centre = false;  // the centre toggle; the Julian page is always centred
    bool julian = false;
    bool reform1752 = false;  // the Julian page's changeover
};
void DrawYearCalendar(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const YearPageInput &in);

// The Calendar page's month as the reports print it.
struct ShownMonth {
    int year = 0, month = 0;
    bool weekStartsSunday = false;
    calendar::MonthGrid grid;  // the Calendar page's grid in its screen colours
    QImage picture;            // the month picture
};

// 1 Month Calendar + View.
void DrawOneMonthWithView(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const ShownMonth &month,
                          int reportDpi, bool centre);

// 3 Month No View and 3 Month With View: the shown month large, the two mini calendars below.
struct ThreeMonthInput {
    ShownMonth shown;
    bool withView = false;
    int sidePanelView = 2;  // chooses the mini calendars' months: 1 the months around, else the next two
    calendar::MonthGrid miniA, miniB;
};
void DrawThreeMonths(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const ThreeMonthInput &in, int reportDpi,
                     bool centre);

// The Yearly Planner.
struct PlannerInput {
    int year = 0;
    int startMonth = 1;  // 1..12
    int months = 12;     // 1..12
    int reportDpi = 300;
    bool printerStyle = false;  // as the dispatcher chose it; the 360 dpi twin draws the other style
    bool centre = false;
    int dayColour = 0;        // the report colour of the day numbers
    bool solidShade = false;  // the shading of the oldest systems: solid black
    QImage printPattern;      // MyBrushBitmap.bmp
    QImage screenPattern;     // MyBrushBitmap2.bmp
};
void DrawYearlyPlanner(TVarnMetaFileCanvas &canvas, const ReportOrigin &origin, const PlannerInput &in);

// Whether the planner draws its print style (bands, the print pattern): the 360 dpi twin draws
// the style the dispatcher did not choose.
inline bool PlannerDrawsPrintStyle(int reportDpi, bool printerStyle)
{
    return reportDpi == 300 ? printerStyle : !printerStyle;
}

// The planner's title: "Planner " and the year, or both years when the span crosses a year end.
QString PlannerTitle(int year, int startMonth, int months);

}  // namespace print
