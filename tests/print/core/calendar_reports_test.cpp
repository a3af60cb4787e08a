// The calendar-grid reports as recorded pages: where their texts, lines, shading and pictures
// stand in page units (0.1 mm, y negative downwards) at 300 and 360 dpi, with the margins of a
// real layout (L = 300, T = 150) so that a constant that forgets a margin shows.
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "calendar/core/mini_calendar.h"
#include "print/core/calendar_reports.h"
#include "print/core/display_ops.h"
#include "print/core/page_recorder.h"
#include "support/qt_app.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace print;
using namespace printtest;

namespace {

// Draws calendar reports through a metafile canvas into a RecordedPage and compares the recorded
// texts, lines, boxes and pictures with absolute page coordinates. A test builds the report's
// input, hands Draw a lambda that calls the report, and then searches the returned page by height,
// by wording or by kind of mark. Expected positions are sums of the margin and the layout's own
// steps, so a changed row height or column width moves several expectations together. The calendar
// mode lives in globals that outlast a test, which is why the fixture sets them back before each
// one.
class CalendarReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt's fonts need an application object, so it has to exist before a canvas sets one.
        testsupport::ensureQtApp();
        calendar::JulianMode = 0;
        calendar::Reform1752 = 0;
    }
    // The report runs to its end inside this call, so the page comes back complete. fontDpi goes
    // to the canvas and decides the recorded text heights; a report that also takes a resolution
    // for its layout gets that from the lambda, and the two may differ. The margins can be
    // overridden to show whether a position depends on them.
    template <class F>
    RecordedPage Draw(int fontDpi, F draw, int left = L, int top = T)
    {
        RecordedPage page{QSize(2000, 2800), {}};
        TVarnMetaFileCanvas c(page, fontDpi);
        // Set before the report runs, so that each drawing begins from the same face and weight.
        c.Font.Name = QStringLiteral("Liberation Sans");
        c.Font.Bold = true;
        ReportOrigin o;
        o.L = left;
        o.T = top;
        draw(c, o);
        return page;
    }
};

// Here day is the selected day, and today is passed in rather than read from the clock, so the
// expected colours hold on whatever date the test runs. Tests that want no mark for today pass 1
// January 2000, which lies outside their grids.
ShownMonth Month(int year, int month, int day, bool sundayFirst, const calendar::CivilDate &today)
{
    ShownMonth m;
    m.year = year;
    m.month = month;
    m.weekStartsSunday = sundayFirst;
    calendar::FillCalendarGrid(m.grid, year, month, day, sundayFirst, today);
    m.picture = QImage(40, 10, QImage::Format_RGB32);  // any shape fills the same rectangle
    m.picture.fill(Qt::blue);
    return m;
}

QStringList TextsOf(const std::vector<PageText> &texts)
{
    QStringList out;
    for (const PageText &t : texts)
        out << t.text;
    return out;
}

}  // namespace

// ---- 12 Month Calendar and the Julian year page -----------------------------------------------

TEST_F(CalendarReports, YearCalendarsEndOnTheirLastRow)
{
    struct Case {
        int dpi;
        bool julian;
        int year;
        int lastRow;  // below -T
    };
    for (const Case c : {Case{300, false, 2009, 2558}, Case{360, false, 2009, 2819}, Case{360, true, 1700, 2675}}) {
        // The fields go by position: year, Sunday-first weeks, resolution, centred title, Julian
        // page. A field inserted in the struct would silently shift these values.
        const YearPageInput in{c.year, false, c.dpi, false, c.julian, true};
        const RecordedPage page =
            Draw(c.dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearCalendar(cv, o, in); });
        // At 300 dpi December's title stands at 130 + 5 * 416 + 6 = 2216, its first row of days
        // 102 lower at 2318, and its sixth row five steps of 48 further down, at 2558.
        EXPECT_EQ(LowestTextY(page), -T - c.lastRow) << c.dpi << " " << c.julian;
        // December's last row in the right column: seven cells 105 apart and the week number;
        // the right column stands 2g below the left, level with it on the Julian page.
        const std::vector<PageText> row = TextsAt(page, -T - c.lastRow);
        // On the Julian page November's row has the same height and comes first in the list, so
        // December's eight texts begin at index 8. On the other page the height picks out December
        // alone.
        const size_t right = c.julian ? 8 : 0;
        ASSERT_EQ(row.size(), right + 8) << c.dpi << " " << c.julian;
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(row[right + col].x, L + 1010 + 105 * col);
        // The week number takes an eighth column: 735 = 7 * 105.
        EXPECT_EQ(row[right + 7].x, L + 1010 + 735);
        EXPECT_EQ(row[right + 7].colour, kNavy);
    }
}

