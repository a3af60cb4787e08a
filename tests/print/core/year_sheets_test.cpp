// The year sheets as recorded pages: the month block, the 24 Month and 3 Year sheets, the 200
// Year Calendar with its tables, and 1 Year + Events and + View, at 300 and 360 dpi, with the
// margins of a real layout (L = 300, T = 150) so that a constant that forgets a margin shows.
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "print/core/display_ops.h"
#include "print/core/page_recorder.h"
#include "print/core/year_sheets.h"
#include "support/qt_app.h"

#include <QDate>
#include <chrono>
#include <gtest/gtest.h>
#include <map>

using namespace print;
using namespace printtest;

namespace {

// The helpers turn a drawing call into a RecordedPage, which the tests then query by text, line,
// box or picture. On these pages x grows to the right and y grows upwards, so a place 100 units
// down the sheet is at -T - 100 and the lowest text has the smallest y.
class YearSheets : public ::testing::Test {
protected:
    // The drawing is a template parameter so that a test can pass a lambda that captures its own
    // input. A test that wants to see what moves with a margin overrides left or top, as the
    // scheme line test does with left = 0 and left = 300.
    template <class F>
    RecordedPage Draw(int fontDpi, F draw, int left = L, int top = T)
    {
        return RecordPage(fontDpi, left, top, draw);
    }
    RecordedPage Sheet(MultiMonthSheet sheet, int year, int dpi, bool sundayFirst = false)
    {
        // The same dpi goes to the recorder's fonts and to the sheet's input, so text heights and
        // row pitches are checked for one resolution at a time. The lambda holds this input by
        // reference and therefore has to run before the method returns.
        const MultiMonthInput in{sheet, year, sundayFirst, dpi};
        return Draw(dpi, [&](TVarnMetaFileCanvas &c, const ReportOrigin &o) { DrawMultiMonthSheet(c, o, in); });
    }
};

std::vector<PageLine> HorizontalLines(const RecordedPage &page)
{
    // The order given by Lines is kept, because the tests index the result: the 3 Year Horizontal
    // test takes rules[0] as the upper rule and rules[1] as the lower one.
    std::vector<PageLine> out;
    for (const PageLine &l : Lines(page))
        if (l.y1 == l.y2)
            out.push_back(l);
    return out;
}

std::vector<PageLine> VerticalLines(const RecordedPage &page)
{
    // As above with the axes exchanged. A slanted line would be in neither list, so the counts in
    // the tests cover upright and level lines alone.
    std::vector<PageLine> out;
    for (const PageLine &l : Lines(page))
        if (l.x1 == l.x2)
            out.push_back(l);
    return out;
}

QString TwoLetter(int weekday)
{
    // Weekday 0 is Monday and 6 is Sunday: a Monday-first header row is expected to begin with
    // TwoLetter(0), a Sunday-first one with TwoLetter(6).
    QString name;
    base::GetTwoLetterDayName(weekday, name);
    return name;
}

}  // namespace

// ---- The month block ------------------------------------------------------------------------

