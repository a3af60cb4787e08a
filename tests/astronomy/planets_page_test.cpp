// The Planets page on a main window over a fake platform, started with the factory settings
// (home London, 51.5 N, 0.13 W, zone 0, European summer time): its lines, its two modes, the
// picture's links, and its rise and set times against astronomy-engine (the figures of
// tests/data/astronomy/planet_rise_set.csv, in standard time).
#include "astronomy/core/u_astronomy.h"
#include "astronomy/planets_page.h"
#include "support/form_fixture.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

constexpr double kMinute = 1.0 / 1440;

// ---- The page's texts and links ------------------------------------------------------------------

TEST(PlanetsTexts, LinesInBothClocks)
{
    struct Case {
        double rise, set;
        bool use24;
        const char *line;
    };
    for (const Case c : {Case{6 / 24.0 + 5 * kMinute, 18 / 24.0 + 30 * kMinute, true, "Rise: 06:05, Set: 18:30"},
                         Case{6 / 24.0 + 5 * kMinute, 18 / 24.0 + 30 * kMinute, false, "Rise: 6:05 am, Set: 6:30 pm"},
                         // Set before rise in the day: the set comes first.
                         Case{15 / 24.0 + 47 * kMinute, 8 / 24.0 + 46 * kMinute, false, "Set: 8:46 am, Rise: 3:47 pm"},
                         Case{0.5, 0, true, "Set: 00:00, Rise: 12:00"},
                         // Seconds are dropped, not rounded.
                         Case{10 / 24.0 + 59.9 * kMinute, 0.99, true, "Rise: 10:59, Set: 23:45"}})
        EXPECT_EQ(planets::RiseSetLine(c.rise, c.set, c.use24), c.line);
    EXPECT_EQ(planets::AzimuthLine(59.5, 300.4), "AzRise: 60\u00B0, AzSet: 300\u00B0");
    // A day whose set falls just after its end (or whose rise just before its start).
    EXPECT_EQ(planets::RiseSetLine(16994 / 86400.0, 0, true, false, true), "Rise: 04:43, Set: N/A");
    EXPECT_EQ(planets::RiseSetLine(0, 0.5, false, true, false), "Rise: N/A, Set: 12:00 pm");
    EXPECT_EQ(planets::AzimuthLine(59.5, 0, false, true), "AzRise: 60\u00B0, AzSet: -");
    EXPECT_EQ(planets::TransitLine(12 / 24.0 + 7 * kMinute, 41.25, false),
              "Transit: 12:07 pm, Alt: [ 41\u00B0 15\u00B4 ]");
    EXPECT_EQ(planets::PositionLine(200.5, -0.5), "Az: 200\u00B0 30\u00B4 (SSW), Alt: -  0\u00B0 30\u00B4");
}

TEST(PlanetsTexts, PictureHitRectangles)
{
    struct Case {
        int x, y, planet;
    };
    for (const Case c :
         {Case{0, 9, 0}, Case{92, 88, 0}, Case{93, 50, -1}, Case{40, 8, -1}, Case{40, 89, -1}, Case{10, 103, 1},
          Case{50, 278, 2}, Case{92, 372, 3}, Case{285, 9, 4}, Case{383, 182, 5}, Case{300, 199, 6}, Case{383, 372, 7},
          Case{384, 300, -1}, Case{284, 300, -1}, Case{200, 50, -1}, Case{300, 380, -1}})
        EXPECT_EQ(planets::PlanetAt(c.x, c.y), c.planet) << c.x << "," << c.y;
    struct Link {
        int planet;
        const char *path;
    };
    for (const Link l : {Link{0, "/wiki/Mercury_%28planet%29"}, Link{4, "/wiki/Saturn"}, Link{7, "/wiki/Pluto"}}) {
        const QString url = planets::ArticleUrl(l.planet);
        EXPECT_TRUE(url.startsWith(QLatin1String("https://"))) << l.planet;
        EXPECT_TRUE(url.endsWith(QLatin1String(l.path))) << l.planet;
    }
    EXPECT_TRUE(planets::ArticleUrl(-1).isEmpty());
    EXPECT_TRUE(planets::ArticleUrl(8).isEmpty());
}

// ---- The page on the main window -----------------------------------------------------------------

