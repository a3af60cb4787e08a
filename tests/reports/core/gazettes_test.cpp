// The monthly gazettes as recorded pages: where the narrow columns, the two blocks, the events,
// the phase pictures and the Events gazette's list stand in page units at 300 and 360 dpi.
#include "month_page_fixture.h"
#include "reports/core/gazettes.h"

#include <QStringList>

using namespace monthtest;
using namespace printtest;
using namespace reports;

namespace {

class Gazettes : public MonthPage {
protected:
    print::RecordedPage Gazette(GazetteKind kind, const GazetteInput &in, int left = L)
    {
        return Draw(
            in.reportDpi,
            [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { DrawGazette(c, o, kind, in); }, left);
    }
};

GazetteInput Month(int year, int month, int dpi = 300)
{
    // The defaults are 300 dpi and no named event. A test at 360 dpi has to pass it, since the
    // expected font heights are computed from the dpi, and a test with its own events replaces the
    // list through WithFillers too.
    GazetteInput in;
    in.year = year;
    in.month = month;
    in.reportDpi = dpi;
    in.symbols = Symbols();
    in.events = WithFillers({});
    return in;
}

// Counts the horizontal lines that run exactly from x1 to x2, in whichever direction they were
// drawn. Lines of another width or place, such as those of a neighbouring block, are left out.
int HorizontalsBetween(const RecordedPage &page, int x1, int x2)
{
    int n = 0;
    for (const PageLine &l : Lines(page))
        n += l.y1 == l.y2 && std::min(l.x1, l.x2) == x1 && std::max(l.x1, l.x2) == x2 ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(Gazettes, JanuaryShowsDecemberOfTheYearBeforeAndDecemberTheJanuaryAfter)
{
    const GazetteVariant &v = GazetteVariantOf(GazetteKind::Plain300);
    // 1 December 2009 was a Tuesday: the 31st in the 31st row, the 5th (Saturday) shaded.
    const RecordedPage jan = Gazette(GazetteKind::Plain300, Month(2010, 1));
    const auto dec = TextNamed(jan, QStringLiteral("DEC"));
    ASSERT_TRUE(dec);
    EXPECT_EQ(dec->y, Y0 - 82);
    EXPECT_GT(dec->x, X0);
    EXPECT_LT(dec->x, X0 + 100);
    // Day d stands d - 1 rows of 75 below the first row at -198, so the 31st is at -198 - 30 * 75
    // = -2448. The two texts found there are December's weekday and number.
    const std::vector<PageText> lastRow = TextsAt(jan, Y0 - 198 - 30 * 75);
    ASSERT_EQ(lastRow.size(), 2u);  // February's column ends at its 28th row
    EXPECT_EQ(lastRow[0].text, "Th");
    EXPECT_EQ(lastRow[0].x, X0 + 7);
    EXPECT_EQ(lastRow[1].text, "31");
    EXPECT_EQ(lastRow[1].x, X0 + v.NX);
    const std::vector<PageText> saturday = TextsAt(jan, Y0 - 198 - 4 * 75);
    EXPECT_EQ(saturday[0].text, "Sa");
    EXPECT_EQ(saturday[0].colour, kRed);
    EXPECT_EQ(saturday[0].background, kSilver);
    bool band = false;
    // The shading spans the narrow column's 200 units and one row: its top is 8 above the text's
    // y, at -198 - 300 + 8 = -490, and its bottom is 75 lower, at -565. One box with these edges
    // and this colour is enough.
    for (const PageBox &b : Boxes(jan))
        band |= b.rect.Left == X0 && b.rect.Top == Y0 - 198 - 4 * 75 + 8 && b.rect.Right == X0 + 200 &&
                b.rect.Bottom == Y0 - 198 - 4 * 75 - 67 && b.colour == kSilver;
    EXPECT_TRUE(band);
    // The next month of December 2010 is January 2011, whose 1st was a Saturday.
    const RecordedPage decPage = Gazette(GazetteKind::Plain300, Month(2010, 12));
    const auto janHeader = TextNamed(decPage, QStringLiteral("JAN"));
    ASSERT_TRUE(janHeader);
    EXPECT_GT(janHeader->x, X0 + 1740);
    const std::vector<PageText> first = TextsAt(decPage, Y0 - 198);
    // The first rows of both narrow columns share this height, so the entry is picked by its x: 7
    // in from the right-hand column's edge at 1740, as in the left-hand one.
    const auto firstOfJanuary =
        std::find_if(first.begin(), first.end(), [](const PageText &t) { return t.x == X0 + 1740 + 7; });
    ASSERT_NE(firstOfJanuary, first.end());
    EXPECT_EQ(firstOfJanuary->text, "Sa");
    EXPECT_EQ(firstOfJanuary->colour, kRed);
    EXPECT_EQ(TextNamed(decPage, QStringLiteral("December 2010"))->y, Y0 - 10);
}

TEST_F(Gazettes, EveryColumnIsRuledWholeWhateverTheMonthsLength)
{
    struct Case {
        GazetteKind kind;
        int dpi, bottom;
    };
    // February 2010 has 28 days, so a grid that stopped at the month's last day would come out
    // short. The bottom follows from the rows: for Plain300 the first narrow row begins at -190,
    // and 32 rows of 75 reach -2590.
    for (const Case c : {Case{GazetteKind::Plain300, 300, -2590}, Case{GazetteKind::Plain360, 360, -2910},
                         Case{GazetteKind::View, 360, -1515}, Case{GazetteKind::Events, 300, -1514}}) {
        const RecordedPage page = Gazette(c.kind, Month(2010, 2, c.dpi));
        // 32 ruled rows in each narrow column, 16 in each block.
        EXPECT_EQ(HorizontalsBetween(page, X0, X0 + 200), 33 + 2);  // and the header box's two
        EXPECT_EQ(HorizontalsBetween(page, X0 + 1740, X0 + 1940), 33 + 2);
        EXPECT_EQ(HorizontalsBetween(page, X0 + 230, X0 + 955), 17);
        EXPECT_EQ(HorizontalsBetween(page, X0 + 985, X0 + 1710), 17);
        int lowest = 0;
        for (const PageLine &l : Lines(page))
            lowest = std::min({lowest, l.y1, l.y2});
        EXPECT_EQ(lowest, Y0 + c.bottom) << int(c.kind);
    }
}

TEST_F(Gazettes, TheSecondBlockHoldsTheSeventeenthToTheEnd)
{
    // 31 days fill 15 of the second block's rows, February's 28 days 12.
    const GazetteVariant &v = GazetteVariantOf(GazetteKind::Plain360);
    for (const auto &[month, last] : {std::pair{1, 31}, std::pair{2, 28}}) {
        const RecordedPage page = Gazette(GazetteKind::Plain360, Month(2010, month, 360));
        std::vector<PageText> lastNumbers, seventeenth;
        // The same number also stands in the narrow columns of the neighbouring months. The x of
        // 997, which is 12 in from the second block's edge at 985, keeps only the block's own.
        for (const PageText &t : TextsNamed(page, QString::number(last)))
            if (t.x == X0 + 997)
                lastNumbers.push_back(t);
        ASSERT_EQ(lastNumbers.size(), 1u) << month;
        // The 17th has the first row, so a later day n stands n - 17 rows lower: 14 rows for the
        // 31st, 11 for the 28th.
        EXPECT_EQ(lastNumbers[0].y, Y0 + v.N0 - (last - 17) * v.q);
        for (const PageText &t : TextsNamed(page, QStringLiteral("17")))
            if (t.x == X0 + 997)
                seventeenth.push_back(t);
        ASSERT_EQ(seventeenth.size(), 1u);
        EXPECT_EQ(seventeenth[0].y, Y0 + v.N0);
        EXPECT_EQ(seventeenth[0].height, print::fontHeightFromPoints(36, 360));
    }
}

TEST_F(Gazettes, TheTwinAt360IsTallerWithLargerSecondBlockNames)
{
    // 1 June 2010 was a Tuesday: the 17th a Thursday.
    const RecordedPage at300 = Gazette(GazetteKind::Plain300, Month(2010, 6, 300));
    const RecordedPage at360 = Gazette(GazetteKind::Plain360, Month(2010, 6, 360));
    const auto name300 = TextsAt(at300, Y0 - 205);
    const auto name360 = TextsAt(at360, Y0 - 196);
    // The narrow columns shorten weekdays to two letters, so the full name finds the 17th even in
    // a row that also holds the first block's Tuesday.
    const auto thursday = [](const std::vector<PageText> &row) {
        return *std::find_if(row.begin(), row.end(), [](const PageText &t) { return t.text == "Thursday"; });
    };
    EXPECT_EQ(thursday(name300).x, X0 + 750 + 457);
    EXPECT_EQ(thursday(name300).height, print::fontHeightFromPoints(13, 300));
    EXPECT_EQ(thursday(name360).x, X0 + 750 + 457);
    EXPECT_EQ(thursday(name360).height, print::fontHeightFromPoints(14, 360));
    // The first block's Tuesday the 1st at 14 point in both.
    EXPECT_EQ(TextsAt(at360, Y0 - 192)[0].height, print::fontHeightFromPoints(14, 360));
}

TEST_F(Gazettes, EventsStandInTheirDaysRowAndNoOtherMonthsShow)
{
    GazetteInput in = Month(2010, 6);
    // May's shares day 16 with a June event but not its month, and July's falls in the month that
    // stands in the right-hand narrow column. Day 32 marks a one-off event of another year and
    // equals no calendar day.
    in.events = WithFillers({Event("Sixteenth", 16, 6), Event("Seventeenth", 17, 6), Event("May's", 16, 5),
                             Event("July's", 1, 7), Event("Another year's", 32, 12)});
    const RecordedPage page = Gazette(GazetteKind::Plain300, in);
    const auto sixteenth = TextNamed(page, QStringLiteral("Sixteenth"));
    ASSERT_TRUE(sixteenth);
    // The 16th is the last row of the first block, 15 rows of 150 down: -205 - 2250 - 95 = -2550.
    // The 17th opens the second block, so its event is at -205 - 95 = -300.
    EXPECT_EQ(QPoint(sixteenth->x, sixteenth->y), QPoint(X0 + 457, Y0 - 205 - 15 * 150 - 95));
    EXPECT_EQ(sixteenth->colour, kNavy);
    EXPECT_EQ(sixteenth->height, print::fontHeightFromPoints(6, 300));
    const auto seventeenth = TextNamed(page, QStringLiteral("Seventeenth"));
    ASSERT_TRUE(seventeenth);
    EXPECT_EQ(QPoint(seventeenth->x, seventeenth->y), QPoint(X0 + 750 + 457, Y0 - 205 - 95));
    EXPECT_FALSE(TextNamed(page, QStringLiteral("May's")));
    EXPECT_FALSE(TextNamed(page, QStringLiteral("July's")));
    EXPECT_FALSE(TextNamed(page, QStringLiteral("Another year's")));
}

// Two events of one day used to be written at the same place, the later over the earlier.
TEST_F(Gazettes, TwoEventsOnOneDayCanBothBeRead)
{
    for (const GazetteKind kind : {GazetteKind::Plain300, GazetteKind::Events}) {
        const GazetteVariant &v = GazetteVariantOf(kind);
        GazetteInput in = Month(2010, 6, kind == GazetteKind::Plain300 ? 300 : 360);
        in.events = WithFillers(
            {Event("Summer Fair", 3, 6), Event("Grandmother's Ninetieth Birthday", 3, 6), Event("Open Day", 20, 6)});
        in.phases[0] = MonthPhase{3, 2, QStringLiteral("12:00")};  // a picture narrows the room
        const RecordedPage page = Gazette(kind, in);
        const int y = Y0 + v.dayNameTop[0] - 2 * v.q - v.eventBelow[0];
        const std::vector<PageText> row = TextsAt(page, y);
        std::vector<PageText> events;
        for (const PageText &t : row)
            if (t.colour == kNavy)
                events.push_back(t);
        ASSERT_EQ(events.size(), 1u) << "one line, not one name over another";
        EXPECT_TRUE(events[0].text.contains(QLatin1String("Summer Fair")));
        EXPECT_TRUE(events[0].text.contains(QLatin1String("Grandmother's Ninetieth Birthday")));
        EXPECT_EQ(events[0].x, X0 + v.DX);
        // It ends before the phase picture, at a font that can still be read.
        print::RecordedPage probe{QSize(100, 100), {}};
        print::TVarnMetaFileCanvas c(probe, kind == GazetteKind::Plain300 ? 300 : 360);
        c.Font.Name = QStringLiteral("Liberation Sans");
        c.Font.Bold = true;
        c.Font.Height = events[0].height;
        // A phase picture begins at 885 in the first block, so the text has to end there or
        // before. The 3 point floor in the next check keeps the names from being shrunk without
        // limit to make them fit.
        EXPECT_LE(X0 + v.DX + c.TextWidth(events[0].text), X0 + 885);
        EXPECT_GE(events[0].height, print::fontHeightFromPoints(3, kind == GazetteKind::Plain300 ? 300 : 360));
        // A day with one event keeps it as it is.
        const auto open = TextNamed(page, QStringLiteral("Open Day"));
        ASSERT_TRUE(open);
        // The 20th has one short name and no phase, so it keeps the variant's normal point size
        // although the 3rd had to give way.
        EXPECT_EQ(open->height, print::fontHeightFromPoints(v.eventPoints, kind == GazetteKind::Plain300 ? 300 : 360));
    }
}

// The year's unused event records stand on 31 December with empty names: a December gazette
// used to join them into a line of slashes on the 31st.
TEST_F(Gazettes, DecemberShowsNoUnusedEventRecords)
{
    for (const GazetteKind kind :
         {GazetteKind::Plain300, GazetteKind::Plain360, GazetteKind::View, GazetteKind::Events}) {
        const GazetteVariant &v = GazetteVariantOf(kind);
        const int dpi = kind == GazetteKind::Plain300 ? 300 : 360;
        // Runs once with a real event on the 31st, which must be printed alone, and once without,
        // when the day must stay empty.
        for (const bool withEve : {true, false}) {
            GazetteInput in = Month(2010, 12, dpi);
            in.events = WithFillers(withEve ? ReportEvents{Event("New Year's Eve", 31, 12)} : ReportEvents{});
            const RecordedPage page = Gazette(kind, in);
            // The 31st is the 15th row of the second block.
            const int y = Y0 + v.dayNameTop[1] - 14 * v.q - v.eventBelow[1];
            std::vector<PageText> events;
            for (const PageText &t : TextsAt(page, y))
                if (t.colour == kNavy && t.x == X0 + 750 + v.DX)
                    events.push_back(t);
            if (withEve) {
                ASSERT_EQ(events.size(), 1u) << int(kind);
                EXPECT_EQ(events[0].text, QStringLiteral("New Year's Eve")) << int(kind);
            } else {
                // The message is built only when the check fails, so events[0] is not read from an
                // empty list.
                EXPECT_TRUE(events.empty()) << int(kind) << " " << events[0].text.toStdString();
            }
            // The whole page is searched, because the Events kind also prints the year's events as
            // a list.
            for (const PageText &t : Texts(page))
                EXPECT_FALSE(t.text.contains(QLatin1String(" / "))) << int(kind) << " " << t.text.toStdString();
        }
    }
}

TEST_F(Gazettes, PhasePicturesStandOnTheirDaysOnly)
{
    GazetteInput in = Month(2010, 6, 360);
    // Five phases; a cleared slot (day 0) matches no day.
    in.phases = {MonthPhase{4, 3, {}}, MonthPhase{12, 0, {}}, MonthPhase{19, 1, {}}, MonthPhase{26, 2, {}},
                 MonthPhase{0, 0, {}}};
    const RecordedPage page = Gazette(GazetteKind::Plain360, in);
    const std::vector<print::TRect> pictures = Pictures(page);
    ASSERT_EQ(pictures.size(), 4u);
    // The 4th, a last quarter, in the first block's fourth row; the 19th in the second block.
    EXPECT_EQ(pictures[0].Left, X0 + 885);
    // Rows are 170 high here, and the 4th is three rows down: -192 - 510 - 150 = -852. The 19th is
    // two rows into the second block, at -196 - 340 - 150 = -686 and 885 + 750 = 1635 across.
    // Reading it as pictures[2] relies on the pictures being drawn in day order.
    EXPECT_EQ(pictures[0].Top, Y0 - 192 - 3 * 170 - 150);
    EXPECT_EQ(pictures[0].Right - pictures[0].Left, 43);
    EXPECT_EQ(pictures[2].Left, X0 + 1635);
    EXPECT_EQ(pictures[2].Top, Y0 - 196 - 2 * 170 - 150);
    EXPECT_EQ(pictures[2].Bottom - pictures[2].Top, 40);
}

TEST_F(Gazettes, TheEventsGazetteListsTheYearInTwoColumns)
{
    GazetteInput in = Month(2010, 6, 300);
    reports::ReportEvents events;
    // The remainder keeps the day between 1 and 28: Event 1 falls on the 2nd, Event 28 on the 1st.
    // Event 1 is still expected at the top, so the list follows the order of the records and not
    // their dates.
    for (int i = 1; i <= 30; ++i)
        events.push_back(Event(qPrintable(QStringLiteral("Event %1").arg(i)), i % 28 + 1, 3));
    reports::ReportEvent once = Event("Once", 32, 12);
    once.WeekdayName = QStringLiteral("N/A");
    once.DayText = QStringLiteral(">>");
    once.MonthText = QStringLiteral("2011");
    // Takes the place of Event 3, so it is looked for in the list's third row.
    events[2] = once;
    in.events = WithFillers(events);
    in.schemeName = QStringLiteral("Family");
    in.listColour = 0x008000;
    const RecordedPage page = Gazette(GazetteKind::Events, in);
    const auto first = TextNamed(page, QStringLiteral("Event 1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(QPoint(first->x, first->y), QPoint(X0 + 285, Y0 - 1610));
    EXPECT_EQ(first->colour, 0x008000);
    EXPECT_EQ(TextNamed(page, QStringLiteral("Event 2"))->y, Y0 - 1610 - 38);
    const auto twentySixth = TextNamed(page, QStringLiteral("Event 26"));
    // A column of the list holds 25 events, so the 26th starts the second one, 1000 to the right
    // at the height of the first.
    EXPECT_EQ(QPoint(twentySixth->x, twentySixth->y), QPoint(X0 + 1000 + 285, Y0 - 1610));
    // The one-off event of another year: ">" and its year in the day column, no month.
    const std::vector<PageText> onceRow = TextsAt(page, Y0 - 1610 - 2 * 38);
    QStringList texts;
    // Event 28 stands at the same height in the second column; the bound on x leaves it out.
    for (const PageText &t : onceRow)
        if (t.x < X0 + 1000)
            texts << t.text;
    EXPECT_EQ(texts, QStringList({"N/A", ">2011", "Once"}));
    // The scheme line ignores the left margin; everything else moves with it.
    const auto scheme = TextNamed(page, QStringLiteral("Scheme: Family"));
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->y, Y0 - 1530);
    const RecordedPage unindented = Gazette(GazetteKind::Events, in, 0);
    EXPECT_EQ(TextNamed(unindented, QStringLiteral("Scheme: Family"))->x, scheme->x);
    EXPECT_EQ(TextNamed(unindented, QStringLiteral("Event 1"))->x, first->x - L);
    EXPECT_EQ(TextNamed(unindented, QStringLiteral("June 2010"))->x,
              TextNamed(page, QStringLiteral("June 2010"))->x - L);
}

TEST_F(Gazettes, TheViewGazettePrintsThePictureBelowTheCalendar)
{
    for (const auto &[dpi, bottom] : {std::pair{360, -2850}, std::pair{300, -2600}}) {
        GazetteInput in = Month(2010, 6, dpi);
        // The 30 by 20 image is recorded 1950 wide and 2850 - 1575 = 1275 high at 360 dpi, but
        // 1025 high at 300 dpi. The page fixes the rectangle, which does not follow the image's
        // proportions.
        in.picture = QImage(30, 20, QImage::Format_RGB32);
        in.picture.fill(Qt::green);
        const RecordedPage page = Gazette(GazetteKind::View, in);
        const std::vector<print::TRect> pictures = Pictures(page);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].Left, X0);
        EXPECT_EQ(pictures[0].Top, Y0 - 1575);
        EXPECT_EQ(pictures[0].Right, X0 + 1950);
        EXPECT_EQ(pictures[0].Bottom, Y0 + bottom);
        EXPECT_EQ(TextNamed(page, QStringLiteral("June 2010"))->y, Y0 + 20);
    }
}