TEST_F(YearSheets, MonthBlockRowsHeadersAndWeekNumbersInBothForms)
{
    // February 2010: the 1st a Monday, 28 days, so rows 5 and 6 hold March days only.
    struct Case {
        // The three distances are measured down from the title's y for a pitch of 40. The
        // horizontal form puts the headers one pitch down and the first row two; the vertical form
        // halves both and the row step. The sixth row is thus 80 + 5 x 40 = 280 below the title in
        // one form and 40 + 5 x 20 = 140 in the other.
        BlockForm form;
        int header, firstRow, step;
    };
    for (const Case c : {Case{BlockForm::Horizontal, 40, 80, 40}, Case{BlockForm::Vertical, 20, 40, 20}}) {
        const RecordedPage page = Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &) {
            DrawMonthBlock(cv, 2, 2010, 100, -500, 40, c.form, false);
        });
        const auto title = TextNamed(page, QStringLiteral("February 2010"));
        ASSERT_TRUE(title);
        EXPECT_EQ(QPoint(title->x, title->y), QPoint(100, -500));
        EXPECT_EQ(title->colour, kBlack);
        const std::vector<PageText> headers = TextsAt(page, -500 - c.header);
        ASSERT_EQ(headers.size(), 7u);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(headers[k].x, 100 + 75 * k);
            EXPECT_EQ(headers[k].text, TwoLetter(k));
            EXPECT_EQ(headers[k].colour, kNavy);
        }
        // Six rows are expected whatever the length of the month, each with seven days and the
        // week number as the eighth text, 7 x 75 = 525 to the right of the block. Here the Mondays
        // run from 1 February to 8 March, which gives weeks 5 to 10.
        for (int row = 0; row < 6; ++row) {
            const std::vector<PageText> line = TextsAt(page, -500 - c.firstRow - c.step * row);
            ASSERT_EQ(line.size(), 8u) << row;
            EXPECT_EQ(line[7].x, 100 + 525);
            EXPECT_EQ(line[7].colour, kNavy);
            EXPECT_EQ(line[7].text, QStringLiteral("(%1)").arg(QDate(2010, 2, 1).addDays(7 * row).weekNumber()));
        }
        // The sixth row starts 35 days after 1 February, on 8 March. Days outside the month are
        // still written, but in silver, and the last of them stands at 6 x 75 = 450.
        const std::vector<PageText> sixth = TextsAt(page, -500 - c.firstRow - c.step * 5);
        EXPECT_EQ(sixth[0].text, "8");  // 8 March
        EXPECT_EQ(sixth[0].colour, kSilver);
        EXPECT_EQ(sixth[6].text, "14");
        EXPECT_EQ(sixth[6].x, 100 + 450);
    }
}

// The block does not start with the 1st even though the month begins on the first column's
// weekday: the row before it is filled with 25 to 31 July and the 1 moves down to the second row.
TEST_F(YearSheets, SundayFirstBlockOfAMonthStartingOnSunday)
{
    // August 2010 starts on a Sunday: a whole first row of July days.
    const RecordedPage page = Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &) {
        DrawMonthBlock(cv, 8, 2010, 0, 0, 40, BlockForm::Horizontal, true);
    });
    const std::vector<PageText> headers = TextsAt(page, -40);
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers[0].text, TwoLetter(6));
    EXPECT_EQ(headers[1].text, TwoLetter(0));
    const std::vector<PageText> first = TextsAt(page, -80);
    ASSERT_EQ(first.size(), 8u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(first[k].text, QString::number(25 + k));
        EXPECT_EQ(first[k].colour, kSilver);
    }
    // In a Sunday-first row the week number comes from the Monday, not from the day in the first
    // column. Sunday 25 July 2010 still belongs to week 29, while the other six days are in week
    // 30, so taking the number from the first cell would be one too low.
    EXPECT_EQ(first[7].text, QStringLiteral("(%1)").arg(QDate(2010, 7, 26).weekNumber()));
    EXPECT_EQ(TextsAt(page, -120)[0].text, "1");
}

// ---- 24 Month Calendar, 3 Year Horizontal, 3 Year Vertical -----------------------------------

TEST_F(YearSheets, TwentyFourMonthsOf2010WithTheRuleAndTheYearGap)
{
    // p is the row pitch and rule the distance of the year rule below the top margin. Both change
    // with the resolution, while the column step of 673 and the gaps of 10 and 30 stay the same.
    struct Case {
        int dpi, p, rule;
    };
    for (const Case c : {Case{300, 39, 1299}, Case{360, 42, 1395}}) {
        const RecordedPage page = Sheet(MultiMonthSheet::TwentyFourMonths, 2010, c.dpi);
        const auto january = TextNamed(page, QStringLiteral("January 2010"));
        ASSERT_TRUE(january);
        EXPECT_EQ(QPoint(january->x, january->y), QPoint(L, -T));
        // A 9 pt font is 9 x 300 / 72 = 37.5 units high at 300 dpi, rounded to 38, and exactly 45
        // at 360 dpi.
        EXPECT_EQ(january->height, c.dpi == 300 ? 38 : 45) << "9 pt";
        EXPECT_EQ(TextNamed(page, QStringLiteral("March 2010"))->x, L + 1346);
        EXPECT_FALSE(TextNamed(page, QStringLiteral("January 2012")));
        const auto october = TextNamed(page, QStringLiteral("October 2010"));
        const auto january2011 = TextNamed(page, QStringLiteral("January 2011"));
        ASSERT_TRUE(october && january2011);
        // Months stand three to a row, so October opens the fourth row. Within a year a row of
        // months takes 8p + 10; between the years the gap grows to 8p + 30. At 300 dpi October is
        // 3 x 322 = 966 below the margin and January 2011 follows at 966 + 342 = 1308.
        EXPECT_EQ(october->y - january2011->y, 8 * c.p + 30) << c.dpi;
        EXPECT_EQ(october->y, -T - 3 * (8 * c.p + 10));
        const auto december2011 = TextNamed(page, QStringLiteral("December 2011"));
        ASSERT_TRUE(december2011);
        EXPECT_EQ(QPoint(december2011->x, december2011->y), QPoint(L + 1346, january2011->y - 3 * (8 * c.p + 10)));
        const std::vector<PageLine> rules = HorizontalLines(page);
        ASSERT_EQ(rules.size(), 1u);
        EXPECT_EQ(rules[0].y1, -T - c.rule);
        EXPECT_EQ(rules[0].x1, L);
        EXPECT_EQ(rules[0].x2, L + 1948);
        EXPECT_EQ(rules[0].colour, kBlack);
        // A block's sixth row is 7p below its title. At 300 dpi that is 966 + 273 = 1239, so the
        // rule at 1299 falls between it and the 2011 titles at 1308. A change of pitch must keep
        // this order, or the rule would cut through text.
        EXPECT_LT(rules[0].y1, october->y - 7 * c.p) << "below the last row of 2010";
        EXPECT_GT(rules[0].y1, january2011->y);
    }
}

