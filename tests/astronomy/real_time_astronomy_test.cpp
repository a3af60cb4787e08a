// The tick's real-time astronomy on a main window over the fake platform, the tick driven by
// hand at set moments. Reference instants and positions come from NASA's eclipse catalogue and
// from the independent ephemeris (astronomy-engine 2.1.19 through tools/astronomy_reference).
#include "support/fixture_files.h"
#include "support/form_fixture.h"

#include "app/startup_pictures.h"
#include "calendar/core/microca3.h"
#include "calendar/core/sun_line.h"
#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/timer.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <ostream>

namespace {

QDateTime when(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

class RealTimeAstronomy : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        calendar::JulianMode = 0;
        f->Timer1->setEnabled(false);
        // The Moon picture's four bitmaps, as the start-up loads them.
        f->Pictures = std::make_shared<StartupPictures>();
        for (int i = 0; i < 4; ++i) {
            QImage plain(103, 103, QImage::Format_RGB888);
            plain.fill(i == 0 ? Qt::black : Qt::white);
            f->Pictures->MoonPageBitmaps[std::size_t(i)] = plain;
        }
        home(0.0, 0.0, 0.0);
        // What the start-up leaves for the tick: the chosen event scheme and the previous tick.
        f->EventSchemeFile = f->AppPath(f->SchemeFileName(1));
        f->PrevTickTime = f.fake->clock->now();
    }
    // The home place: latitude, longitude (west positive), zone; no daylight saving.
    void home(double latitude, double longitude, double zone)
    {
        f->Home.HomeLatitude = latitude;
        f->Home.HomeLongitude = longitude;
        f->Home.HomeTimeZone = zone;
        f->HomeDstMode = 2;
    }
    // A pass of the tick at a moment, the calendar on that day unless moved.
    // The previous pass a second before, so no pass is a clock jump or a change of day (which
    // would take the calendar back to today).
    void tickAt(const QDateTime &now, bool fullRefresh = false)
    {
        f.fake->clock->current = now;
        f->PrevTickTime = now.addSecs(-1);
        if (f->DateTimePicker1)
            f->DateTimePicker1->setDate(calendarDate.isValid() ? calendarDate : now.date());
        f->NeedsFullRefresh = fullRefresh;
        f->Timer1Timer(f->Timer1);
    }
    QDate calendarDate;
};

TEST_F(RealTimeAstronomy, MoonPictureIsDrawnOnSecondZeroOfEveryFifthMinuteOnly)
{
    tickAt(when(2025, 9, 10, 10, 3, 59));
    const struct {
        QDateTime at;
        bool refresh;
        bool drawn;
    } passes[] = {
        {when(2025, 9, 10, 10, 4, 0), false, false}, {when(2025, 9, 10, 10, 4, 59), false, false},
        {when(2025, 9, 10, 10, 5, 0), false, true},  {when(2025, 9, 10, 10, 5, 1), false, false},
        {when(2025, 9, 10, 10, 6, 0), false, false}, {when(2025, 9, 10, 10, 6, 17), true, true},
        {when(2025, 9, 10, 10, 10, 0), false, true},
    };
    for (const auto &p : passes) {
        f->Image1->setPicture(QImage());
        tickAt(p.at, p.refresh);
        EXPECT_EQ(!f->Image1->Picture().isNull(), p.drawn) << p.at.toString().toStdString();
    }
}

TEST_F(RealTimeAstronomy, LunarEclipseTonightReadsTodayAndTomorrowOneDay)
{
    // NASA: total lunar eclipse on 21 January 2000 at 04:44 UT, which is 23:44 on the 20th in
    // New York (zone -5, standard time in January).
    home(40.71, 74.01, -5.0);
    f->Use24HourClock = true;
    f->PageControl1->setActivePageIndex(pgAstronomy);  // the page that shows the eclipses
    const struct {
        QDateTime at;
        const char *ending;
    } cases[] = {
        {when(2000, 1, 20, 21, 0), " (Today)"},
        {when(2000, 1, 19, 21, 0), " (1 day)"},
        {when(2000, 1, 1, 9, 0), " (19 days)"},  // in the first weeks of the year
    };
    for (const auto &c : cases) {
        tickAt(c.at, true);
        const QString text = f->LunarEclipseLabel->Caption();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Total Lunar Eclipse: "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" at 23:4"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1String(c.ending))) << text.toStdString();
    }
}