// December 2009 starts on a Tuesday: its sixth row holds 4 to 10 January only.
TEST_F(CalendarReports, TwelveMonthLastRowOfNextMonthDaysKeepsItsWeekNumber)
{
    const YearPageInput in{2009, false, 300, false};
    const RecordedPage page =
        Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearCalendar(cv, o, in); });
    const std::vector<PageText> row = TextsAt(page, -T - 2558);
    ASSERT_EQ(row.size(), 8u);
    for (int col = 0; col < 7; ++col) {
        // The grid opens on Monday 30 November, so the sixth row begins 35 days later, on 4
        // January.
        EXPECT_EQ(row[col].text, QString::number(4 + col));
        EXPECT_EQ(row[col].colour, kSilver);
    }
    // The number is that of the row's Monday. 4 January 2010 begins ISO week 1, so the text is
    // "(1)" although the row belongs to December 2009.
    EXPECT_EQ(row[7].text, QStringLiteral("(%1)").arg(QDate(2010, 1, 4).weekNumber()));
    // The first month title and its headers.
    const auto january = TextNamed(page, QStringLiteral("January 2009"));
    ASSERT_TRUE(january);
    EXPECT_EQ(january->x, L);
    EXPECT_EQ(january->y, -T - 130);
    const std::vector<PageText> headers = TextsAt(page, -T - 130 - 48 - 3);
    // Seven and not eight: the week number column has no heading.
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers[6].x, L + 630);
    EXPECT_EQ(headers[0].colour, kNavy);
    // February's title stands level with January's less 2g; March 416 below January.
    EXPECT_EQ(TextNamed(page, QStringLiteral("February 2009"))->y, -T - 136);
    EXPECT_EQ(TextNamed(page, QStringLiteral("February 2009"))->x, L + 1010);
    EXPECT_EQ(TextNamed(page, QStringLiteral("March 2009"))->y, -T - 130 - 416);
    // 12 pt at 300 dpi below the 24 pt title.
    EXPECT_EQ(january->height, 50);
    // Recorded heights are points * dpi / 72: 24 * 300 / 72 = 100, and 12 points give 50.
    EXPECT_EQ(TextNamed(page, QStringLiteral("2009"))->height, 100);
}

// The same page is drawn with a left margin of 0 and of 300; the title's x has to be equal in
// both, while other texts move with the margin.
TEST_F(CalendarReports, CentredYearTitleIgnoresTheLeftMargin)
{
    const YearPageInput in{2009, false, 300, true};
    const auto titleX = [&](int left) {
        const RecordedPage page = Draw(
            300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearCalendar(cv, o, in); }, left);
        return TextNamed(page, QStringLiteral("2009"))->x;
    };
    // The bounds lie round 1000, half the page width set in Draw. A title that started at the
    // margin (300), or had the margin added to the middle (1300), would fall outside them.
    const int centred = titleX(0);
    EXPECT_EQ(titleX(300), centred);
    EXPECT_GT(centred, 900);
    EXPECT_LT(centred, 1050);
}

