// The Monthly Diary and View + 3 Months as recorded pages: the diary's rows, fills, split lines
// and labels at both resolutions, and View + 3 Months' month, small months and fixed English
// headers.
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "calendar/core/mini_calendar.h"
#include "print/core/display_ops.h"
#include "print/core/month_sheets.h"
#include "print/core/page_recorder.h"
#include "support/qt_app.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

using namespace print;
using namespace printtest;

namespace {

// Checks the month sheets by recording each page without a printer and comparing positions,
// colours and texts with expected numbers. The input builders Diary() and ViewInput() fill the
// page inputs, DrawPage() passes a drawing lambda to RecordPage(), and the queries from
// display_ops.h read the result back. Positions are written relative to the page origin L and -T,
// with y falling down the page. The diary tests run their geometry through kGeometries, so one
// formula covers both resolutions.
template <class F>
RecordedPage DrawPage(int fontDpi, F draw, int left = L)
{
    return RecordPage(fontDpi, left, T, draw);
}

// A line of n characters with a blank at the given 1-based positions.
QString LineOf(int n, std::initializer_list<int> blanks)
{
    // With x everywhere else, the given blanks are the only places where a line can be broken at a
    // word.
    QString s(n, QLatin1Char('x'));
    for (int b : blanks)
        s[b - 1] = QLatin1Char(' ');
    return s;
}

DiaryPageInput Diary(int year, int month, int dpi)
{
    DiaryPageInput in;
    in.year = year;
    in.month = month;
    in.reportDpi = dpi;
    in.dayColour = 0x008000;
    // The 4 x 4 size serves as a mark: the recorded box reports it as its pattern size, which
    // tells a pattern fill from a plain one.
    in.fill = QImage(4, 4, QImage::Format_RGB32);
    in.fill.fill(Qt::darkGray);
    return in;
}

RecordedPage DrawDiary(const DiaryPageInput &in, int left = L)
{
    // The font resolution stays 360 whatever in.reportDpi says, so text heights are the same for
    // both forms while the row positions differ.
    return DrawPage(
        360, [&](TVarnMetaFileCanvas &c, const ReportOrigin &o) { DrawMonthlyDiary(c, o, in); }, left);
}

// Row r has its top at -T - H - r * P. At 300 dpi, row 37 starts 170 + 37 * 63 = 2501 units below
// the page's top.
struct DiaryGeometry {
    int dpi, H, P;
};
const DiaryGeometry kGeometries[] = {{300, 170, 63}, {360, 190, 70}};

// The pattern fills of the empty rows, as row numbers.
std::vector<int> FilledRows(const RecordedPage &page, const DiaryGeometry &g)
{
    // Inverts the row formula: at 300 dpi a top of -T - 359 gives (359 - 170) / 63 = row 3.
    // Weekend shading is left out because it has neither a pattern nor black. Rows keep their
    // drawing order, so the comparisons also catch a row filled twice.
    std::vector<int> rows;
    for (const PageBox &b : Boxes(page))
        if (!b.pattern.isEmpty() || b.colour == kBlack)
            rows.push_back((-T - g.H - b.rect.Top) / g.P);
    return rows;
}

}  // namespace

// ---- Monthly Diary ----------------------------------------------------------------------------

TEST(MonthlyDiary, LinesSplitNearTheirHundredAndTwentyEighthCharacter)
{
    struct Case {
        const char *what;
        QString line;
        bool split;
        int firstLength;
    };
    // A line of 127 characters stays whole, while one of 128 is already split. A blank at 129
    // allows a cut after exactly 128 characters, even though there is an earlier blank at 100.
    // Otherwise the cut follows the last blank within the first 128, and without one there the
    // first part is empty and the whole text moves to the second.
    const Case cases[] = {
        {"127 characters on one line", LineOf(127, {5, 100}), false, 127},
        {"200 with a blank at 129 split after 128", LineOf(200, {5, 100, 129}), true, 128},
        {"200 without a blank all on the lower line", LineOf(200, {150}), true, 0},
        {"128 splits after the last blank", LineOf(128, {60, 120}), true, 120},
        {"200 split after the last blank of the first 128", LineOf(200, {60, 128, 140}), true, 128},
        {"an empty line", QString(), false, 0},
    };
    for (const Case &c : cases) {
        const DiaryLineParts parts = SplitDiaryLine(c.line);
        EXPECT_EQ(parts.split, c.split) << c.what;
        EXPECT_EQ(parts.first.size(), c.firstLength) << c.what;
        // No character may be lost or added: the blank at the cut stays in one of the two parts.
        EXPECT_EQ(parts.first + parts.second, c.line) << c.what;
    }
    EXPECT_TRUE(SplitDiaryLine(LineOf(200, {5, 100, 129})).second.startsWith(QLatin1Char(' ')));
}