// The given year is the middle one of the three: 2010 prints 2009 to 2011. The titles just outside
// that span are checked to be absent as well, so a sheet shifted by a year fails at either end.
TEST_F(YearSheets, ThreeYearHorizontalLowestRowAndRules)
{
    struct Case {
        int dpi, lowest, rule1, rule2;
    };
    for (const Case c : {Case{300, 2600, 872, 1761}, Case{360, 2790, 940, 1886}}) {
        const RecordedPage page = Sheet(MultiMonthSheet::ThreeYearsHorizontal, 2010, c.dpi);
        EXPECT_TRUE(TextNamed(page, QStringLiteral("January 2009")));
        EXPECT_TRUE(TextNamed(page, QStringLiteral("December 2011")));
        EXPECT_FALSE(TextNamed(page, QStringLiteral("December 2008")));
        EXPECT_FALSE(TextNamed(page, QStringLiteral("January 2012")));
        EXPECT_EQ(LowestTextY(page), -T - c.lowest) << c.dpi;
        // December 2011's last row: 2 to 8 January 2012 and the week number.
        const std::vector<PageText> last = TextsAt(page, -T - c.lowest);
        // Three blocks side by side give 3 x 8 = 24 texts on one line, and the last is the week
        // number of the third column at 1346 + 525.
        ASSERT_EQ(last.size(), 24u);
        EXPECT_EQ(last.back().x, L + 1346 + 525);
        const std::vector<PageLine> rules = HorizontalLines(page);
        ASSERT_EQ(rules.size(), 2u);
        EXPECT_EQ(rules[0].y1, -T - c.rule1);
        EXPECT_EQ(rules[1].y1, -T - c.rule2);
        EXPECT_EQ(rules[1].x2, L + 1923);
        EXPECT_EQ(TextNamed(page, QStringLiteral("January 2009"))->height, c.dpi == 300 ? 25 : 30) << "6 pt";
    }
}