TEST_F(RealTimeAstronomy, PerigeeIsShownOnTheHomeClock)
{
    // Perigees from the ephemeris (TT; delta T about 69 s): the label's time is the instant on
    // the home clock within half an hour, at zones either side of Greenwich.
    const auto rows = testsupport::FixtureRows("astronomy/moon_apsides_2000_2030.csv");
    const struct {
        double zone;
        QDate from;
    } cases[] = {{10.0, QDate(2025, 9, 1)}, {-8.0, QDate(2026, 2, 1)}, {0.0, QDate(2024, 7, 1)}};
    f->PageControl1->setActivePageIndex(pgAstronomy);  // the page that shows the apsides
    f->Use24HourClock = true;
    for (const auto &c : cases) {
        home(0.0, 0.0, c.zone);
        QDateTime expected;
        for (const auto &r : rows) {
            QDateTime tt = QDateTime::fromString(QString::fromStdString(r[2]), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (r[0] == "0" && tt.date() > c.from) {
                expected = tt.addSecs(qint64(-69 + c.zone * 3600));
                break;
            }
        }
        const QDateTime now(c.from, QTime(12, 0));
        tickAt(now, true);
        const QString text = f->AstroLabel528->Caption();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Next Perigee: \\S+, (\\d+) (\\S+) (\\d{4}) at (\\d\\d):(\\d\\d), "
                                              "Distance: "))
                .match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        const QDateTime shown(QDate(m.captured(3).toInt(), expected.date().month(), m.captured(1).toInt()),
                              QTime(m.captured(4).toInt(), m.captured(5).toInt()));
        EXPECT_LE(std::abs(shown.secsTo(expected)), 30 * 60)
            << text.toStdString() << " expected " << expected.toString().toStdString();
    }
}

// The apsis searches wait while another page is shown; the Astronomy page has them when it shows.
TEST_F(RealTimeAstronomy, ApsidesMissedOnAnotherPageAreThereWhenTheAstronomyPageShows)
{
    home(51.48, 0.0, 0.0);
    f->Use24HourClock = true;
    tickAt(when(2025, 9, 10, 10, 0), true);
    tickAt(when(2025, 9, 10, 10, 1));
    f->PageControl1->setActivePageIndex(pgAstronomy);
    // USNO: perihelion 2026 January 3 at 17:15 UT, aphelion 2026 July 6 at 17:31 UT.
    const struct {
        ui::TLabel *label;
        const char *pattern;
    } cases[] = {{f->AstroLabel642, "^Next Perihelion: \\S+, 3 \\S+ 2026 at 17:1"},
                 {f->AstroLabel643, "^Next Aphelion: \\S+, 6 \\S+ 2026 at 17:3"},
                 {f->AstroLabel528, "^Next Perigee: "},
                 {f->AstroLabel641, "^Next Apogee: "}};
    for (const auto &c : cases) {
        ASSERT_TRUE(c.label);
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.pattern)).match(c.label->Caption()).hasMatch())
            << c.label->Caption().toStdString();
    }
}

// The phases, the Moon's age and the eclipses wait while another page shows; their pages have
// the latest minute's lines when they show, and the Calendar page's sun line asks for the phase
// line itself. Greenwich, zone 0, no summer time; USNO: full moon 7 September 2025 at 18:09 UT,
// last quarter 14 September (a Sunday) at 10:33 UT, new moon 23 August at 06:06 UT; NASA: a
// partial solar eclipse on 21 September 2025 and a total lunar eclipse on 3 March 2026.
TEST_F(RealTimeAstronomy, PhasesAndEclipsesTickedOnAnotherPageAreThereWhenTheirPageShows)
{
    home(51.48, 0.0, 0.0);
    f->Use24HourClock = true;
    ui::userSelectTab(f->PageControl1, pgCalendar);
    tickAt(when(2025, 9, 10, 10, 0), true);
    tickAt(when(2025, 9, 12, 10, 0));
    const QRegularExpression nextPhase(QStringLiteral("^Next Phase - Last Quarter:  Sun,  14  Sep  at  10:3[2-4]$"));
    ui::userMouseDown(f->Label487, ui::mbLeft);
    EXPECT_TRUE(nextPhase.match(f->Label3->Caption()).hasMatch()) << f->Label3->Caption().toStdString();

    tickAt(when(2025, 9, 12, 10, 1));
    ui::userSelectTab(f->PageControl1, pgMoonPhases);
    EXPECT_TRUE(nextPhase.match(f->RXMoonLabel198->Caption()).hasMatch()) << f->RXMoonLabel198->Caption().toStdString();

    ui::userSelectTab(f->PageControl1, pgCalendar);
    tickAt(when(2025, 9, 12, 10, 2));
    ui::userSelectTab(f->PageControl1, pgAstronomy);
    EXPECT_TRUE(nextPhase.match(f->RxAstroLabel22->Caption()).hasMatch()) << f->RxAstroLabel22->Caption().toStdString();
    EXPECT_EQ(f->AstroLabel17->Caption(), QStringLiteral("Current Phase: Full Moon"));
    // 12 September 10:02 is 20 days, 3 hours and 56 minutes after the new moon.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Age of Moon: 20 days 3 hours 5[5-7] mins"))
                    .match(f->AstroLabel644->Caption())
                    .hasMatch())
        << f->AstroLabel644->Caption().toStdString();
    const QString solar = f->SolarEclipseLabel->Caption(), lunar = f->LunarEclipseLabel->Caption();
    EXPECT_TRUE(solar.startsWith(QStringLiteral("Partial Solar Eclipse: "))) << solar.toStdString();
    EXPECT_TRUE(solar.endsWith(QStringLiteral(" (9 days)"))) << solar.toStdString();
    EXPECT_TRUE(lunar.startsWith(QStringLiteral("Total Lunar Eclipse: "))) << lunar.toStdString();
    EXPECT_TRUE(lunar.endsWith(QStringLiteral(" (172 days)"))) << lunar.toStdString();
}