TEST(MonthlyDiary, AThirtyOneDayMonthStartingOnASundayFillsTheFirstSixRows)
{
    // August 2010: the 1st a Sunday, so day 31 stands in row 37.
    for (const DiaryGeometry &g : kGeometries) {
        // Rows run Monday first, so a Sunday the 1st stands in row 7 and day d in row d + 6. Day
        // 31 then reaches row 37, the last one, and only rows 1 to 6 are left to fill.
        DiaryPageInput in = Diary(2010, 8, g.dpi);
        in.lines[31] = QStringLiteral("Last day of August");
        const RecordedPage page = DrawDiary(in);
        EXPECT_EQ(FilledRows(page, g), (std::vector<int>{1, 2, 3, 4, 5, 6})) << g.dpi;
        const int row37 = -T - g.H - 37 * g.P;
        const auto last = TextNamed(page, QStringLiteral("31"));
        ASSERT_TRUE(last);
        EXPECT_EQ(QPoint(last->x, last->y), QPoint(L + 92, row37 - 15));
        EXPECT_EQ(last->colour, 0x008000);
        EXPECT_TRUE(last->opaque);
        EXPECT_EQ(last->background, kWhite);
        const auto text = TextNamed(page, in.lines[31]);
        ASSERT_TRUE(text);
        EXPECT_EQ(QPoint(text->x, text->y), QPoint(L + 152, row37 - (g.dpi == 300 ? 2 : 4)));
        // The line under the last day lies on the grid's bottom.
        const int bottom = -T - g.H - 38 * g.P;
        EXPECT_EQ(bottom, g.dpi == 300 ? -T - 2564 : -T - 2850);
        const std::vector<PageLine> lines = Lines(page);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const PageLine &l) {
            return l.x1 == L + 84 && l.x2 == L + 1975 && l.y1 == bottom && l.y2 == bottom;
        }));
    }
}

TEST(MonthlyDiary, February2010FillsRowsAfterItsLastDay)
{
    for (const DiaryGeometry &g : kGeometries) {
        const RecordedPage page = DrawDiary(Diary(2010, 2, g.dpi));
        // The 1st is a Monday, so day d stands in row d; 28 days leave rows 29 to 37 empty.
        std::vector<int> trailing;
        for (int r = 29; r <= 37; ++r)
            trailing.push_back(r);
        EXPECT_EQ(FilledRows(page, g), trailing) << "no leading fill when the 1st is a Monday";
        const auto first = TextNamed(page, QStringLiteral("1"));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->y, -T - g.H - g.P - 15) << "day 1 in row 1";
        EXPECT_EQ(TextNamed(page, QStringLiteral("28"))->y, -T - g.H - 28 * g.P - 15);
        EXPECT_FALSE(TextNamed(page, QStringLiteral("29")));
    }
}

TEST(MonthlyDiary, SplitLinesStandAtTheirTopsAtBothResolutions)
{
    for (const DiaryGeometry &g : kGeometries) {
        DiaryPageInput in = Diary(2010, 2, g.dpi);
        // Day 2 breaks after character 128 and uses both text lines of its row. Day 3 has its only
        // blank at 150, so its whole text goes to the lower line.
        in.lines[2] = LineOf(200, {5, 100, 129});
        in.lines[3] = LineOf(200, {150});
        const RecordedPage page = DrawDiary(in);
        const int row2 = -T - g.H - 2 * g.P, row3 = -T - g.H - 3 * g.P;
        const int upper = g.dpi == 300 ? 1 : 4, lower = g.dpi == 300 ? 31 : 36;
        const auto first = TextNamed(page, in.lines[2].left(128));
        // The second part keeps its leading blank, and TextNamed() compares whole texts, so the
        // blank has to be part of the search.
        const auto second = TextNamed(page, in.lines[2].mid(128));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->y, row2 - upper);
        EXPECT_EQ(second->y, row2 - lower);
        EXPECT_EQ(second->x, L + 152);
        const auto whole = TextNamed(page, in.lines[3]);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->y, row3 - lower);
        EXPECT_TRUE(TextsAt(page, row3 - upper).empty()) << "the upper line stays empty";
        // 5 * 360 / 72 = 25, because DrawDiary() records at font resolution 360 for both forms.
        EXPECT_EQ(whole->height, 25) << "5 pt at 360 dpi, both forms";
    }
}