TEST_F(CalendarReports, SundayFirstYearHeadersAndAFirstOnASunday)
{
    // 2010: August starts on a Sunday, in the right column.
    const YearPageInput in{2010, true, 300, false};
    const RecordedPage page =
        Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearCalendar(cv, o, in); });
    const int augustTitle = TextNamed(page, QStringLiteral("August 2010"))->y;
    const std::vector<PageText> headers = TextsAt(page, augustTitle - 48 - 3);
    ASSERT_EQ(headers.size(), 7u);
    QString sunday, monday;
    // Day names are numbered from Monday = 0, so Sunday is 6 even when the week is shown Sunday
    // first.
    base::GetTwoLetterDayName(6, sunday);
    base::GetTwoLetterDayName(0, monday);
    EXPECT_EQ(headers[0].text, sunday);
    EXPECT_EQ(headers[1].text, monday);
    // 1 August falls in the first column, and still the grid begins with a full row of July, which
    // pushes the 1st to the second row.
    const std::vector<PageText> firstRow = TextsAt(page, augustTitle - 96 - 6);
    ASSERT_EQ(firstRow.size(), 8u);
    // The braces build a vector from the iterator pair, the seven days; the eighth text of the row
    // is the week number, checked apart.
    EXPECT_EQ(TextsOf({firstRow.begin(), firstRow.begin() + 7}),
              QStringList({"25", "26", "27", "28", "29", "30", "31"}));
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(firstRow[col].colour, kSilver);
    // The row starts on Sunday 25 July, which ISO counts to week 29. The number shown is that of
    // the Monday after it, 26 July, week 30.
    EXPECT_EQ(firstRow[7].text, QStringLiteral("(%1)").arg(QDate(2010, 7, 26).weekNumber()));
}

TEST_F(CalendarReports, JulianPageShowsTheReformMonth)
{
    // September 1752 in Britain: the 2nd was followed by the 14th.
    const YearPageInput in{1752, false, 360, false, true, true};
    const RecordedPage page =
        Draw(360, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearCalendar(cv, o, in); });
    const auto title = TextNamed(page, QStringLiteral("Year 1752"));
    ASSERT_TRUE(title);
    const auto september = TextNamed(page, QStringLiteral("September 1752"));
    ASSERT_TRUE(september);
    EXPECT_EQ(september->x, L);
    EXPECT_EQ(TextNamed(page, QStringLiteral("October 1752"))->y, september->y) << "level titles, g = 0";
    // Collects September's own days only. The limit at 735 = 7 * 105 cuts off the week numbers and
    // the whole of October's column, and leaving out silver drops the days of neighbouring months;
    // without that, the 3rd of October in the last rows could pass for a September day.
    QStringList days;
    for (int row = 0; row < 6; ++row)
        for (const PageText &t : TextsAt(page, september->y - 100 - 50 * row))
            if (t.x < L + 735 && t.colour != kSilver)
                days << t.text;
    EXPECT_TRUE(days.contains("2"));
    EXPECT_TRUE(days.contains("14"));
    EXPECT_FALSE(days.contains("3"));
    EXPECT_FALSE(days.contains("13"));
}

// ---- 1 Month Calendar + View ------------------------------------------------------------------