class PlanetsPage : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        f.fake->clock->current = QDateTime(QDate(2025, 1, 15), QTime(21, 30, 0));
        f.start();
        ui::userSelectTab(f->PageControl1, pgPlanets);
        ASSERT_NEAR(f->Home.HomeLatitude, 51.5, 0.01);
        ASSERT_NEAR(f->Home.HomeLongitude, 0.13, 0.01);
        ASSERT_EQ(f->Home.HomeTimeZone, 0);
    }
    QString caption(const char *name)
    {
        auto *l = f->findChild<ui::TLabel *>(QLatin1String(name));
        return l ? l->Caption() : QStringLiteral("<none>");
    }
    // The user picks a moment and presses "Display".
    void pick(QDate date, QTime time)
    {
        f->DateTimePicker6->setDate(date);
        f->DateTimePicker7->setTime(time);
        ui::userClick(f->DisplayPlanets);
    }
    // Minutes after midnight of the times in a rise/set line, in its order.
    static std::vector<int> clockMinutes(const QString &line)
    {
        static const QRegularExpression time(QStringLiteral("(\\d+):(\\d\\d)( am| pm)?"));
        std::vector<int> out;
        for (auto it = time.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            int h = m.captured(1).toInt();
            if (m.captured(3) == QLatin1String(" am") && h == 12)
                h = 0;
            if (m.captured(3) == QLatin1String(" pm") && h != 12)
                h += 12;
            out.push_back(h * 60 + m.captured(2).toInt());
        }
        return out;
    }
};

TEST_F(PlanetsPage, EveryPlanetGetsItsFourLines)
{
    f->Use24HourClock = true;
    pick(QDate(2025, 1, 15), QTime(21, 30));
    EXPECT_EQ(caption("Label12"), "Wednesday, 15 January 2025 at 21:30");
    const char *const names[8][4] = {
        {"Label15", "Label16", "Label17", "Label18"}, {"Label26", "Label27", "Label28", "Label29"},
        {"Label32", "Label33", "Label34", "Label35"}, {"Label36", "Label37", "Label38", "Label39"},
        {"Label42", "Label43", "Label44", "Label45"}, {"Label46", "Label47", "Label48", "Label49"},
        {"Label51", "Label52", "Label53", "Label54"}, {"Label56", "Label57", "Label58", "Label59"}};
    const QRegularExpression riseSet(QStringLiteral("^(Rise: \\d\\d:\\d\\d, Set: \\d\\d:\\d\\d|"
                                                    "Set: \\d\\d:\\d\\d, Rise: \\d\\d:\\d\\d)$"));
    const QRegularExpression azimuths(QStringLiteral("^AzRise: \\d+\u00B0, AzSet: \\d+\u00B0$"));
    const QRegularExpression transit(QStringLiteral("^Transit: \\d\\d:\\d\\d, Alt: \\[.+\u00B0 \\d\\d\u00B4 \\]$"));
    const QRegularExpression position(
        QStringLiteral("^Az: .+\u00B0 \\d\\d\u00B4 \\([NSEW]+\\), Alt: .+\u00B0 \\d\\d\u00B4$"));
    for (int p = 0; p < 8; ++p) {
        EXPECT_TRUE(riseSet.match(caption(names[p][0])).hasMatch()) << caption(names[p][0]).toStdString();
        EXPECT_TRUE(azimuths.match(caption(names[p][1])).hasMatch()) << caption(names[p][1]).toStdString();
        EXPECT_TRUE(transit.match(caption(names[p][2])).hasMatch()) << caption(names[p][2]).toStdString();
        EXPECT_TRUE(position.match(caption(names[p][3])).hasMatch()) << caption(names[p][3]).toStdString();
    }
    // The picked time stays in the picker after the refresh.
    EXPECT_EQ(f->DateTimePicker7->Time(), QTime(21, 30));
    // Mars sets in the morning and rises in the afternoon of that day (astronomy-engine:
    // set 08:46:56, rise 15:47:09).
    EXPECT_TRUE(caption("Label32").startsWith(QLatin1String("Set: "))) << caption("Label32").toStdString();
}

