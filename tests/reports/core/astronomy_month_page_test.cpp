// The astronomy month page of "1 Month + Astronomy" and "1 Month + Planets" as a recorded page:
// its grid, phases, caption and the day lines' places and colours at 300 and 360 dpi.
#include "month_page_fixture.h"
#include "reports/core/astronomy_month_page.h"

using namespace monthtest;
using namespace printtest;
using namespace reports;

namespace {

// July 2010: 31 days, the 1st a Thursday.
AstroMonthInput July2010(int dpi)
{
    // One input serves both variants: the day lines carry sun, moon and percent texts for
    // Astronomy and a planet text for Planets. The grid is built for a Monday start, so a test
    // that starts the week on Sunday must fill it again.
    AstroMonthInput in;
    in.year = 2010;
    in.month = 7;
    in.reportDpi = dpi;
    calendar::FillCalendarGrid(in.grid, 2010, 7, 15, false, calendar::CivilDate{2010, 7, 15});
    in.symbols = Symbols();
    in.phases[0] = MonthPhase{4, 3, QStringLiteral("15:35")};
    in.caption = QStringLiteral("London [51°30'N, 0°07'W], TZ: +00.00");
    in.oddLineColour = kNavy;
    for (int d = 1; d <= 31; ++d) {
        AstroDayLine line;
        line.sun = QStringLiteral("sun %1").arg(d);
        line.moon = QStringLiteral("moon %1").arg(d);
        line.percent = QStringLiteral(" %1%").arg(d);
        line.planet = QStringLiteral("planet %1").arg(d);
        in.days.push_back(line);
    }
    return in;
}

class AstronomyMonthPage : public MonthPage {
protected:
    RecordedPage Page(AstroMonthKind kind, const AstroMonthInput &in, int left = L)
    {
        // The canvas takes the input's own dpi, so that fonts are recorded at the resolution the
        // page is laid out for. Passing 0 for left shows what moves with the margin.
        return Draw(
            in.reportDpi,
            [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
                DrawAstronomyMonthPage(c, o, kind, in);
            },
            left);
    }
};

}  // namespace

TEST_F(AstronomyMonthPage, TheLastDayLineAtBothResolutions)
{
    struct Case {
        AstroMonthKind kind;
        int dpi, lastTop;
        const char *last;
    };
    // Heights get smaller down the page, and day 31 stands 30 steps under day 1. Astronomy at 300
    // dpi starts at -1405 and steps by 38, giving -1405 - 30 * 38 = -2545; Planets at 360 dpi
    // steps by 48 from the same start, giving -2845.
    for (const Case c :
         {Case{AstroMonthKind::Astronomy, 360, -2755, "sun 31"}, Case{AstroMonthKind::Astronomy, 300, -2545, "sun 31"},
          Case{AstroMonthKind::Planets, 360, -2845, "planet 31"},
          Case{AstroMonthKind::Planets, 300, -2575, "planet 31"}}) {
        const RecordedPage page = Page(c.kind, July2010(c.dpi));
        const auto last = TextNamed(page, QLatin1String(c.last));
        ASSERT_TRUE(last) << c.dpi;
        EXPECT_EQ(last->y, Y0 + c.lastTop) << c.dpi;
        // Nothing may be printed under the last day line, so the lowest text is that line itself.
        EXPECT_EQ(LowestTextY(page), Y0 + c.lastTop);
    }
}

TEST_F(AstronomyMonthPage, AstronomyDayLineColumnsAndColours)
{
    const RecordedPage page = Page(AstroMonthKind::Astronomy, July2010(300));
    // Day 1, a Thursday, in the report colour; day 2 black.
    const std::vector<PageText> first = TextsAt(page, Y0 - 1405);
    ASSERT_EQ(first.size(), 7u);
    const int x0 = X0 + 15;
    const int xs[7] = {x0, x0 + 115, x0 + 185, x0 + 285, x0 + 445, x0 + 1120, x0 + 1765};
    const char *texts[7] = {"Thu", "01", "Jul", "2010 - ", "sun 1", "moon 1", " 1%"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(first[i].x, xs[i]);
        EXPECT_EQ(first[i].text, texts[i]);
        EXPECT_EQ(first[i].colour, kNavy);
        EXPECT_EQ(first[i].height, print::fontHeightFromPoints(10, 300));
        EXPECT_FALSE(first[i].opaque);
    }
    for (const PageText &t : TextsAt(page, Y0 - 1405 - 38))
        EXPECT_EQ(t.colour, kBlack);
    EXPECT_EQ(TextsAt(page, Y0 - 1405 - 38)[0].text, "Fri");
    // Headers and the title of the astronomy variant.
    EXPECT_EQ(TextsAt(page, Y0 - 154).size(), 7u);
    EXPECT_EQ(TextNamed(page, QStringLiteral("July 2010"))->y, Y0 + 35);
}