TEST_F(CalendarReports, OneMonthWithViewRowsPictureAndPrintColours)
{
    // 10 February 2010 selected (a Wednesday), today Saturday 13 February.
    const ShownMonth m = Month(2010, 2, 10, false, {2010, 2, 13});
    // The sixth row is six row heights below 1810: 1810 + 6 * 110 = 2470 at 300 dpi and 1810 + 6 *
    // 140 = 2650 at 360.
    for (const auto &[dpi, sixthRow] : {std::pair{300, 2470}, std::pair{360, 2650}}) {
        const int fontDpi = dpi;  // a lambda cannot capture a structured binding before clang 16
        const RecordedPage page = Draw(dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) {
            DrawOneMonthWithView(cv, o, m, fontDpi, false);
        });
        EXPECT_EQ(LowestTextY(page), -T - sixthRow) << dpi;
        const std::vector<PageText> sixth = TextsAt(page, -T - sixthRow);
        ASSERT_EQ(sixth.size(), 7u);
        EXPECT_EQ(sixth[6].x, L + 272 * 6);
        EXPECT_EQ(TextNamed(page, QStringLiteral("February 2010"))->y, -T);
        ASSERT_EQ(Pictures(page).size(), 1u);
        const TRect r = Pictures(page)[0];
        // Compares all four edges at once. Top is greater than Bottom here, as y falls down the
        // page, and QRect keeps the corners as given without swapping them.
        EXPECT_EQ(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)),
                  QRect(QPoint(L, -T - 225), QPoint(L + 1850, -T - 1750)));
        const int firstRow = -T - 1810 - (dpi == 300 ? 110 : 140);
        // February 2010 starts on a Monday, so row 1 holds 1 to 7 and row 2 holds 8 to 14. That
        // puts the 10th at index 2 and the 13th at index 5.
        const std::vector<PageText> row2 = TextsAt(page, firstRow - (dpi == 300 ? 110 : 140));
        ASSERT_EQ(row2.size(), 7u);
        EXPECT_EQ(row2[2].text, "10");
        EXPECT_EQ(row2[2].colour, kBlack) << "the selected day prints black";
        EXPECT_EQ(row2[5].text, "13");
        EXPECT_EQ(row2[5].colour, kRed) << "today on a Saturday prints red";
        EXPECT_EQ(TextsAt(page, -T - 1780).size(), 7u);
        EXPECT_EQ(TextsAt(page, -T - 1780)[0].colour, kNavy);
    }
}

TEST_F(CalendarReports, OneMonthSundayFirstWithTheFirstOnASunday)
{
    // Today is far outside the grid, so the red expected for 1 August comes from its being a
    // Sunday and not from its being today.
    const ShownMonth m = Month(2010, 8, 20, true, {2000, 1, 1});
    const RecordedPage page =
        Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawOneMonthWithView(cv, o, m, 300, false); });
    const std::vector<PageText> first = TextsAt(page, -T - 1810 - 110);
    ASSERT_EQ(first.size(), 7u);
    // The Sunday-first grid gives a month that starts on a Sunday a leading row of the month
    // before, where February 2010, starting on a Monday in a Monday-first grid, gets none.
    EXPECT_EQ(TextsOf(first), QStringList({"25", "26", "27", "28", "29", "30", "31"}));
    for (const PageText &t : first)
        EXPECT_EQ(t.colour, kSilver);
    const std::vector<PageText> second = TextsAt(page, -T - 1810 - 220);
    EXPECT_EQ(second[0].text, "1");
    EXPECT_EQ(second[0].colour, kRed);
}

// ---- Three-month reports ----------------------------------------------------------------------