TEST_F(RealTimeAstronomy, WaxingIsJudgedInUniversalTime)
{
    // Full moon 7 September 2025 18:09 UT. At 13:00 UT the Moon still waxes; Auckland's clock
    // (zone +12) then reads 01:00 on the 8th, half a day after 13:00 UT of the 7th.
    home(-36.85, -174.76, 12.0);
    tickAt(when(2025, 9, 8, 1, 0), true);
    EXPECT_TRUE(f->MoonWaxing);
    // Three hours after the full moon it wanes.
    tickAt(when(2025, 9, 8, 9, 9), true);
    EXPECT_FALSE(f->MoonWaxing);
}

TEST_F(RealTimeAstronomy, RightAscensionAndDeclinationBoxShowsTheLibrarysValues)
{
    const auto rows = testsupport::FixtureRows("astronomy/sky_now_references.csv");
    ASSERT_EQ(rows.size(), 4u);
    // "Moon RA:  10h 55.60m, Moon Dec:   6° 18.05'"
    const QRegularExpression pattern(QStringLiteral("Sun RA: +(\\d+)h ([\\d.]+)m, Sun Dec: +(-?\\d+)° ([\\d.]+)'\\n\\n"
                                                    "Moon RA: +(\\d+)h ([\\d.]+)m, Moon Dec: +(-?\\d+)° ([\\d.]+)'$"));
    for (const auto &r : rows) {
        f.fake->clock->current =
            QDateTime::fromString(QString::fromStdString(r[0]), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        f->CalculateSunMoonRaDec();
        ASSERT_FALSE(f.fake->dialogs->shown.isEmpty());
        const QString text = f.fake->dialogs->shown.last().text;
        const QRegularExpressionMatch m = pattern.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        auto hours = [&](int i) { return m.captured(i).toDouble() + m.captured(i + 1).toDouble() / 60.0; };
        auto degrees = [&](int i) {
            const double whole = m.captured(i).toDouble();
            const double minutes = m.captured(i + 1).toDouble() / 60.0;
            return m.captured(i).startsWith(QLatin1Char('-')) ? whole - minutes : whole + minutes;
        };
        // A minute of right ascension and three minutes of arc.
        EXPECT_NEAR(hours(1), std::stod(r[1]), 1.0 / 60.0) << text.toStdString();
        EXPECT_NEAR(degrees(3), std::stod(r[2]), 0.05) << text.toStdString();
        EXPECT_NEAR(hours(5), std::stod(r[3]), 1.0 / 60.0) << text.toStdString();
        EXPECT_NEAR(degrees(7), std::stod(r[4]), 0.05) << text.toStdString();
    }
}

TEST_F(RealTimeAstronomy, CalendarOnAnotherDayKeepsItsSunAndMoonLines)
{
    f->CountdownSolarEvent = true;
    calendarDate = QDate(2025, 9, 3);
    f->BuildPage(pgMiniView);  // the moon line's page, made when first shown
    f->Label487->setCaption(QStringLiteral("sun line of the 3rd"));
    f->Label446->setCaption(QStringLiteral("moon line of the 3rd"));
    tickAt(when(2025, 9, 10, 10, 0), true);
    EXPECT_EQ(f->Label487->Caption(), QStringLiteral("sun line of the 3rd"));
    EXPECT_EQ(f->Label446->Caption(), QStringLiteral("moon line of the 3rd"));
    // On today they follow the clock.
    calendarDate = QDate();
    tickAt(when(2025, 9, 10, 10, 1), false);
    EXPECT_TRUE(f->Label487->Caption().startsWith(QStringLiteral("The sun "))) << f->Label487->Caption().toStdString();
    EXPECT_TRUE(f->Label446->Caption().startsWith(QStringLiteral("Az: "))) << f->Label446->Caption().toStdString();
}

TEST(SunCountdown, FiftyNinePointSixMinutesReadOneHourNoMinutes)
{
    const double now = 10.0 / 24.0;
    const QString line =
        calendar::SunCountdownLine(now, now - 0.1, now + 59.6 / 1440.0, now + 0.2, QStringLiteral("06:00"),
                                   QStringLiteral("11:00"), QStringLiteral("18:00"));
    EXPECT_EQ(line, QStringLiteral("The sun is at Transit in 1 hr 0 mins time (11:00)"));
}

TEST_F(RealTimeAstronomy, AFullRefreshFillsTheAstronomyPage)
{
    f->PageControl1->setActivePageIndex(pgAstronomy);
    home(51.48, 0.0, 0.0);
    tickAt(when(2025, 9, 10, 10, 0), true);
    for (const char *name :
         {"AstroLabel4",   "AstroLabel5",    "AstroLabel6",   "AstroLabel7",       "AstroLabel8",      "AstroLabel9",
          "AstroLabel10",  "AstroLabel11",   "AstroLabel12",  "AstroLabel13",      "AstroLabel16",     "AstroLabel17",
          "AstroLabel18",  "RxAstroLabel22", "AstroLabel23",  "AstroLabel528",     "AstroLabel565",    "AstroLabel641",
          "AstroLabel642", "AstroLabel643",  "AstroLabel644", "SolarEclipseLabel", "LunarEclipseLabel"}) {
        auto *l = f->findChild<ui::TLabel *>(QLatin1String(name));
        ASSERT_TRUE(l) << name;
        EXPECT_FALSE(l->Caption().isEmpty()) << name;
    }
    // London, 10 September 2025 (no summer time in this home): the next solar eclipse is the
    // partial one of 21 September 2025 (NASA), 11 days ahead.
    EXPECT_TRUE(f->SolarEclipseLabel->Caption().startsWith(QStringLiteral("Partial Solar Eclipse: ")));
    EXPECT_TRUE(f->SolarEclipseLabel->Caption().endsWith(QStringLiteral(" (11 days)")));
    EXPECT_TRUE(f->AstroLabel11->Caption().startsWith(QStringLiteral("Twilight Start: ")));
}

// The page is built when first shown: what a full refresh wrote while another page showed (the
// lines no later minute writes again) is there when it is.
TEST_F(RealTimeAstronomy, AFullRefreshOnAnotherPageIsOnTheAstronomyPageWhenItIsFirstShown)
{
    ui::userSelectTab(f->PageControl1, pgCalendar);
    ASSERT_FALSE(f->PageBuilt(pgAstronomy));
    home(51.48, 0.0, 0.0);
    tickAt(when(2025, 9, 10, 10, 0), true);
    tickAt(when(2025, 9, 10, 10, 0, 30));
    ui::userSelectTab(f->PageControl1, pgAstronomy);
    for (ui::TLabel *l : std::initializer_list<ui::TLabel *>{
             f->AstroLabel4, f->AstroLabel5, f->AstroLabel6, f->AstroLabel7, f->AstroLabel8, f->AstroLabel9,
             f->AstroLabel10, f->AstroLabel11, f->AstroLabel12, f->AstroLabel13, f->AstroLabel16, f->AstroLabel18,
             f->AstroLabel20, f->AstroLabel23, f->AstroLabel565}) {
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->Caption().isEmpty()) << l->objectName().toStdString();
    }
    EXPECT_TRUE(f->AstroLabel11->Caption().startsWith(QStringLiteral("Twilight Start: ")));
    // 10 September 2025 is day 253 of the year, 112 days before its end.
    EXPECT_TRUE(f->AstroLabel20->Caption().contains(QStringLiteral("Days Gone: 253, Days Left: 112")))
        << f->AstroLabel20->Caption().toStdString();
    EXPECT_TRUE(f->SolarEclipseLabel->Caption().endsWith(QStringLiteral(" (11 days)")));
}