TEST(MonthlyDiary, GridLabelsShadingTitleAndFills)
{
    for (const DiaryGeometry &g : kGeometries) {
        for (const bool printerStyle : {false, true}) {
            DiaryPageInput in = Diary(2005, 3, g.dpi);
            in.printerStyle = printerStyle;
            in.solidFill = printerStyle;  // the oldest systems: solid black
            const RecordedPage page = DrawDiary(in);
            // From here H is the y from which rows are counted, not the height g.H: row r starts
            // at H - r * g.P.
            const int H = -T - g.H;
            // Ten weekend rows: Saturdays silver, Sundays silver or grey.
            std::vector<PageBox> shades;
            // Leaves out both forms of the empty-row fill, pattern and solid black, so only
            // weekend shading remains, in drawing order.
            for (const PageBox &b : Boxes(page))
                if (b.pattern.isEmpty() && b.colour != kBlack)
                    shades.push_back(b);
            ASSERT_EQ(shades.size(), 10u);
            // The 1st is a Tuesday, so day d stands in row d + 1: Saturday the 5th in row 6 and
            // Sunday the 6th in row 7. The last Sunday, the 27th, is row 28 + 7 = 35 when the
            // following week is counted in, and its box ends where row 36 begins.
            EXPECT_EQ(shades[0].rect.Top, H - 6 * g.P);
            EXPECT_EQ(shades[0].colour, kSilver);
            EXPECT_EQ(shades[1].rect.Top, H - 7 * g.P);
            EXPECT_EQ(shades[1].colour, printerStyle ? kGrey : kSilver);
            EXPECT_EQ(shades[9].rect.Bottom, H - 36 * g.P);
            EXPECT_EQ(shades[9].rect.Left, L + 85);
            EXPECT_EQ(shades[9].rect.Right, L + 1885);
            // March 2005 starts on a Tuesday: row 1 is filled.
            for (const PageBox &b : Boxes(page)) {
                if (b.rect.Top == H - g.P) {
                    EXPECT_EQ(printerStyle ? b.colour : b.pattern.width(), printerStyle ? kBlack : 4);
                }
            }
            // Weekday labels: row 1 and row 37 on both sides.
            const int mondayTop = g.dpi == 300 ? H - 69 : H - 80;
            const std::vector<PageText> monday = TextsAt(page, mondayTop);
            ASSERT_EQ(monday.size(), 2u);
            EXPECT_EQ(monday[0].x, L + 10);
            EXPECT_EQ(monday[1].x, L + 1896);
            EXPECT_EQ(monday[0].colour, kNavy);
            QString name;
            base::GetShortDayNameMonFirst(0, name);
            EXPECT_EQ(monday[0].text, name.left(2));
            // Row 37 is a Tuesday, since 36 days after a Monday is five weeks and one day. Its
            // labels stand at 2336 units at 300 dpi, 5 below the row's top at 37 * 63 = 2331.
            const int tuesday37 = g.dpi == 300 ? H - 2273 - 63 : H - 2530 - 70;
            EXPECT_EQ(TextsAt(page, tuesday37).size(), 2u) << g.dpi;
            // At 300 dpi the two labels of row 36 differ by one unit in height, so TextsAt(),
            // which needs an exact y, finds one at each position.
            if (g.dpi == 300) {
                EXPECT_EQ(TextsAt(page, H - 2274).size(), 1u) << "row 36 left";
                EXPECT_EQ(TextsAt(page, H - 2273).size(), 1u) << "row 36 right";
            }
            // The title and the month's name.
            const auto title = TextNamed(page, QStringLiteral("Diary 2005"));
            ASSERT_TRUE(title);
            EXPECT_EQ(QPoint(title->x, title->y), QPoint(L, -T));
            QString march;
            base::GetLongMonthName(3, march);
            const auto header = TextNamed(page, march);
            ASSERT_TRUE(header);
            EXPECT_EQ(header->y, H - (g.dpi == 300 ? 6 : 5));
            EXPECT_EQ(header->colour, kNavy);
            // The week separators thrice, the borders twice.
            int atWeek2 = 0, leftBorder = 0;
            for (const PageLine &l : Lines(page)) {
                // Row 8 begins the second week. The strokes may lie one unit above or below its
                // top, hence the tolerance.
                atWeek2 += l.y1 == l.y2 && std::abs(l.y1 - (H - 8 * g.P)) <= 1 ? 1 : 0;
                leftBorder += l.x1 == L && l.x2 == L ? 1 : 0;
            }
            EXPECT_EQ(atWeek2, 3);
            EXPECT_EQ(leftBorder, 2);
        }
    }
}