TEST_F(CalendarReports, ThreeMonthSmallMonthsRowsAndTitles)
{
    struct Case {
        bool withView;
        int dpi, sidePanel, month, year;
        const char *first, *second;
        int sixthSmallRow, titleLine, headerLine;
    };
    // Side panel view 1 pairs the month before with the month after, view 2 the two months that
    // follow. The cases cross the turn of the year both ways: January 2010 reaches back to
    // December 2009, and November 2012 with view 2 reaches January 2013.
    const Case cases[] = {
        {false, 300, 1, 1, 2010, "December 2009", "February 2010", 2520, 2080, 175},
        {false, 360, 2, 12, 2010, "January 2011", "February 2011", 2700, 2080, 175},
        {true, 360, 1, 6, 2012, "May 2012", "July 2012", 2700, 2070, 169},
        {true, 300, 2, 11, 2012, "December 2012", "January 2013", 2520, 2070, 169},
    };
    for (const Case &c : cases) {
        ThreeMonthInput in;
        in.shown = Month(c.year, c.month, 1, false, {2000, 1, 1});
        in.withView = c.withView;
        in.sidePanelView = c.sidePanel;
        // The small months are computed by the calendar code and not written out here, so the
        // titles expected below also check the pairing and the year it carries.
        const std::array<calendar::MonthOfYear, 2> minis = calendar::MiniCalendarMonths(c.sidePanel, c.month, c.year);
        in.miniA = calendar::BuildMiniCalendar(minis[0].Month, minis[0].Year, false).Grid;
        in.miniB = calendar::BuildMiniCalendar(minis[1].Month, minis[1].Year, false).Grid;
        // No View sets its fonts at 300 dpi whatever the resolution.
        const int fontDpi = c.withView ? c.dpi : 300;
        const RecordedPage page = Draw(
            fontDpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawThreeMonths(cv, o, in, c.dpi, false); });
        const auto first = TextNamed(page, QLatin1String(c.first));
        const auto second = TextNamed(page, QLatin1String(c.second));
        ASSERT_TRUE(first && second) << c.first;
        EXPECT_EQ(QPoint(first->x, first->y), QPoint(L + 5, -T - c.titleLine));
        EXPECT_EQ(QPoint(second->x, second->y), QPoint(L + 990, -T - c.titleLine));
        // The weekday names of the small months stand at 2160 in all cases; the sixth row is 360
        // below them at 300 dpi (2520) and 540 at 360 dpi (2700). It follows the layout
        // resolution, not that of the fonts.
        EXPECT_EQ(LowestTextY(page), -T - c.sixthSmallRow) << c.first;
        const std::vector<PageText> sixth = TextsAt(page, -T - c.sixthSmallRow);
        // Both small months share this height: two times seven days, with no week numbers.
        ASSERT_EQ(sixth.size(), 14u);
        EXPECT_EQ(sixth[0].x, L + 5);
        // The last day of the second month: its columns are 130 apart, and 6 * 130 = 780.
        EXPECT_EQ(sixth[13].x, L + 990 + 780);
        EXPECT_EQ(TextsAt(page, -T - c.headerLine).size(), 7u);
        EXPECT_EQ(TextsAt(page, -T - 2160).size(), 14u);
        // 16 * 300 / 72 is 66.7, recorded as 67; at 360 dpi it is exactly 80.
        EXPECT_EQ(first->height, fontDpi == 300 ? 67 : 80) << "16 pt";
        EXPECT_EQ(Pictures(page).size(), c.withView ? 1u : 0u);
    }
}

TEST_F(CalendarReports, ThreeMonthGridLinesAndDayColours)
{
    // 10 February 2010 selected, today Sunday 14 February.
    for (const bool withView : {false, true}) {
        ThreeMonthInput in;
        in.shown = Month(2010, 2, 10, false, {2010, 2, 14});
        in.withView = withView;
        const RecordedPage page =
            Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawThreeMonths(cv, o, in, 300, false); });
        const std::vector<PageLine> lines = Lines(page);
        // Seven columns and six rows take 8 + 7 = 15 lines; with the view the page holds three
        // times as many.
        ASSERT_EQ(lines.size(), withView ? 45u : 15u);
        for (const PageLine &l : lines)
            EXPECT_EQ(l.colour, withView ? kWhite : kBlack);
        // Day 10 in the box of row 2, column 3; day 14 in the Sunday column.
        const auto ten = TextNamed(page, QStringLiteral("10"));
        ASSERT_TRUE(ten);
        EXPECT_EQ(QPoint(ten->x, ten->y), QPoint(L + 15 + 272 * 2, -T - 270 - 295));
        // Selection gives the day no colour of its own: the 10th takes the colour of the grid
        // lines in both forms.
        EXPECT_EQ(ten->colour, withView ? kWhite : kBlack);
        EXPECT_EQ(TextNamed(page, QStringLiteral("14"))->colour, kRed);
        // Since y grows upwards, +35 puts the title above the top margin when the view is shown.
        EXPECT_EQ(TextNamed(page, QStringLiteral("February 2010"))->y, withView ? -T + 35 : -T);
        // The bottom edge follows from the box size: 270 + 6 * 295 = 2040 down and 7 * 272 = 1904
        // across.
        const bool hasBottom = std::any_of(lines.begin(), lines.end(), [](const PageLine &l) {
            return l.y1 == -T - 2040 && l.y2 == -T - 2040 && l.x1 == L && l.x2 == L + 1904;
        });
        EXPECT_TRUE(hasBottom);
    }
}