TEST_F(YearSheets, ThreeYearVerticalColumnsAndRules)
{
    // In the vertical form the sixth row lies p + 5 x p / 2 = 3.5p below the title and the months
    // step by 4p + 18. At 300 dpi December is 11 x 210 = 2310 down and its last row 2310 + 168 =
    // 2478; at 360 dpi it is 2574 + 189 = 2763.
    struct Case {
        int dpi, p, lastRow, ruleEnd;
    };
    for (const Case c : {Case{300, 48, 2478, 2501}, Case{360, 54, 2763, 2796}}) {
        const RecordedPage page = Sheet(MultiMonthSheet::ThreeYearsVertical, 2010, c.dpi);
        const int columns[3] = {L, L + 673, L + 1346};
        for (int k = 0; k < 3; ++k) {
            const auto january = TextNamed(page, QStringLiteral("January %1").arg(2009 + k));
            const auto december = TextNamed(page, QStringLiteral("December %1").arg(2009 + k));
            ASSERT_TRUE(january && december);
            EXPECT_EQ(QPoint(january->x, january->y), QPoint(columns[k], -T));
            EXPECT_EQ(december->y, -T - 11 * (4 * c.p + 18));
            // The headers half a pitch below the title.
            EXPECT_EQ(TextsAt(page, december->y - c.p / 2).size(), 21u);
        }
        EXPECT_EQ(LowestTextY(page), -T - c.lastRow) << c.dpi;
        EXPECT_EQ(TextsAt(page, -T - c.lastRow).size(), 24u) << "the last row in every column";
        const std::vector<PageLine> rules = VerticalLines(page);
        ASSERT_EQ(rules.size(), 2u);
        EXPECT_EQ(rules[0].x1, L + 625);
        EXPECT_EQ(rules[1].x1, L + 1300);
        for (const PageLine &r : rules) {
            EXPECT_EQ(r.y1, -T - 6);
            EXPECT_EQ(r.y2, -T - c.ruleEnd);
        }
        EXPECT_TRUE(HorizontalLines(page).empty());
    }
}

// ---- 200 Year Calendar ----------------------------------------------------------------------

namespace {

// An independent calendar: the C++ library's proleptic Gregorian calendar.
int ReferenceColumn(int year)
{
    using namespace std::chrono;
    // The column joins the weekday of 1 January with the leap-year flag: odd columns are common
    // years, even ones leap years. 2009 began on a Thursday, so 2 x 3 + 1 = 7; 2012 was a leap
    // year that began on a Sunday, so 2 x 6 + 2 = 14.
    const unsigned iso = weekday{sys_days{std::chrono::year{year} / January / 1}}.iso_encoding();  // 1 Monday
    return 2 * int(iso - 1) + (std::chrono::year{year}.is_leap() ? 2 : 1);
}

QChar ReferenceLetter(int year, int month)
{
    using namespace std::chrono;
    // The letter names the weekday of the month's 1st, from A for Monday to G for Sunday. 1 March
    // 2009 was a Sunday, hence G.
    const unsigned iso =
        weekday{sys_days{std::chrono::year{year} / std::chrono::month(unsigned(month)) / 1}}.iso_encoding();
    return QLatin1Char(char('A' + iso - 1));
}

// Where a year's text stands: its row and column in the table.
std::pair<int, int> CellOf(int year)
{
    // Row and column count from 1, as in the layout's formulas, although the table is indexed from
    // 0. A year that is not found gives {0, 0}, which is no valid cell, so the checks built on it
    // fail instead of matching by chance.
    const YearTypeTable &t = YearTypes();
    for (int r = 0; r < kYearTypeRows; ++r)
        for (int c = 0; c < kYearTypes; ++c)
            if (t[r][c] == year)
                return {r + 1, c + 1};
    return {0, 0};
}

}  // namespace

// A cell holding 0 is blank and is skipped. A row goes on for as long as the next year falls
// further right: 1893 is in column 13, 1894 would fall back to column 1 and so opens row 2.
TEST_F(YearSheets, YearTypeTableAgainstAnIndependentCalendar)
{
    const YearTypeTable &t = YearTypes();
    int years = 0;
    for (int r = 0; r < kYearTypeRows; ++r) {
        int previous = 0;
        for (int c = 0; c < kYearTypes; ++c) {
            const int year = t[r][c];
            if (year == 0)
                continue;
            ++years;
            EXPECT_EQ(ReferenceColumn(year), c + 1) << year;
            EXPECT_GT(year, previous) << "years rise along a row";
            previous = year;
        }
    }
    EXPECT_EQ(years, 2102 - 1889 + 1);
    // Rows the layout lists, column by column.
    const std::map<int, std::map<int, int>> rows{
        {1, {{3, 1889}, {5, 1890}, {7, 1891}, {10, 1892}, {13, 1893}}},
        {2, {{1, 1894}, {3, 1895}, {6, 1896}, {9, 1897}, {11, 1898}, {13, 1899}}},
        {3, {{1, 1900}, {3, 1901}, {5, 1902}, {7, 1903}, {10, 1904}, {13, 1905}}},
        {22, {{1, 2007}, {4, 2008}, {7, 2009}, {9, 2010}, {11, 2011}, {14, 2012}}},
        {38, {{3, 2097}, {5, 2098}, {7, 2099}, {9, 2100}, {11, 2101}, {13, 2102}}},
    };
    // Columns missing from the list must be 0 in the table, so the blanks are checked too. In row
    // 22, for example, 2007 is in column 1 and 2008 in column 4, and columns 2 and 3 have to be
    // empty.
    for (const auto &[row, cells] : rows)
        for (int c = 1; c <= kYearTypes; ++c) {
            const auto it = cells.find(c);
            EXPECT_EQ(t[row - 1][c - 1], it == cells.end() ? 0 : it->second) << row << " " << c;
        }
    // The century years guard the Gregorian rule: 1900 and 2100 are common years and stand in odd
    // columns, while 2000 is a leap year and stands in an even one.
    for (const auto &[year, column] : {std::pair{2009, 7}, std::pair{1900, 1}, std::pair{2100, 9}, std::pair{2000, 12}})
        EXPECT_EQ(CellOf(year).second, column) << year;
}