TEST(MonthlyDiary, CentredTitleFollowsTheMargin)
{
    DiaryPageInput in = Diary(2010, 6, 300);
    in.centre = true;
    // Moving the left margin by 300 must move the title by exactly 300, so the centring may not
    // depend on the margin. The x above 600 shows that the title is not simply left-aligned.
    const auto x = [&](int left) { return TextNamed(DrawDiary(in, left), QStringLiteral("Diary 2010"))->x; };
    EXPECT_EQ(x(300) - x(0), 300);
    EXPECT_GT(x(0), 600);
}

// ---- View + 3 Months --------------------------------------------------------------------------

namespace {

ThreeMonthInput ViewInput(int year, int month, int sidePanel)
{
    ThreeMonthInput in;
    in.shown.year = year;
    in.shown.month = month;
    // Today is set to 1 January 2000, outside the months shown here, so no cell takes today's
    // colour unless a test fills the grid again.
    calendar::FillCalendarGrid(in.shown.grid, year, month, 1, false, {2000, 1, 1});
    in.shown.picture = QImage(30, 20, QImage::Format_RGB32);
    in.shown.picture.fill(Qt::green);
    in.sidePanelView = sidePanel;
    // Takes the month before the year, the reverse of FillCalendarGrid() above; swapped integers
    // would still compile.
    const std::array<calendar::MonthOfYear, 2> minis = calendar::MiniCalendarMonths(sidePanel, month, year);
    in.miniA = calendar::BuildMiniCalendar(minis[0].Month, minis[0].Year, false).Grid;
    in.miniB = calendar::BuildMiniCalendar(minis[1].Month, minis[1].Year, false).Grid;
    return in;
}

}  // namespace

TEST(ViewAndThreeMonths, SmallMonthsFollowTheSidePanelAcrossTheYearEnds)
{
    struct Case {
        int month, sidePanel;
        const char *first, *second;
    };
    // Each case crosses a year end. Side panel views 0 and 2 expect the two following months here,
    // view 1 the months before and after.
    const Case cases[] = {{12, 0, "January 2011", "February 2011"},
                          {1, 1, "December 2009", "February 2010"},
                          {11, 2, "December 2010", "January 2011"}};
    for (const Case &c : cases) {
        const ThreeMonthInput in = ViewInput(2010, c.month, c.sidePanel);
        const RecordedPage page = DrawPage(300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) {
            DrawViewAndThreeMonths(cv, o, in, 300, false);
        });
        const auto first = TextNamed(page, QLatin1String(c.first));
        const auto second = TextNamed(page, QLatin1String(c.second));
        ASSERT_TRUE(first && second) << c.first;
        // The first week row of the large month: its weekday header at 1520 plus one row of 95.
        // The small months' names follow 13 small rows of 47 further down, at 1615 + 611 = 2226.
        const int r0 = -T - 1520 - 95;
        EXPECT_EQ(QPoint(first->x, first->y), QPoint(L + 5, r0 - 13 * 47));
        EXPECT_EQ(QPoint(second->x, second->y), QPoint(L + 990, r0 - 13 * 47));
        EXPECT_EQ(first->colour, kBlack);
    }
}