// ---- Yearly Planner -----------------------------------------------------------------------------

namespace {

PlannerInput Planner(int year, int start, int months, int dpi, bool printerStyle)
{
    PlannerInput in;
    in.year = year;
    in.startMonth = start;
    in.months = months;
    in.reportDpi = dpi;
    in.printerStyle = printerStyle;
    in.dayColour = 0x008000;
    // The two patterns differ in size so that a recorded box tells by its pattern size which one
    // filled it. Their pixels are never set, so only the size may be compared.
    in.printPattern = QImage(2, 2, QImage::Format_RGB32);
    in.screenPattern = QImage(3, 3, QImage::Format_RGB32);
    return in;
}

// Gives the x of each vertical line in the order drawn, repeats included, so comparing the whole
// list also checks the count and the order.
std::vector<int> VerticalsAt(const RecordedPage &page)
{
    std::vector<int> xs;
    for (const PageLine &l : Lines(page))
        if (l.x1 == l.x2)
            xs.push_back(l.x1);
    return xs;
}

}  // namespace

TEST_F(CalendarReports, PlannerTitlesAndColumns)
{
    struct Case {
        int start, months;
        const char *title;
        int width;
        std::vector<int> columnMonths;
    };
    // The months share a width of 1800, divided without remainder: 1800 / 7 gives 257. The title
    // names a second year only when the months run past December, so a single December stays
    // "Planner 2010" and two months from December give "2010 - 2011".
    const Case cases[] = {
        {1, 12, "Planner 2010", 150, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {9, 6, "Planner 2010 - 2011", 300, {9, 10, 11, 12, 1, 2}},
        {1, 7, "Planner 2010", 257, {1, 2, 3, 4, 5, 6, 7}},
        {12, 1, "Planner 2010", 1800, {12}},
        {12, 2, "Planner 2010 - 2011", 900, {12, 1}},
    };
    for (const Case &c : cases) {
        const PlannerInput in = Planner(2010, c.start, c.months, 300, false);
        const RecordedPage page =
            Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearlyPlanner(cv, o, in); });
        const auto title = TextNamed(page, QLatin1String(c.title));
        ASSERT_TRUE(title) << c.title;
        EXPECT_EQ(QPoint(title->x, title->y), QPoint(L, -T - 25));
        const std::vector<PageText> names = TextsAt(page, -T - 176);
        ASSERT_EQ(names.size(), c.columnMonths.size());
        for (size_t v = 0; v < names.size(); ++v) {
            QString expected;
            base::GetShortMonthName(c.columnMonths[v], expected);
            EXPECT_EQ(names[v].text, expected);
            // Counts from the middle of each column: with six months of width 300 the first name
            // stands at 30 + 150 = 180 and the next at 480.
            EXPECT_EQ(names[v].x, L + 30 + c.width / 2 + int(v) * c.width);
            EXPECT_EQ(names[v].colour, kNavy);
        }
        // First the two edges of the day-name column on the left, then the right edge of each
        // month, then the outer edge of the page's grid.
        std::vector<int> expectedVerticals{L, L + 85};
        for (int k = 1; k <= c.months; ++k)
            expectedVerticals.push_back(L + 85 + k * c.width);
        expectedVerticals.push_back(L + 1975);
        EXPECT_EQ(VerticalsAt(page), expectedVerticals) << c.title;
    }
}