// The two literal strings catch an error that the reference functions might share with the table.
// They differ from March on, since a leap February moves the following months one weekday further:
// D for March in column 1, E in column 2.
TEST_F(YearSheets, MonthLettersAgainstAnIndependentCalendar)
{
    // Column 1 and 2 as the layout lists them; every column against a year of its type.
    QString column1, column2;
    for (int n = 1; n <= 12; ++n) {
        column1 += MonthLetter(n, 1);
        column2 += MonthLetter(n, 2);
    }
    EXPECT_EQ(column1, "ADDGBEGCFADF");
    EXPECT_EQ(column2, "ADEACFADGBEG");
    for (int year = 1889; year <= 2102; ++year)
        for (int n = 1; n <= 12; ++n)
            ASSERT_EQ(MonthLetter(n, ReferenceColumn(year)), ReferenceLetter(year, n)) << year << " " << n;
    EXPECT_EQ(MonthLetter(3, 7), QLatin1Char('G'));
    // Each letter block shows a January whose 1st falls on its weekday.
    for (int letter = 0; letter < 7; ++letter)
        EXPECT_EQ(ReferenceLetter(LetterBlockYear(letter), 1), QLatin1Char(char('A' + letter)));
}

TEST_F(YearSheets, TwoHundredYearsPlacesTheYearsAndLetters)
{
    // q is the row height of the month table, dx and dy place a year's text inside its cell, and
    // bottom is where the table ends. Twelve rows below 2067 give 2067 + 12 x 40 = 2547 at 300 dpi
    // and 2067 + 12 x 60 = 2787 at 360.
    struct Case {
        int dpi, q, dx, dy, bottom;
    };
    for (const Case c : {Case{300, 40, 10, -10, 2547}, Case{360, 60, 5, -6, 2787}}) {
        const TwoHundredYearInput in{false, c.dpi};
        const RecordedPage page =
            Draw(c.dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawTwoHundredYears(cv, o, in); });
        for (const int year : {2009, 1900, 2100, 2000, 1889, 2102}) {
            const auto [row, column] = CellOf(year);
            const auto text = TextNamed(page, QString::number(year));
            ASSERT_TRUE(text) << year;
            // Cells are 90 wide and 54 high. 2009 is in row 22, column 7, so at 300 dpi it stands
            // at 635 + 540 + 10 = 1185 from the left margin and 17 + 21 x 54 + 10 = 1161 below the
            // top one.
            EXPECT_EQ(QPoint(text->x, text->y),
                      QPoint(L + 635 + 90 * (column - 1) + c.dx, -T - 17 - 54 * (row - 1) + c.dy))
                << year;
            EXPECT_TRUE(text->opaque);
            EXPECT_EQ(text->background, kWhite);
        }
        // March in column 7: G, navy.
        const std::vector<PageText> march = TextsAt(page, -T - 2069 - 2 * c.q);
        // A month's line holds its name, fourteen letters and the number of days. Index 0 is the
        // name, so the letter of column 7 has index 7 and the day count index 15.
        ASSERT_EQ(march.size(), 2u + 14u);
        QString name;
        base::GetShortMonthName(3, name);
        EXPECT_EQ(march[0].text, name);
        EXPECT_EQ(march[0].x, L + 551);
        EXPECT_EQ(march[7].text, "G");
        EXPECT_EQ(march[7].x, L + 665 + 90 * 6);
        EXPECT_EQ(march[7].colour, kNavy);
        EXPECT_EQ(march.back().text, "31");
        EXPECT_EQ(march.back().x, L + 1900);
        EXPECT_EQ(TextsAt(page, -T - 2069 - c.q)[15].text, "28/9");
        // The month table and the long rules end at the bottom; the year rows at -T - 2015.
        int longRules = 0;
        for (const PageLine &l : VerticalLines(page)) {
            EXPECT_EQ(l.y2, -T - c.bottom);
            longRules += l.y1 == -T - 17 ? 1 : 0;
        }
        // Fifteen rules enclose the fourteen columns. The other vertical lines start elsewhere but
        // have to end at the same bottom.
        EXPECT_EQ(longRules, 15);
        std::vector<int> yearRows, monthRows;
        // The rules of the year rows start at the left edge of the year table, 635; the remaining
        // level lines belong to the month table. Each year row has its rule on top, so the 38th is
        // at 17 + 37 x 54 = 2015.
        for (const PageLine &l : HorizontalLines(page))
            (l.x1 == L + 635 ? yearRows : monthRows).push_back(l.y1);
        ASSERT_EQ(yearRows.size(), 38u);
        EXPECT_EQ(yearRows.back(), -T - 2015);
        ASSERT_EQ(monthRows.size(), 13u);
        EXPECT_EQ(monthRows.front(), -T - 2067);
        EXPECT_EQ(monthRows.back(), -T - c.bottom);
        // Seven silver leap-year columns down to the month table.
        const std::vector<PageBox> shades = Boxes(page);
        ASSERT_EQ(shades.size(), 7u);
        // Leap years fill the even columns, so the shades begin at 635 + 90 = 725 and repeat every
        // 180. Shade 5 is column 12, whose left edge is 1625; the box runs from 1626 to 1714 and
        // so leaves the rules on both sides uncovered.
        EXPECT_EQ(shades[5].rect.Left, L + 725 + 180 * 5 + 1);
        EXPECT_EQ(shades[5].rect.Right, L + 725 + 180 * 5 + 89);
        EXPECT_EQ(shades[5].rect.Bottom, -T - 2067);
        EXPECT_EQ(shades[5].colour, kSilver);
    }
}

