// Each calendar report printed to a PDF file and compared by its pixels with a checked picture
// (print/core/golden_pages.h).
#include "calendar/core/microca3.h"
#include "calendar/core/mini_calendar.h"
#include "print/core/calendar_reports.h"
#include "print/core/golden_pages.h"
#include "print/core/month_sheets.h"
#include "print/core/year_sheets.h"

#include <QLinearGradient>
#include <QPainter>

using namespace print;
using namespace printtest;

namespace {

// A month picture drawn the same on every run.
QImage MonthPicture()
{
    // A new QImage has undefined pixels. The gradient must cover the whole rectangle before
    // anything else is drawn, or the picture would differ between runs.
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(60, 110, 200));
    sky.setColorAt(1, QColor(40, 120, 40));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(250, 230, 120));
    // Without a pen the disc has no outline, just the brush colour.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(300, 70), 40, 40);
    return img;
}

ShownMonth June2010()
{
    ShownMonth m;
    m.year = 2010;
    m.month = 6;
    // The dates are constants and not read from the clock, so the page does not change with the
    // day of the run.
    calendar::FillCalendarGrid(m.grid, 2010, 6, 15, false, calendar::CivilDate{2010, 6, 18});
    m.picture = MonthPicture();
    return m;
}

// June is the large month, and the two small calendars hold July and August. Each call builds new
// input, so one case cannot alter that of another.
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

// The start month and the number of months are free, so a case can pass the end of the year: six
// months from 9 reach month number 14.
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
    // A diagonal that wraps at the edge: x 0 to 3 take y 4 to 7, and x 4 to 7 take y 0 to 3.
    // Tiled, it gives continuous slanting lines.
    for (int i = 0; i < 8; ++i)
        pattern.setPixel(i, (i + 4) % 8, qRgb(120, 120, 120));
    // Screen and print get the same pattern, so a difference between planner pictures does not
    // come from the fill.
    in.printPattern = in.screenPattern = pattern;
    return in;
}

YearWithEventsInput YearEvents()
{
    YearWithEventsInput in;
    in.year = 2010;
    in.reportDpi = 360;
    in.schemeName = QStringLiteral("Holidays");
    in.eventColour = 0x800000;
    const char *names[] = {"New Year's Day",    "Burns Night", "St. Valentine's Day", "St. David's Day",
                           "St. Patrick's Day", "Good Friday", "Easter Sunday",       "Easter Monday"};
    // The day numbers run 01, 04, 07 up to 22, padded to two digits. Weekday and month stay the
    // same and do not belong to the named holidays; the page is checked for where the texts stand,
    // not for true dates.
    for (int n = 0; n < 8; ++n)
        in.events[static_cast<std::size_t>(n)] = {QStringLiteral("Mon"),
                                                  QStringLiteral("%1").arg(n * 3 + 1, 2, 10, QLatin1Char('0')),
                                                  QStringLiteral("Mar"), QLatin1String(names[n])};
    // The ninth entry has another form, with a year where the month stands in the others.
    in.events[8] = {QStringLiteral("N/A"), QStringLiteral(">>"), QStringLiteral("2012"), QStringLiteral("Olympics")};
    return in;
}

// Four phases a month at fixed times, the list the page is checked with.
MoonPhasesInput MoonPhases()
{
    MoonPhasesInput in;
    in.year = 2010;
    // Must agree with the false passed to BuildPhaseList below, because the time texts are already
    // made when the list is built.
    in.use24Hour = false;
    in.centredTitle = true;
    in.locationLine = QStringLiteral("London, United Kingdom [51.30N, 0.10W], TZ: +00:00");
    in.picture = MonthPicture();
    // The first phase moves with the month: day 3 in January, 4 in February, 2 in March. The times
    // fall on both sides of noon, so am and pm both appear. The empty last argument means no
    // daylight saving, so 23:55 stays on its day.
    in.list = BuildPhaseList(
        2010, false,
        [](int month, int) {
            return std::vector<MonthPhase>{{2 + month % 3, 0, 7, 15}, {9, 1, 13, 40}, {16, 2, 19, 5}, {23, 3, 23, 55}};
        },
        {});
    return in;
}

DiaryPageInput DiaryPage(int dpi)
{
    DiaryPageInput in;
    in.year = 2010;
    in.month = 8;
    in.reportDpi = dpi;
    in.centre = true;
    in.dayColour = 0x800000;
    in.lines[3] = QStringLiteral("Dentist at 10:30.");
    // Two unbroken runs of 100 and 99 letters with one space between them, 200 characters in all,
    // against the short entry above. The space is the single place where the text could be parted
    // between words.
    in.lines[10] = QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(99, QLatin1Char('b'));
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    for (int i = 0; i < 8; ++i)
        pattern.setPixel(i, i, qRgb(100, 100, 100));
    in.fill = pattern;
    return in;
}

// The number after a case's name and the resolution given to its drawing are separate values and
// need not match: monthly_diary_300 has 360 and draws with 300. Changing one does not change the
// other. The lambdas build their input when they are called, so nothing is shared between cases.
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
             // Sets two flags more than the other year calendars, which leave them at their
             // defaults. What is special about this page comes in through the input, as the test
             // sets both calendar globals to 0 first.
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
        {"twenty_four_month_300", 300, false,
         [](auto &c, const auto &o) {
             // One function draws three kinds of sheet, and the first value selects which.
             DrawMultiMonthSheet(c, o, {MultiMonthSheet::TwentyFourMonths, 2010, false, 300});
         }},
        {"three_year_horizontal_360", 360, false,
         [](auto &c, const auto &o) {
             DrawMultiMonthSheet(c, o, {MultiMonthSheet::ThreeYearsHorizontal, 2010, false, 360});
         }},
        {"three_year_vertical_300_sunday", 300, true,
         [](auto &c, const auto &o) {
             DrawMultiMonthSheet(c, o, {MultiMonthSheet::ThreeYearsVertical, 2010, true, 300});
         }},
        {"two_hundred_year_300", 300, false,
         [](auto &c, const auto &o) {
             // No year is passed, just the week start and the resolution.
             DrawTwoHundredYears(c, o, {false, 300});
         }},
        {"two_hundred_year_360_sunday", 360, false,
         [](auto &c, const auto &o) {
             DrawTwoHundredYears(c, o, {true, 360});
         }},
        {"one_year_events_360", 360, false, [](auto &c, const auto &o) { DrawYearWithEvents(c, o, YearEvents()); }},
        {"one_year_view_300", 300, false,
         [](auto &c, const auto &o) {
             DrawYearWithView(c, o, {2010, false, 300, true, MonthPicture()});
         }},
        {"moon_phases_300", 300, false, [](auto &c, const auto &o) { DrawYearlyMoonPhases(c, o, MoonPhases()); }},
        {"monthly_diary_300", 360, false, [](auto &c, const auto &o) { DrawMonthlyDiary(c, o, DiaryPage(300)); }},
        {"monthly_diary_360", 360, false, [](auto &c, const auto &o) { DrawMonthlyDiary(c, o, DiaryPage(360)); }},
        {"view_three_months_300", 300, false,
         [](auto &c, const auto &o) { DrawViewAndThreeMonths(c, o, ThreeMonths(false), 300, true); }},
    };
}

}  // namespace

TEST(ReportGolden, EveryReportPrintsAsItsCheckedPicture)
{
    // These are globals that another test in the same program may have changed. They must be set
    // before the cases run, because the drawing happens inside ExpectGoldenCases.
    calendar::JulianMode = 0;
    calendar::Reform1752 = 0;
    ExpectGoldenCases(Cases());
}
