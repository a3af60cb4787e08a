// The one-month pages with events as recorded pages: the grid, its headers and cells, the phase
// times and pictures, the picture variants and the event list, at 300 and 360 dpi.
#include "month_page_fixture.h"
#include "reports/core/month_event_pages.h"

#include <QStringList>

using namespace monthtest;
using namespace printtest;
using namespace reports;

namespace {

// June 2010 as the Calendar page shows it on 18 June with the 15th selected: Monday first, the
// 1st a Tuesday in cell 2, 31 May in cell 1 and 1 to 11 July in cells 32 to 42.
OneMonthInput June2010(int dpi)
{
    OneMonthInput in;
    in.year = 2010;
    in.month = 6;
    in.reportDpi = dpi;
    // The selected day (15) and today (18) differ from each other, and neither is a weekend day or
    // falls on a phase, so CellsPrintWithoutTheScreensMarks can check each of the two marks by
    // itself.
    calendar::FillCalendarGrid(in.grid, 2010, 6, 15, false, calendar::CivilDate{2010, 6, 18});
    in.symbols = Symbols();
    // Day 2 stands twice in this grid, as 2 June in cell 3 and 2 July in cell 33, which is what
    // lets a test see whether a phase is matched by its month as well as by its number. Day 26
    // occurs once. The remaining slots stay unfilled and match no day.
    in.phases[0] = MonthPhase{2, 3, QStringLiteral("12:20 am")};
    in.phases[1] = MonthPhase{26, 2, QStringLiteral("01:05 pm")};
    in.events = WithFillers({Event("Midsummer", 24, 6)});
    in.schemeName = QStringLiteral("Family");
    in.picture = QImage(30, 20, QImage::Format_RGB32);
    in.picture.fill(Qt::green);
    return in;
}

class OneMonthPages : public MonthPage {
protected:
    // The input's own dpi also sets up the canvas, so font heights and layout always refer to the
    // same resolution. A test changes the dpi through the input alone.
    RecordedPage Page(OneMonthKind kind, const OneMonthInput &in, int left = L)
    {
        return Draw(
            in.reportDpi,
            [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { DrawOneMonthPage(c, o, kind, in); },
            left);
    }
};

// Where the day number of cell k (1 to 42, row by row) is expected: columns are 272 wide, rows 215
// high, and the text stands 15 inside its column. Cell 16 is column 1 of row 2, counted from 0, so
// it lies at X0 + 287 and G - 430. Heights fall down the page, hence the subtraction.
int CellX(int k) { return X0 + 15 + 272 * ((k - 1) % 7); }
int CellY(int G, int k) { return G - 215 * ((k - 1) / 7); }

}  // namespace

TEST_F(OneMonthPages, EventsPageGridHeadersAndList)
{
    const RecordedPage page = Page(OneMonthKind::Events, June2010(360));
    // G is the top line of the grid, 270 below the top margin; the header and cell positions are
    // measured from it.
    const int G = Y0 - 270;
    const std::vector<PageLine> lines = Lines(page);
    // Seven columns and six rows need 8 upright and 7 level lines, 15 together.
    ASSERT_EQ(lines.size(), 15u);  // each line once
    for (const PageLine &l : lines)
        EXPECT_EQ(l.colour, kBlack);
    // The headers 275 apart: the Sunday stands 68 units inside its column.
    const std::vector<PageText> headers = TextsAt(page, G + 100);
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers[0].text, "Mo");
    EXPECT_EQ(headers[6].x, X0 + 50 + 275 * 6);
    EXPECT_EQ(headers[6].colour, kNavy);
    EXPECT_EQ(headers[6].x - (X0 + 272 * 6), 68);
    // The list under the scheme line, 45 apart at 360 dpi.
    EXPECT_EQ(TextNamed(page, QStringLiteral("Scheme: Family"))->y, Y0 - 1600);
    const auto midsummer = TextNamed(page, QStringLiteral("Midsummer"));
    ASSERT_TRUE(midsummer);
    EXPECT_EQ(QPoint(midsummer->x, midsummer->y), QPoint(X0 + 285, Y0 - 1680));
    EXPECT_EQ(midsummer->opaque, false);
    // The row pitch depends on the dpi, so a second page with two events is needed to see it: at
    // 300 dpi the second name stands 38 below the first, which keeps its place at Y0 - 1680.
    const RecordedPage at300 = Page(OneMonthKind::Events, [] {
        OneMonthInput in = June2010(300);
        in.events = WithFillers({Event("First", 1, 6), Event("Second", 2, 6)});
        return in;
    }());
    EXPECT_EQ(TextNamed(at300, QStringLiteral("Second"))->y, Y0 - 1680 - 38);
}