TEST_F(YearSheets, TwoHundredYearsLetterBlocksInBothWeekStarts)
{
    // Block G is a January that begins on a Sunday. Monday-first, the 1 stands alone in the
    // seventh column and the 31 falls in a sixth row; Sunday-first, the first row is full and five
    // rows are enough.
    struct Case {
        bool sundayFirst;
        int gTop;  // block G's letter line below -T
        int gRows;
        QStringList gFirstRow;  // with the x offsets of the cells written
    };
    // Block heights: 72 + 39 + 6 x 39 + 5 = 350 at 300 dpi.
    const Case cases[] = {{false, 6 * 350 + 32, 6, {"1"}},
                          {true, 6 * 350 + 80, 5, {"1", "2", "3", "4", "5", "6", "7"}}};
    for (const Case &c : cases) {
        const TwoHundredYearInput in{c.sundayFirst, 300};
        const RecordedPage page =
            Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawTwoHundredYears(cv, o, in); });
        const auto g = TextNamed(page, QStringLiteral("G"));
        ASSERT_TRUE(g);
        // The navy G of the month table comes later; the block's letter is black.
        EXPECT_EQ(QPoint(g->x, g->y), QPoint(L, -T - c.gTop)) << c.sundayFirst;
        EXPECT_EQ(g->colour, kBlack);
        EXPECT_FALSE(g->opaque) << "the letter blocks are written before the white brush";
        const std::vector<PageText> headers = TextsAt(page, -T - c.gTop - 72);
        ASSERT_EQ(headers.size(), 7u);
        // Day columns are 75 apart, so columns 2 and 3 would be at 150 and 225. The Wednesday
        // header is set 5 further left, and it changes place with the week start: 145 in column 2
        // when Monday leads, 220 in column 3 when Sunday does.
        EXPECT_EQ(headers[2].x, L + (c.sundayFirst ? 150 : 145));
        EXPECT_EQ(headers[3].x, L + (c.sundayFirst ? 220 : 225));
        EXPECT_EQ(headers[0].text, TwoLetter(c.sundayFirst ? 6 : 0));
        const std::vector<PageText> first = TextsAt(page, -T - c.gTop - 72 - 39);
        QStringList texts;
        for (const PageText &t : first)
            texts << t.text;
        EXPECT_EQ(texts, c.gFirstRow);
        EXPECT_EQ(first[0].x, c.sundayFirst ? L : L + 450);
        EXPECT_EQ(first.back().colour, 0x0000FF) << "the Sunday column is red";
        // The last day of January, 31, in the block's last row.
        const std::vector<PageText> last = TextsAt(page, -T - c.gTop - 72 - 39 * c.gRows);
        ASSERT_FALSE(last.empty()) << c.sundayFirst;
        EXPECT_EQ(last.back().text, "31");
        for (const PageText &t : Texts(page))
            EXPECT_NE(t.colour, kSilver) << "no silver day is written";
    }
    // Sunday-first block A (1st on a Monday): one empty place before the 1.
    const TwoHundredYearInput in{true, 300};
    const RecordedPage page =
        Draw(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawTwoHundredYears(cv, o, in); });
    const std::vector<PageText> a = TextsAt(page, -T - 72 - 39);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].text, "1");
    EXPECT_EQ(a[0].x, L + 75);
}