TEST(ViewAndThreeMonths, RowsAtBothResolutionsWithFixedEnglishHeaders)
{
    struct Case {
        int dpi, sixth, smallSixth;
    };
    // The sixth week row is 1520 + 6 * 95 = 2090 at 300 dpi and 1520 + 6 * 116 = 2216 at 360. For
    // the small months it is 1520 + 95 + 14 * 47 + 6 * 47 = 2555, and 1520 + 116 + 14 * 58 + 6 *
    // 58 = 2796.
    for (const Case c : {Case{300, 2090, 2555}, Case{360, 2216, 2796}}) {
        for (const bool sundayFirst : {false, true}) {
            ThreeMonthInput in = ViewInput(2010, 12, 0);
            in.shown.weekStartsSunday = sundayFirst;
            const RecordedPage page = DrawPage(c.dpi, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) {
                DrawViewAndThreeMonths(cv, o, in, c.dpi, false);
            });
            EXPECT_EQ(LowestTextY(page), -T - c.smallSixth) << c.dpi;
            const std::vector<PageText> sixth = TextsAt(page, -T - c.sixth);
            // December 2010 needs only five weeks, yet the sixth row must still hold seven cells,
            // so the layout keeps its height in every month.
            ASSERT_EQ(sixth.size(), 7u) << c.dpi;
            EXPECT_EQ(sixth[6].x, L + 272 * 6);
            // The two small months share their rows: seven cells each.
            EXPECT_EQ(TextsAt(page, -T - c.smallSixth).size(), 14u);
            const QStringList english = sundayFirst ? QStringList{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}
                                                    : QStringList{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
            const int h = c.dpi == 300 ? 47 : 58, s = c.dpi == 300 ? 95 : 116;
            // The first y is the large month's header with seven names, the second the row shared
            // by both small months with fourteen.
            for (const int y : {-T - 1520, -T - 1520 - s - 14 * h}) {
                QStringList headers;
                for (const PageText &t : TextsAt(page, y)) {
                    headers << t.text;
                    EXPECT_EQ(t.colour, kNavy);
                }
                EXPECT_EQ(headers, y == -T - 1520 ? english : english + english) << c.dpi;
            }
            ASSERT_EQ(Pictures(page).size(), 1u);
            const TRect r = Pictures(page)[0];
            // Both rectangles are built from corner points in the same way, so QRect's inclusive
            // right and bottom edges cancel out in the comparison.
            EXPECT_EQ(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)),
                      QRect(QPoint(L, -T - 225), QPoint(L + 1850, -T - 1500)));
            EXPECT_EQ(TextNamed(page, QStringLiteral("December 2010"))->y, -T);
        }
    }
}

TEST(ViewAndThreeMonths, PrintColoursOfTheShownMonth)
{
    // 10 February 2010 selected and today 13 February (a Saturday).
    ThreeMonthInput in = ViewInput(2010, 2, 2);
    calendar::FillCalendarGrid(in.shown.grid, 2010, 2, 10, false, {2010, 2, 13});
    const RecordedPage page = DrawPage(
        300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawViewAndThreeMonths(cv, o, in, 300, true); });
    // February 2010 starts on a Monday, so the second row holds 8 to 14: index 2 is the 10th and
    // index 5 the 13th. The selected day must print in plain black, while today keeps its own
    // colour.
    const std::vector<PageText> row2 = TextsAt(page, -T - 1520 - 2 * 95);
    ASSERT_EQ(row2.size(), 7u);
    EXPECT_EQ(row2[2].text, "10");
    EXPECT_EQ(row2[2].colour, kBlack);
    EXPECT_EQ(row2[5].text, "13");
    EXPECT_EQ(row2[5].colour, 0x0000FF);
    // The centred title.
    EXPECT_GT(TextNamed(page, QStringLiteral("February 2010"))->x, L + 300);
}

// CTest runs this case a second time with LC_ALL=de_DE.UTF-8 and a third with fr_FR.UTF-8
// (tests/print/core/CMakeLists.txt): the locale's own names differ there, the page's do not.
TEST(ViewAndThreeMonthsLocale, HeadersAreEnglishWhateverTheLocale)
{
    const ThreeMonthInput in = ViewInput(2010, 6, 2);
    const RecordedPage page = DrawPage(
        300, [&](TVarnMetaFileCanvas &cv, const ReportOrigin &o) { DrawViewAndThreeMonths(cv, o, in, 300, false); });
    const QStringList english{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    for (const int y : {-T - 1520, -T - 1520 - 95 - 14 * 47}) {
        QStringList headers;
        for (const PageText &t : TextsAt(page, y))
            headers << t.text;
        // The lower row carries the names twice, once per small month; the first seven are those
        // of the left one.
        EXPECT_EQ(headers.mid(0, 7), english);
    }
    // Without the variable the block is skipped, so an ordinary run passes in any locale. With it,
    // a run that fell back to another locale fails instead of passing without having tested
    // anything.
    const QString wanted = qEnvironmentVariable("VELMIRO_EXPECT_LOCALE");
    if (!wanted.isEmpty()) {
        // The run really is in that locale: its own Tuesday is not "Tu".
        EXPECT_TRUE(QLocale::system().name().startsWith(wanted)) << QLocale::system().name().toStdString();
        QString tuesday;
        base::GetTwoLetterDayName(1, tuesday);
        EXPECT_NE(tuesday, "Tu");
    }
}