TEST_F(OneMonthPages, CellsPrintWithoutTheScreensMarks)
{
    const RecordedPage page = Page(OneMonthKind::Events, June2010(300));
    const int G = Y0 - 270;
    struct Case {
        int cell;
        const char *text;
        int colour;
    };
    // 31 May silver, the 15th (selected, white on the screen) and the 18th (today, navy) black,
    // Saturday the 19th red.
    for (const Case c : {Case{1, "31", kSilver}, Case{16, "15", kBlack}, Case{19, "18", kBlack}, Case{20, "19", kRed},
                         Case{33, "2", kSilver}}) {
        const std::vector<PageText> at = TextsAt(page, CellY(G, c.cell));
        // All seven cells of a row share one height, so the cell is picked out by its exact x. A
        // number printed even one unit off is reported as missing.
        const auto it = std::find_if(at.begin(), at.end(), [&](const PageText &t) { return t.x == CellX(c.cell); });
        ASSERT_NE(it, at.end()) << c.cell;
        EXPECT_EQ(it->text, c.text);
        EXPECT_EQ(it->colour, c.colour) << c.cell;
        EXPECT_EQ(it->height, print::fontHeightFromPoints(14, 300));
    }
}

TEST_F(OneMonthPages, PhaseTimesAndPicturesOnlyInTheMonthsOwnCells)
{
    const RecordedPage page = Page(OneMonthKind::Events, June2010(300));
    const int G = Y0 - 270;
    // The 2nd is cell 3; 2 July (cell 33, silver) shows nothing.
    const std::vector<PageText> early = TextsNamed(page, QStringLiteral("12:20 am"));
    // Exactly one text proves that the day number alone does not decide: 2 July has the same
    // number as the phase but belongs to the next month.
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(QPoint(early[0].x, early[0].y), QPoint(CellX(3) + 65, CellY(G, 3) - 162));
    EXPECT_EQ(early[0].colour, kNavy);
    EXPECT_EQ(early[0].height, print::fontHeightFromPoints(8, 300));
    ASSERT_EQ(TextsNamed(page, QStringLiteral("01:05 pm")).size(), 1u);
    const std::vector<print::TRect> pictures = Pictures(page);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].Left, CellX(3));
    EXPECT_EQ(pictures[0].Top, CellY(G, 3) - 205);
    // Symbols() makes picture k 40 + k wide, so a width of 43 identifies picture 3, the type given
    // to the phase on the 2nd. It also shows that the picture keeps its own size at 300 dpi.
    EXPECT_EQ(pictures[0].Right - pictures[0].Left, 43);  // the last quarter's picture
}

TEST_F(OneMonthPages, EventsAndViewDrawsALightGridOverThePicture)
{
    const RecordedPage page = Page(OneMonthKind::EventsAndView, June2010(300));
    const std::vector<print::TRect> pictures = Pictures(page);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Left, X0);
    EXPECT_EQ(pictures[0].Top, Y0 - 270);
    // The picture lies exactly behind the grid: 7 columns of 272 make 1904, plus one unit for the
    // last line, and 6 rows of 215 make 1290, which below the 270 of the header gives 1560.
    EXPECT_EQ(pictures[0].Right, X0 + 1905);
    EXPECT_EQ(pictures[0].Bottom, Y0 - 1560);
    const std::vector<PageLine> lines = Lines(page);
    ASSERT_EQ(lines.size(), 45u);  // every line three times
    for (const PageLine &l : lines)
        EXPECT_EQ(l.colour, kWhite);
    EXPECT_TRUE(TextsNamed(page, QStringLiteral("12:20 am")).empty());
    // The landscape is the single picture, so the phase symbols are left out together with their
    // times.
    EXPECT_TRUE(Pictures(page).size() == 1);
    // Black prints white, red stays red.
    const int G = Y0 - 270;
    const std::vector<PageText> row = TextsAt(page, CellY(G, 16));
    EXPECT_EQ(std::find_if(row.begin(), row.end(), [](const PageText &t) { return t.text == "15"; })->colour, kWhite);
    EXPECT_EQ(std::find_if(row.begin(), row.end(), [](const PageText &t) { return t.text == "19"; })->colour, kRed);
    // Here the headers keep the 272 of the columns, not the 275 of the plain events page, so the
    // two kinds need separate expectations. The scheme line and the first event also have their
    // own heights.
    EXPECT_EQ(TextsAt(page, G + 100)[6].x, X0 + 50 + 272 * 6);
    EXPECT_EQ(TextNamed(page, QStringLiteral("Scheme: Family"))->y, Y0 - 1590);
    EXPECT_EQ(TextNamed(page, QStringLiteral("Midsummer"))->y, Y0 - 1590 - 85);
}