// ---- 1 Year + Events and 1 Year + View ------------------------------------------------------

namespace {

YearWithEventsInput TwelveEvents(int dpi)
{
    // Twelve of the entries are filled and the others keep their defaults, which the tests expect
    // to print nothing. Days are padded to two digits, 01 to 12.
    YearWithEventsInput in;
    in.year = 2010;
    in.reportDpi = dpi;
    in.schemeName = QStringLiteral("UK Holidays");
    in.eventColour = 0x008000;
    for (int n = 0; n < 12; ++n)
        in.events[n] = {QStringLiteral("Mon"), QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Mar"), QStringLiteral("Event %1").arg(n + 1)};
    // The twelfth is a one-off event of another year.
    in.events[11] = {QStringLiteral("N/A"), QStringLiteral(">>"), QStringLiteral("2012"), QStringLiteral("Olympics")};
    return in;
}

}  // namespace

TEST_F(YearSheets, YearWithEventsListsTwoColumnsOfTwentyFive)
{
    struct Case {
        int dpi, e, lowest;
    };
    for (const Case c : {Case{300, 36, 2543}, Case{360, 45, 2759}}) {
        YearWithEventsInput in = TwelveEvents(c.dpi);
        // Index 49 is the last line of the second column. Filling it while entries 13 to 49 stay
        // blank shows that an entry's place follows from its index and that blank entries are not
        // closed up.
        in.events[49] = {QStringLiteral("Fri"), QStringLiteral("31"), QStringLiteral("Dec"), QStringLiteral("Last")};
        const RecordedPage page =
            Draw(c.dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearWithEvents(cv, o, in); });
        // Entry 1 and the one-off of another year.
        const std::vector<PageText> first = TextsAt(page, -T - 1679);
        ASSERT_EQ(first.size(), 4u);
        EXPECT_EQ(first[0].x, L);
        EXPECT_EQ(first[1].x, L + 113);
        EXPECT_EQ(first[2].x, L + 175);
        EXPECT_EQ(first[3].x, L + 285);
        EXPECT_EQ(first[3].colour, 0x008000);
        const std::vector<PageText> oneOff = TextsAt(page, -T - 1679 - 11 * c.e);
        // A one-off event has three texts instead of four: the day mark and the year are joined to
        // ">2012" in the day's place, and no separate month text follows.
        ASSERT_EQ(oneOff.size(), 3u);
        EXPECT_EQ(oneOff[1].text, ">2012");
        EXPECT_EQ(oneOff[1].x, L + 113);
        EXPECT_EQ(oneOff[2].text, "Olympics");
        // Lines 13..25 and the second column blank but for entry 50 on the lowest line.
        for (int n = 12; n < 24; ++n)
            EXPECT_TRUE(TextsAt(page, -T - 1679 - n * c.e).empty()) << n;
        const std::vector<PageText> lowest = TextsAt(page, -T - c.lowest);
        ASSERT_EQ(lowest.size(), 4u);
        EXPECT_EQ(lowest[0].x, L + 1000);
        EXPECT_EQ(lowest[3].text, "Last");
        EXPECT_EQ(lowest[3].x, L + 1285);
        EXPECT_EQ(LowestTextY(page), -T - c.lowest);
        // The months: the first title line at -T - 165, December's last row at -T - 1497.
        EXPECT_EQ(TextNamed(page, QStringLiteral("January 2010"))->y, -T - 165);
        // Three rows of months at 346 each put October 1038 below January. The step is the same at
        // both resolutions here, unlike on the 24 Month sheet.
        EXPECT_EQ(TextNamed(page, QStringLiteral("October 2010"))->y, -T - 165 - 3 * 346);
        const auto title = TextNamed(page, QStringLiteral("2010"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->y, -T + 20);
    }
}

// Only the left margin differs between the two pages. The title has to move by the full 300,
// whereas the scheme line has to keep its x, so adding the margin to the scheme line would break
// this test.
TEST_F(YearSheets, SchemeLineStaysOnThePageCentreWhileTheTitleFollowsTheMargin)
{
    const YearWithEventsInput in = TwelveEvents(300);
    const auto at = [&](int left) {
        return Draw(
            300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearWithEvents(cv, o, in); }, left);
    };
    const RecordedPage narrow = at(0), wide = at(300);
    const auto scheme0 = TextNamed(narrow, QStringLiteral("Scheme: UK Holidays"));
    const auto scheme300 = TextNamed(wide, QStringLiteral("Scheme: UK Holidays"));
    ASSERT_TRUE(scheme0 && scheme300);
    EXPECT_EQ(scheme0->x, scheme300->x);
    EXPECT_EQ(scheme300->y, -T - 1599);
    // Its centre is at 1030: x = (2060 - width) div 2.
    RecordedPage probe{QSize(2000, 2800), {}};
    // A scratch canvas measures the text. Its dpi, font name, weight and size have to match those
    // used for the scheme line, because the expected x depends on the width; a width of 460, for
    // instance, gives (2060 - 460) / 2 = 800.
    TVarnMetaFileCanvas c(probe, 300);
    c.Font.Name = QStringLiteral("Liberation Sans");
    c.Font.Bold = true;
    c.Font.setSize(11);
    const int width = c.TextWidth(QStringLiteral("Scheme: UK Holidays"));
    EXPECT_EQ(scheme0->x, (2060 - width) / 2);
    EXPECT_EQ(TextNamed(wide, QStringLiteral("2010"))->x - TextNamed(narrow, QStringLiteral("2010"))->x, 300);
}