TEST_F(CalendarReports, PlannerShadingFollowsTheMonthsWeekdays)
{
    // August 2010 starts on a Sunday (31 days), February 2010 on a Monday (28 days).
    struct Case {
        int start;
        std::vector<int> shadedRows;
        int lastDayRow;
    };
    std::vector<int> february;
    for (int r = 28; r <= 36; ++r)
        february.push_back(r);
    // The planner has 37 rows, 0 to 36, starting on a Monday. August 2010 starts on a Sunday, so
    // rows 0 to 5 are shaded and the 31st lands on row 6 + 30 = 36. February starts on row 0, ends
    // on row 27 and leaves rows 28 to 36 shaded.
    const Case cases[] = {{8, {0, 1, 2, 3, 4, 5}, 36}, {2, february, 27}};
    for (const Case &c : cases) {
        const PlannerInput in = Planner(2010, c.start, 1, 300, false);
        const RecordedPage page =
            Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearlyPlanner(cv, o, in); });
        std::vector<int> rows;
        // At 300 dpi the screen style draws no weekend bands, so the boxes on this page are all
        // shading.
        for (const PageBox &b : Boxes(page)) {
            EXPECT_EQ(b.pattern, QSize(3, 3)) << "screen style shades with the second pattern";
            EXPECT_EQ(b.rect.Left, L + 85);
            EXPECT_EQ(b.rect.Right, L + 1885);
            EXPECT_EQ(b.rect.Top - b.rect.Bottom, 63);
            // Turns a box's top back into its row number: row r begins at 233 + 63 * r, so a top
            // at 548 below the margin gives (548 - 233) / 63 = 5.
            rows.push_back((-T - 233 - b.rect.Top) / 63);
        }
        EXPECT_EQ(rows, c.shadedRows) << c.start;
        const int lastDay = calendar::DaysInMonth(c.start, 2010);
        const auto last = TextNamed(page, QString::number(lastDay));
        ASSERT_TRUE(last);
        EXPECT_EQ(QPoint(last->x, last->y), QPoint(L + 90, -T - 257 - 63 * c.lastDayRow));
        EXPECT_EQ(last->colour, 0x008000);
        EXPECT_TRUE(last->opaque);
        EXPECT_EQ(last->background, kWhite);
    }
}

TEST_F(CalendarReports, PlannerBandsByResolutionAndStyle)
{
    struct Case {
        int dpi;
        bool printerStyle;
        bool bands;
        QSize pattern;
    };
    // The 360 dpi twin draws the other style than the one chosen.
    const Case cases[] = {{300, false, false, QSize(3, 3)},
                          {300, true, true, QSize(2, 2)},
                          {360, false, true, QSize(2, 2)},
                          {360, true, false, QSize(3, 3)}};
    for (const Case &c : cases) {
        const PlannerInput in = Planner(2010, 1, 7, c.dpi, c.printerStyle);
        const RecordedPage page =
            Draw(c.dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearlyPlanner(cv, o, in); });
        std::vector<PageBox> bands, shades;
        // Bands are plain fills with an empty pattern size, shading carries a pattern; that alone
        // tells the two kinds apart.
        for (const PageBox &b : Boxes(page))
            (b.pattern.isEmpty() ? bands : shades).push_back(b);
        // Ten bands are the Saturday and the Sunday of five weeks. The 37 rows end on a Tuesday,
        // so the sixth week has no weekend.
        EXPECT_EQ(bands.size(), c.bands ? 10u : 0u) << c.dpi << c.printerStyle;
        for (const PageBox &s : shades)
            EXPECT_EQ(s.pattern, c.pattern);
        if (!c.bands)
            continue;
        // Saturday and Sunday of the first and the fifth week, to x = L + 1885.
        const bool at300 = c.dpi == 300;
        // Saturday is row 5 of each week: 233 + 5 * 63 = 548 at 300 dpi, and a week is 7 * 63 =
        // 441. At 360 dpi a row is 70 and a week 490.
        const int satTop = at300 ? 548 : 610, week = at300 ? 441 : 490, sat = at300 ? 63 : 70;
        // The Sunday band is one unit lower in height than its row, 62 of 63 or 69 of 70.
        const int sun = at300 ? 62 : 69;
        EXPECT_EQ(bands[0].rect.Top, -T - satTop);
        EXPECT_EQ(bands[0].rect.Bottom, -T - satTop - sat);
        EXPECT_EQ(bands[0].colour, kSilver);
        EXPECT_EQ(bands[1].rect.Bottom, -T - satTop - sat - sun);
        EXPECT_EQ(bands[1].colour, at300 ? 0x808080 : kSilver);
        // The bands come in pairs, Saturday then Sunday, so index 9 is the fifth Sunday: 548 + 4 *
        // 441 + 63 = 2375 at 300 dpi.
        EXPECT_EQ(bands[9].rect.Top, -T - satTop - week * 4 - sat);
        EXPECT_EQ(bands[9].rect.Right, L + 1885);
        // Seven months: the last column ends at L + 1884 while the bands run to L + 1885.
        EXPECT_EQ(VerticalsAt(page)[8], L + 85 + 7 * 257);
        // Seven columns of 257 make 1799, one short of the 1800 shared out. Index 8 above is the
        // seventh month's right edge, after the two lines of the day-name column.
        EXPECT_EQ(L + 85 + 7 * 257, L + 1884);
    }
}