TEST_F(RealTimeAstronomy, StatusLineClickSwitchesTheRealTimeLine)
{
    home(51.48, 0.0, 0.0);
    f->HomeLineText = QStringLiteral("home line");
    f->RealTimeAstronomy = false;
    tickAt(when(2025, 9, 10, 10, 0), true);
    EXPECT_EQ(f->Label492->Caption(), QStringLiteral("home line"));
    ui::userMouseDown(f->Label492, ui::mbLeft);
    EXPECT_TRUE(f->RealTimeAstronomy);
    if (f->CheckBox20) {
        EXPECT_TRUE(f->CheckBox20->Checked());
    }
    // Every second now: the Julian date and both distances.
    tickAt(when(2025, 9, 10, 10, 0, 7));
    EXPECT_TRUE(f->Label492->Caption().startsWith(QStringLiteral("JD: 2460928.9167")))
        << f->Label492->Caption().toStdString();
    EXPECT_TRUE(f->Label492->Caption().contains(QStringLiteral(", Sun: ")));
    EXPECT_TRUE(f->Label492->Caption().contains(QStringLiteral(", Moon: ")));
    ui::userMouseDown(f->Label492, ui::mbLeft);
    EXPECT_FALSE(f->RealTimeAstronomy);
    tickAt(when(2025, 9, 10, 10, 1, 0));
    EXPECT_EQ(f->Label492->Caption(), QStringLiteral("home line"));
}

}  // namespace