TEST_F(OneMonthPages, ViewAboveAt360And300)
{
    struct Case {
        int dpi, H;
        bool centre;
        int titleTop;
    };
    // The picture's height H depends on the dpi and pushes the whole grid down. The title starts
    // level with the picture's lower edge at 360 dpi and 7 units below it at 300.
    for (const Case c : {Case{360, 1400, true, Y0 - 1400}, Case{300, 1150, false, Y0 - 1150 - 7}}) {
        OneMonthInput in = June2010(c.dpi);
        in.centre = c.centre;
        const RecordedPage page = Page(OneMonthKind::ViewAbove, in);
        const int G = Y0 - 270 - c.H;
        const std::vector<print::TRect> pictures = Pictures(page);
        // Only a lower bound, because the phase symbols follow the landscape on this kind of page;
        // the landscape has to be drawn first to be pictures[0].
        ASSERT_GE(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].Top, Y0);
        EXPECT_EQ(pictures[0].Bottom, Y0 - c.H);
        // Heights on the page are negative, so the search for the highest line starts far below
        // the page and the search for the lowest starts at 0, above it. Only level lines count, as
        // an upright one has two different heights.
        int top = -100000, bottom = 0;
        for (const PageLine &l : Lines(page)) {
            EXPECT_EQ(l.colour, kBlack);
            if (l.y1 == l.y2) {
                top = std::max(top, l.y1);
                bottom = std::min(bottom, l.y1);
            }
        }
        EXPECT_EQ(top, G + 1);  // the grid's top line, drawn at -1, 0 and +1
        EXPECT_EQ(bottom, G - 1290 - 1);
        const auto title = TextNamed(page, QStringLiteral("June 2010"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->y, c.titleTop);
        EXPECT_EQ(title->height, print::fontHeightFromPoints(32, c.dpi));
        if (!c.centre) {
            EXPECT_EQ(title->x, X0);
        }
        EXPECT_EQ(TextsAt(page, G + 106)[0].x, X0 + 80);
        // This kind has no event list and no scheme line, although the input carries both, but it
        // keeps the phase times in the cells.
        EXPECT_FALSE(TextNamed(page, QStringLiteral("Midsummer")));
        EXPECT_FALSE(TextNamed(page, QStringLiteral("Scheme: Family")));
        EXPECT_EQ(TextsNamed(page, QStringLiteral("01:05 pm")).size(), 1u);
    }
    // 360 dpi: the grid's top at Y0 - 1670 and its last line at Y0 - 2960.
    EXPECT_EQ(Y0 - 270 - ViewAbovePictureHeight(360), Y0 - 1670);
    EXPECT_EQ(Y0 - 270 - ViewAbovePictureHeight(360) - 1290, Y0 - 2960);
}

TEST_F(OneMonthPages, ALeftMarginMovesAllButTheSchemeLine)
{
    const OneMonthInput in = June2010(300);
    const RecordedPage indented = Page(OneMonthKind::Events, in);
    const RecordedPage flush = Page(OneMonthKind::Events, in, 0);
    // One text each of the headers, phase times, event list and day numbers has to move by the
    // full margin of 300.
    for (const char *text : {"Mo", "12:20 am", "Midsummer", "15"})
        EXPECT_EQ(TextNamed(indented, QLatin1String(text))->x - TextNamed(flush, QLatin1String(text))->x, L) << text;
    EXPECT_EQ(TextNamed(indented, QStringLiteral("Scheme: Family"))->x,
              TextNamed(flush, QStringLiteral("Scheme: Family"))->x);
}
