// Each calendar report printed to a PDF file and compared by its pixels with a checked picture
// (print/core/golden_pages.h).
#include "calendar/core/microca3.h"
#include "calendar/core/mini_calendar.h"
#include "print/core/calendar_reports.h"
#include "print/core/golden_pages.h"

#include <QLinearGradient>
#include <QPainter>

using namespace print;
using namespace printtest;

namespace {

// A month picture drawn the same on every run.
QImage MonthPicture()
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(60, 110, 200));
    sky.setColorAt(1, QColor(40, 120, 40));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(250, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(300, 70), 40, 40);
    return img;
}

ShownMonth June2010()
{
    ShownMonth m;
    m.year = 2010;
    m.month = 6;
    calendar::FillCalendarGrid(m.grid, 2010, 6, 15, false, calendar::CivilDate{2010, 6, 18});
    m.picture = MonthPicture();
    return m;
}

ThreeMonthInput ThreeMonths(bool withView)
{
    ThreeMonthInput in;
    in.shown = June2010();
    in.withView = withView;
    in.sidePanelView = 2;
    in.miniA = calendar::BuildMiniCalendar(7, 2010, false).Grid;
    in.miniB = calendar::BuildMiniCalendar(8, 2010, false).Grid;
    return in;
}

PlannerInput Planner(int start, int months, int dpi, bool printerStyle)
{
    PlannerInput in;
    in.year = 2010;
    in.startMonth = start;
    in.months = months;
    in.reportDpi = dpi;
    in.printerStyle = printerStyle;
    in.dayColour = 0x800000;
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    for (int i = 0; i < 8; ++i)
        pattern.setPixel(i, (i + 4) % 8, qRgb(120, 120, 120));
    in.printPattern = in.screenPattern = pattern;
    return in;
}

std::vector<GoldenCase> Cases()
{
    return {
        {"twelve_month_300", 300, false,
         [](auto &c, const auto &o) {
             DrawYearCalendar(c, o, YearPageInput{2010, false, 300, true});
         }},
        {"twelve_month_360_sunday", 360, true,
         [](auto &c, const auto &o) {
             DrawYearCalendar(c, o, YearPageInput{2010, true, 360, false});
         }},
        {"julian_1752_360", 360, false,
         [](auto &c, const auto &o) {
             DrawYearCalendar(c, o, YearPageInput{1752, false, 360, true, true, true});
         }},
        {"one_month_view_300", 300, false,
         [](auto &c, const auto &o) { DrawOneMonthWithView(c, o, June2010(), 300, true); }},
        {"one_month_view_360", 360, false,
         [](auto &c, const auto &o) { DrawOneMonthWithView(c, o, June2010(), 360, false); }},
        {"three_month_no_view_360", 300, false,
         [](auto &c, const auto &o) { DrawThreeMonths(c, o, ThreeMonths(false), 360, true); }},
        {"three_month_with_view_300", 300, false,
         [](auto &c, const auto &o) { DrawThreeMonths(c, o, ThreeMonths(true), 300, false); }},
        {"planner_300_screen", 300, false,
         [](auto &c, const auto &o) { DrawYearlyPlanner(c, o, Planner(1, 12, 300, false)); }},
        {"planner_360_print", 360, false,
         [](auto &c, const auto &o) { DrawYearlyPlanner(c, o, Planner(9, 6, 360, false)); }},
    };
}

}  // namespace

TEST(ReportGolden, EveryReportPrintsAsItsCheckedPicture)
{
    calendar::JulianMode = 0;
    calendar::Reform1752 = 0;
    ExpectGoldenCases(Cases());
}