// The Calendar page's sun line in a polar summer and winter: the whole sentence, and room for it
// in its label (it read "Sun always up" before).
TEST_F(RealTimeAstronomy, PolarSunLineOfTheCalendarPageIsWholeAndFits)
{
    home(78.2, -15.6, 1.0);  // Longyearbyen
    const struct {
        QDateTime at;
        const char *text;
    } cases[] = {
        {when(2009, 6, 21, 12, 0), "The Sun is constantly above the horizon!"},
        {when(2009, 12, 21, 12, 0), "The Sun is constantly below the horizon!"},
    };
    for (const auto &c : cases) {
        tickAt(c.at, true);
        ui::TLabel *line = f->Label493;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Caption(), QLatin1String(c.text));
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->Caption()), line->width()) << c.text;
        // Clear of the home line, not over it.
        EXPECT_FALSE(f->Label492->geometry().intersects(line->geometry()));
    }
}

// The Calendar page's sun line is the Astronomy page's: rise, transit with the day's length, and
// set, whole in its label beside the other lines of its panel. London on 16 December 2025
// (timeanddate.com): sunrise 08:01, solar noon 11:56, sunset 15:51, day length 7 h 50 min.
TEST_F(RealTimeAstronomy, CalendarSunLineShowsRiseTransitDayLengthAndSetWhole)
{
    home(51.5074, 0.1278, 0.0);
    const struct {
        bool clock24;
        const char *pattern;
    } cases[] = {
        {false, "^Sunrise: (\\d{1,2}):(\\d\\d) am, Transit: (\\d{1,2}):(\\d\\d) am \\(Day Length: (\\d{1,2})h "
                "(\\d\\d)m\\), Sunset: (\\d{1,2}):(\\d\\d) pm$"},
        {true, "^Sunrise: (\\d\\d):(\\d\\d), Transit: (\\d\\d):(\\d\\d) \\(Day Length: (\\d{1,2})h (\\d\\d)m\\), "
               "Sunset: (\\d\\d):(\\d\\d)$"},
    };
    for (const auto &c : cases) {
        f->Use24HourClock = c.clock24;
        tickAt(when(2025, 12, 16, 12, 0), true);
        ui::TLabel *line = f->Label493;
        ASSERT_NE(line, nullptr);
        const QRegularExpressionMatch m = QRegularExpression(QLatin1String(c.pattern)).match(line->Caption());
        ASSERT_TRUE(m.hasMatch()) << line->Caption().toStdString();
        auto clock = [&m](int at) { return m.captured(at).toInt() * 60 + m.captured(at + 1).toInt(); };
        const QString shown = line->Caption();
        EXPECT_NEAR(clock(1), 8 * 60 + 1, 2) << shown.toStdString();
        EXPECT_NEAR(clock(3), 11 * 60 + 56, 1) << shown.toStdString();
        EXPECT_NEAR(clock(5), 7 * 60 + 50, 2) << shown.toStdString();
        EXPECT_NEAR(clock(7) + (c.clock24 ? 0 : 12 * 60), 15 * 60 + 51, 2) << shown.toStdString();
        // Whole, and clear of the panel's other lines.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->Caption()), line->contentsRect().width());
        for (ui::TLabel *other : {f->Label489, f->Label490, f->Label492})
            EXPECT_FALSE(other->geometry().intersects(line->geometry())) << other->objectName().toStdString();
    }
}