// astronomy-engine, London: on 15 January 2025 (standard time) Venus rises at 09:47:49 and
// sets at 20:45:12, Mercury 07:14:18 and 14:55:22; on 10 June 2025 Venus at 01:58:25 and
// 15:54:14, Mercury at 04:25:17 and 21:30:41, standard time, to be shown an hour later in
// summer time.
TEST_F(PlanetsPage, RiseAndSetAgainstTheReferenceInWinterAndSummerTime)
{
    f->Use24HourClock = true;
    struct Case {
        QDate date;
        const char *label;
        int riseSeconds, setSeconds;  // standard time
        int shownOffsetMinutes;       // the home place's summer time
    };
    for (const Case c :
         {Case{QDate(2025, 1, 15), "Label26", 35269, 74712, 0}, Case{QDate(2025, 1, 15), "Label15", 26058, 53722, 0},
          Case{QDate(2025, 6, 10), "Label26", 7105, 57254, 60},
          Case{QDate(2025, 6, 10), "Label15", 15917, 77441, 60}}) {
        pick(c.date, QTime(12, 0));
        const std::vector<int> shown = clockMinutes(caption(c.label));
        ASSERT_EQ(shown.size(), 2u) << caption(c.label).toStdString();
        EXPECT_NEAR(shown[0], c.riseSeconds / 60.0 + c.shownOffsetMinutes, 3) << c.label;
        EXPECT_NEAR(shown[1], c.setSeconds / 60.0 + c.shownOffsetMinutes, 3) << c.label;
    }
}

// astronomy-engine, Tromso (69.6492 N, 18.9553 E, zone +1): on 1 January 2025 Jupiter stays up
// all day and crosses the meridian at 21:44:19 standard time.
TEST_F(PlanetsPage, APlanetThatNeverSetsStillShowsItsTransit)
{
    f->Use24HourClock = true;
    f->Home.HomeLatitude = 69.6492;
    f->Home.HomeLongitude = -18.9553;
    f->Home.HomeTimeZone = 1;
    f->HomeDstMode = 2;
    pick(QDate(2025, 1, 1), QTime(12, 0));
    EXPECT_EQ(caption("Label36"), "NEVER SETS");
    EXPECT_EQ(caption("Label37"), "AzRise: -, AzSet: -");
    const QString transit = caption("Label38");
    ASSERT_TRUE(transit.startsWith(QLatin1String("Transit: "))) << transit.toStdString();
    const std::vector<int> shown = clockMinutes(transit.left(14));
    ASSERT_EQ(shown.size(), 1u) << transit.toStdString();
    EXPECT_NEAR(shown[0], 78259 / 60.0, 3) << transit.toStdString();
}

TEST_F(PlanetsPage, DaylightSavingFollowsTheHomePlaceOnThePickedDate)
{
    struct Case {
        QDate date;
        int hours;
    };
    // European summer time runs from the last Sunday of March to the last Sunday of October.
    for (const Case c : {Case{QDate(2025, 1, 15), 0}, Case{QDate(2025, 7, 1), 1}, Case{QDate(2025, 3, 29), 0},
                         Case{QDate(2025, 3, 31), 1}, Case{QDate(2025, 10, 27), 0}}) {
        f->DateTimePicker6->setDate(c.date);
        f->DateTimePicker7->setTime(QTime(12, 0));
        ASSERT_TRUE(f->GetBaseData2());
        EXPECT_EQ(astronomy::AstronomyObject.daylightSavingHours, c.hours) << c.date.toString().toStdString();
        EXPECT_EQ(astronomy::AstronomyObject.zone, 0);
        // West positive at home, east positive in the object.
        EXPECT_NEAR(double(astronomy::AstronomyObject.Longitude()), -f->Home.HomeLongitude, 1e-9);
        EXPECT_NEAR(double(astronomy::AstronomyObject.LocalCivilTime()), 0.5, 1e-9);
    }
}