TEST_F(AstronomyMonthPage, PlanetsDayLineColumnsInEnglish)
{
    AstroMonthInput in = July2010(360);
    // The flag and the grid have to agree: July2010 filled the grid for a Monday start, so it is
    // filled again with Sunday first.
    in.weekStartsSunday = true;
    calendar::FillCalendarGrid(in.grid, 2010, 7, 15, true, calendar::CivilDate{2010, 7, 15});
    // A colour other than the navy of July2010 shows that the day lines take it from the input.
    in.oddLineColour = 0x008000;
    const RecordedPage page = Page(AstroMonthKind::Planets, in);
    const std::vector<PageText> first = TextsAt(page, Y0 - 1405);
    ASSERT_EQ(first.size(), 5u);
    const int x0 = X0 + 15;
    const int xs[5] = {x0 - 20, x0 + 95, x0 + 165, x0 + 275, x0 + 405};
    const char *texts[5] = {"Thu", "01", "Jul", "2010 - ", "planet 1"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(first[i].x, xs[i]);
        EXPECT_EQ(first[i].text, texts[i]);
        EXPECT_EQ(first[i].colour, 0x008000);
    }
    const std::vector<PageText> headers = TextsAt(page, Y0 - 150);
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers[0].text, "Su");
    EXPECT_EQ(headers[1].x, X0 + 50 + 272);
    EXPECT_EQ(TextNamed(page, QStringLiteral("July 2010"))->y, Y0 + 65);
}

TEST_F(AstronomyMonthPage, GridPhasesAndCaption)
{
    const RecordedPage page = Page(AstroMonthKind::Astronomy, July2010(300));
    // Grid heights are measured from G. Seven horizontals bound six week rows and eight verticals
    // bound seven day columns; six rows over 1020 units come to 170 each.
    const int G = Y0 - 260;
    int horizontals = 0, verticals = 0;
    for (const PageLine &l : Lines(page)) {
        if (l.y1 == l.y2) {
            ++horizontals;
            // The ends are compared as recorded, so a horizontal has to be drawn from left to
            // right and a vertical from top to bottom.
            EXPECT_EQ(l.x2, X0 + 1907);
        } else {
            ++verticals;
            EXPECT_EQ(l.y2, G - 1020);
        }
    }
    EXPECT_EQ(horizontals, 7);
    EXPECT_EQ(verticals, 8);
    // The 4th (cell 7) has its phase; 4 August in a silver cell has none.
    const std::vector<PageText> times = TextsNamed(page, QStringLiteral("15:35"));
    // 1 July is a Thursday, cell 4 of a Monday-first grid, so the 4th is cell 7: first row, six
    // columns of 272 in. 4 August is cell 3 + 31 + 4 = 38; a second time there would mean that
    // days are matched without their month.
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(QPoint(times[0].x, times[0].y), QPoint(X0 + 15 + 272 * 6 + 65, G - 117));
    const std::vector<print::TRect> pictures = Pictures(page);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(QPoint(pictures[0].Left, pictures[0].Top), QPoint(X0 + 15 + 272 * 6, G - 160));
    // The caption is centred on the page, whatever the left margin.
    const auto caption = TextNamed(page, July2010(300).caption);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->y, Y0 - 1315);
    // The same page without a left margin: the caption keeps its x, while a day line moves left by
    // the whole of L.
    const RecordedPage flush = Page(AstroMonthKind::Astronomy, July2010(300), 0);
    EXPECT_EQ(TextNamed(flush, July2010(300).caption)->x, caption->x);
    EXPECT_EQ(TextNamed(flush, QStringLiteral("sun 1"))->x, TextNamed(page, QStringLiteral("sun 1"))->x - L);
}