TEST_F(CalendarReports, PlannerLastRowsAndRulingAtBothResolutions)
{
    struct Case {
        int dpi;
        int gridTop, bottom, labelRow36, dayRow36, title;
    };
    // Row 36 lies 36 row heights below row 0: the day at 257 + 36 * 63 = 2525 and the name at 243
    // + 36 * 63 = 2511. The bottom line closes 37 rows, 233 + 37 * 63 = 2564, or 260 + 37 * 70 =
    // 2850 at 360 dpi.
    for (const Case c : {Case{300, 170, 2564, 2511, 2525, 25}, Case{360, 190, 2850, 2790, 2795, 0}}) {
        // August 2010 fills row 36.
        const PlannerInput in = Planner(2010, 8, 1, c.dpi, false);
        const RecordedPage page =
            Draw(c.dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearlyPlanner(cv, o, in); });
        const std::vector<PageText> labels = TextsAt(page, -T - c.labelRow36);
        ASSERT_GE(labels.size(), 2u) << c.dpi;
        EXPECT_EQ(labels.front().x, L + (c.dpi == 300 ? 14 : 10));
        EXPECT_EQ(labels.back().x, L + (c.dpi == 300 ? 1900 : 1896));
        QString tuesday;
        // Row 36 is five weeks and one day after the Monday of row 0, hence a Tuesday.
        base::GetTwoLetterDayName(1, tuesday);
        EXPECT_EQ(labels.front().text, tuesday);
        EXPECT_EQ(TextNamed(page, QStringLiteral("31"))->y, -T - c.dayRow36);
        EXPECT_EQ(TextNamed(page, QStringLiteral("Planner 2010"))->y, -T - c.title);
        std::vector<int> ys;
        for (const PageLine &l : Lines(page))
            if (l.y1 == l.y2) {
                ys.push_back(l.y1);
                EXPECT_EQ(l.x1, L);
                EXPECT_EQ(l.x2, L + 1975);
            }
        // The 39 different lines are the top of the grid and the 38 edges of its 37 rows; the two
        // extra strokes of each week line add ten.
        ASSERT_EQ(ys.size(), 39u + 10u) << "five week lines drawn thrice";
        // The list is in drawing order, so this also requires the top line to be drawn first and
        // the bottom line last.
        EXPECT_EQ(ys.front(), -T - c.gridTop);
        EXPECT_EQ(ys.back(), -T - c.bottom);
        for (const PageLine &l : Lines(page))
            if (l.x1 == l.x2) {
                EXPECT_EQ(l.y1, -T - c.gridTop);
                EXPECT_EQ(l.y2, -T - c.bottom);
            }
    }
}