TEST_F(PlanetsPage, TheHomeLineSwitchesBetweenPickingAndTheClock)
{
    f->Use24HourClock = false;
    ASSERT_TRUE(f->Button2->Visible());
    pick(QDate(2030, 5, 5), QTime(3, 0));
    // Clock mode: the pickers and "NOW" go, the page shows now.
    ui::userClick(f->Label11);
    EXPECT_FALSE(f->Button2->Visible());
    EXPECT_FALSE(f->DateTimePicker6->Visible());
    EXPECT_FALSE(f->DateTimePicker7->Visible());
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2025, 1, 15));
    EXPECT_EQ(caption("Label12"), "Wednesday, 15 January 2025 at 9:30 pm");
    // The tick keeps the page on the clock while the pickers are hidden.
    f.fake->clock->current = QDateTime(QDate(2025, 1, 16), QTime(0, 1, 0));
    f->PlanetsOnceAMinute(false);
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2025, 1, 16));
    EXPECT_EQ(caption("Label12"), "Thursday, 16 January 2025 at 12:01 am");
    // Picking mode again: only the controls come back.
    const QString heading = caption("Label12");
    ui::userClick(f->Label11);
    EXPECT_TRUE(f->Button2->Visible());
    EXPECT_TRUE(f->DateTimePicker6->Visible());
    EXPECT_EQ(caption("Label12"), heading);
    // While picking, a minute's tick leaves the picked moment, a full refresh does not.
    pick(QDate(2030, 5, 5), QTime(3, 0));
    f->PlanetsOnceAMinute(false);
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2030, 5, 5));
    f->PlanetsOnceAMinute(true);
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2025, 1, 16));
}

// The minute's refresh waits while another page is shown, and the page is up to date when it
// shows again; a full refresh asked meanwhile still takes a picked moment back to the clock.
TEST_F(PlanetsPage, TicksWhileAnotherPageShowsCatchUpWhenThePageShows)
{
    f->Use24HourClock = false;
    auto tickAt = [this](const QTime &t, bool full) {
        f.fake->clock->current = QDateTime(QDate(2025, 1, 16), t);
        f->PrevTickTime = f.fake->clock->current.addSecs(-1);
        f->NeedsFullRefresh = full;
        f->Timer1Timer(nullptr);
    };
    ui::userClick(f->Label11);  // clock mode
    ASSERT_FALSE(f->DateTimePicker6->Visible());
    ui::userSelectTab(f->PageControl1, pgCalendar);
    tickAt(QTime(0, 1, 0), false);
    ui::userSelectTab(f->PageControl1, pgPlanets);
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2025, 1, 16));
    EXPECT_EQ(caption("Label12"), "Thursday, 16 January 2025 at 12:01 am");

    ui::userClick(f->Label11);  // picking mode
    pick(QDate(2030, 5, 5), QTime(3, 0));
    ui::userSelectTab(f->PageControl1, pgCalendar);
    tickAt(QTime(0, 2, 0), true);
    tickAt(QTime(0, 3, 0), false);
    ui::userSelectTab(f->PageControl1, pgPlanets);
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2025, 1, 16));
}

TEST_F(PlanetsPage, NowReturnsToTheClock)
{
    f->Use24HourClock = true;
    pick(QDate(2030, 5, 5), QTime(3, 0));
    ui::userClick(f->Button2);
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2025, 1, 15));
    EXPECT_EQ(f->DateTimePicker7->Time().hour(), 21);
    EXPECT_EQ(f->DateTimePicker7->Time().minute(), 30);
    EXPECT_EQ(caption("Label12"), "Wednesday, 15 January 2025 at 21:30");
}

TEST_F(PlanetsPage, PicturesOpenTheirArticles)
{
    // The picture is shown at 342 pixels for its 384: a click is scaled back.
    const double k = f->PlanetsImg->Width() / 384.0;
    auto clickAt = [&](int x, int y) {
        ui::userMouseDown(f->PlanetsImg, ui::mbLeft, Qt::NoModifier, QPoint(int(x * k), int(y * k)));
    };
    clickAt(46, 48);
    clickAt(334, 332);
    clickAt(200, 200);  // between the columns: nothing
    ASSERT_EQ(f.fake->shell->opened.size(), 2);
    EXPECT_TRUE(f.fake->shell->opened[0].endsWith(QLatin1String("/wiki/Mercury_%28planet%29")));
    EXPECT_TRUE(f.fake->shell->opened[1].endsWith(QLatin1String("/wiki/Pluto")));
}

TEST_F(PlanetsPage, ShowingThePageSizesTheWindow)
{
    f->AutoCentre = false;
    f->move(40, 50);
    const QPoint before = f->pos();
    ui::userSelectTab(f->PageControl1, pgPlanets);
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgPlanets);
    EXPECT_EQ(f->ClientWidth(), 576);
    EXPECT_EQ(f->ClientHeight(), 454);
    EXPECT_EQ(f->pos(), before);
}

}  // namespace