TEST_F(YearSheets, YearWithViewPictureMonthsAndTitle)
{
    // The months start at 1464 in both cases, so the difference in lastRow comes from the row
    // pitch. The centre flag is varied together with the dpi, which covers both title positions
    // with two pages.
    struct Case {
        int dpi, lastRow;
        bool centre;
    };
    for (const Case c : {Case{300, 2610, false}, Case{360, 2796, true}}) {
        YearWithViewInput in;
        in.year = 2010;
        in.reportDpi = c.dpi;
        in.centre = c.centre;
        in.picture = QImage(30, 20, QImage::Format_RGB32);
        in.picture.fill(Qt::green);
        const RecordedPage page =
            Draw(c.dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawYearWithView(cv, o, in); });
        EXPECT_EQ(LowestTextY(page), -T - c.lastRow) << c.dpi;
        EXPECT_EQ(TextNamed(page, QStringLiteral("January 2010"))->y, -T - 1464);
        ASSERT_EQ(Pictures(page).size(), 1u);
        const TRect r = Pictures(page)[0];
        // The 30 x 20 picture is stretched over the whole frame, 1950 by 1225, without keeping its
        // proportions. QRect serves here just to compare four corner values at once; its height is
        // negative because y falls down the page.
        EXPECT_EQ(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)),
                  QRect(QPoint(L, -T - 175), QPoint(L + 1950, -T - 1400)));
        const auto title = TextNamed(page, QStringLiteral("2010"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->y, -T + 15);
        if (c.centre) {
            // The centred x depends on the width of the title, so a lower bound is enough to tell
            // it from the left-aligned title, which must stand exactly on the margin.
            EXPECT_GT(title->x, L + 800);
        } else {
            EXPECT_EQ(title->x, L);
        }
    }
}
