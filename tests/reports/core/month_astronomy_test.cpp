// What the month reports compute: the phases on the local clock, the Moon's illuminated
// percentage (against astronomy-engine 2.1.19, tests/data/astronomy/lunar_dx_moon_fraction_2025.csv),
// the Sun and Moon texts' clocks, and the planet lines (rise and set against astronomy-engine,
// tests/data/astronomy/planet_rise_set.csv).
#include "reports/core/month_astronomy.h"
#include "support/qt_app.h"
#include "support/qt_print.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <ostream>

using namespace reports;

namespace {

// Minutes after midnight of the "hh:mm" (24-hour) after a label in a planet line.
int MinutesAfter(const QString &line, const QString &label)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("(\\d\\d):(\\d\\d)")).match(line);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

}  // namespace

TEST(MonthPhasesOnTheClock, TwelveAndTwentyFourHourTimes)
{
    const std::vector<StandardPhase> phases{{2010, 6, 4, 3, 0, 20}, {2010, 6, 12, 0, 13, 5}};
    const MonthPhases twelve = MonthPhasesOnTheClock(phases, 6, 2010, 0, 0, 2, false);
    EXPECT_EQ(twelve[0].Time, "12:20 am");
    EXPECT_EQ(twelve[1].Time, "01:05 pm");
    EXPECT_EQ(twelve[1].Day, 12);
    EXPECT_EQ(twelve[1].Type, 0);
    const MonthPhases twentyFour = MonthPhasesOnTheClock(phases, 6, 2010, 0, 0, 2, true);
    EXPECT_EQ(twentyFour[0].Time, "00:20");
    EXPECT_EQ(twentyFour[1].Time, "13:05");
    EXPECT_EQ(twentyFour[2].Day, 0);  // unfilled slots match no day
}

// A phase late in the evening that the summer hour pushes past midnight used to be printed
// under its standard-time day with the first hour of the next.
TEST(MonthPhasesOnTheClock, ASummerHourPastMidnightDatesThePhaseByTheClock)
{
    // European summer time 2010: 28 March (day 87) to 31 October (day 304).
    const std::vector<StandardPhase> phases{
        {2010, 5, 31, 3, 23, 30},  // the month before: 00:30 on 1 June by the clock
        {2010, 6, 14, 0, 23, 40},  // 00:40 on the 15th
        {2010, 6, 20, 1, 10, 0},   // 11:00 on the 20th
        {2010, 6, 30, 2, 23, 50},  // 00:50 on 1 July: not June's
    };
    const MonthPhases shown = MonthPhasesOnTheClock(phases, 6, 2010, 87, 304, 0, true);
    EXPECT_EQ(shown[0].Day, 1);
    EXPECT_EQ(shown[0].Type, 3);
    EXPECT_EQ(shown[0].Time, "00:30");
    EXPECT_EQ(shown[1].Day, 15);
    EXPECT_EQ(shown[1].Time, "00:40");
    EXPECT_EQ(PhaseOnDay(shown, 14), nullptr);
    EXPECT_EQ(shown[2].Day, 20);
    EXPECT_EQ(shown[2].Time, "11:00");
    EXPECT_EQ(shown[3].Day, 0);
    // Outside the summer window nothing moves.
    const MonthPhases winter = MonthPhasesOnTheClock({{2010, 12, 14, 0, 23, 40}}, 12, 2010, 87, 304, 0, false);
    EXPECT_EQ(winter[0].Day, 14);
    EXPECT_EQ(winter[0].Time, "11:40 pm");
}

TEST(IlluminatedPercent, RoundedHalfToEvenInThreePlaces)
{
    struct Case {
        double fraction;
        const char *text;
    };
    for (const Case c : {Case{0.125, " 12%"}, Case{0.135, " 14%"}, Case{0.0, "  0%"}, Case{0.45, " 45%"},
                         Case{1.0, "100%"}, Case{0.004, "  0%"}, Case{0.995, "100%"}})
        EXPECT_EQ(IlluminatedPercentText(c.fraction), c.text) << c.fraction;
}

TEST(SunMoonDayLine, PercentageAtTheLocalMidnightAgainstAstronomyEngine)
{
    testsupport::ensureQtApp();
    struct Case {
        double zone;
        int day, month, year;
        const char *percent;  // the reference fraction at that local midnight, as a percentage
    };
    // Rows of lunar_dx_moon_fraction_2025.csv that fall on a local midnight of the zone.
    for (const Case c : {Case{0, 4, 2, 2025, " 35%"},      // 2460710.5, 0.350724
                         Case{8, 7, 1, 2025, " 46%"},      // 2460682.166667, 0.463578
                         Case{11, 22, 1, 2025, " 53%"},    // 2460697.041667, 0.530862
                         Case{-6, 5, 1, 2025, " 31%"}}) {  // 2460680.75, 0.307804
        astronomy::ObserverPlace place;
        place.Latitude = 51.5;
        place.TimeZone = c.zone;
        place.DstMode = 2;
        std::int32_t flag = 0;
        EXPECT_EQ(SunMoonDayLine(place, flag, true, c.day, c.month, c.year).percent, c.percent) << c.zone;
    }
}

TEST(SunMoonDayLine, TheSunOnTheChosenClockTheMoonAlwaysOnTwentyFourHours)
{
    testsupport::ensureQtApp();
    astronomy::ObserverPlace london;
    london.Latitude = 51.5074;
    london.Longitude = 0.1278;
    london.DstMode = 2;
    std::int32_t flag = 0;
    const AstroDayLine line = SunMoonDayLine(london, flag, false, 15, 1, 2025);
    // Sunrise 07:59:14, transit 12:10:00, sunset 16:21:11 (astronomy-engine,
    // lunar_dx_rise_set_2025.csv, London, day 15).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d?\\d:\\d\\d am  \\d\\d:\\d\\d pm  \\d:\\d\\d pm$"))
                    .match(line.sun)
                    .hasMatch())
        << line.sun.toStdString();
    EXPECT_TRUE(line.sun.startsWith(QLatin1String("7:58 am")) || line.sun.startsWith(QLatin1String("7:59 am")) ||
                line.sun.startsWith(QLatin1String("8:00 am")))
        << line.sun.toStdString();
    // The transit has its leading "0" only for the hours 0 to 9 and 13 to 21.
    EXPECT_TRUE(line.sun.endsWith(QLatin1String(" 4:20 pm")) || line.sun.endsWith(QLatin1String(" 4:21 pm")) ||
                line.sun.endsWith(QLatin1String(" 4:22 pm")))
        << line.sun.toStdString();
    EXPECT_FALSE(line.moon.contains(QLatin1String("am")) || line.moon.contains(QLatin1String("pm")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("R: \\d\\d:\\d\\d")).match(line.moon).hasMatch())
        << line.moon.toStdString();
}

TEST(PlanetLine, AzimuthsAndClockTimes)
{
    struct Az {
        double degrees;
        const char *text;
    };
    for (const Az a : {Az{5.4, "05"}, Az{95, "095"}, Az{250, "250"}, Az{94.5, "094"}, Az{95.5, "096"}, Az{99.6, "100"}})
        EXPECT_EQ(AzimuthText(a.degrees), a.text) << a.degrees;
    const double t1340 = (13 * 60 + 40) / 1440.0, t0020 = 20 / 1440.0;
    EXPECT_EQ(PlanetClockText(t1340, false), "01:40 pm");
    EXPECT_EQ(PlanetClockText(t1340, true), "13:40");
    EXPECT_EQ(PlanetClockText(t0020, false), "12:20 am");
    EXPECT_EQ(PlanetClockText(0.5, false), "12:00 pm");
    EXPECT_EQ(PlanetClockText(t1340 + 59.0 / 86400, true), "13:40");  // seconds are dropped
}

TEST(PlanetLine, ThePlanetListMapsByName)
{
    EXPECT_EQ(PlanetNumberOfName(QStringLiteral("Mercury")), 0);
    EXPECT_EQ(PlanetNumberOfName(QStringLiteral("Uranus")), 5);
    EXPECT_EQ(PlanetNumberOfName(QStringLiteral("Saturn")), 4);
    EXPECT_EQ(PlanetNumberOfName(QStringLiteral(" pluto ")), 7);
    EXPECT_FALSE(PlanetNumberOfName(QStringLiteral("Vulcan")));
    EXPECT_FALSE(PlanetNumberOfName(QString()));
}

TEST(PlanetLine, SaturnAndUranusRiseAndSetAsAstronomyEngineHasThem)
{
    testsupport::ensureQtApp();
    PlanetSite london;
    london.latitude = 51.5074;
    london.longitudeWest = 0.1278;
    london.zone = 0;
    london.dstHours = [](int, int, int, int) { return 0; };
    struct Case {
        int planet;
        int rise, set;  // seconds after local midnight, 15 January 2025
    };
    for (const Case c : {Case{4, 36276, 75306}, Case{5, 43254, 12499}}) {
        const QString line = PlanetDayText(london, c.planet, 15, 1, 2025, true);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ \\d\\d\\d?\u00B0  R: \\d\\d:\\d\\d T: \\d\\d:\\d\\d Alt: \\[.+"
                                                      "\u00B0 \\d\\d\u00B4 \\] S: \\d\\d:\\d\\d  \\d\\d\\d?\u00B0$"))
                        .match(line)
                        .hasMatch())
            << line.toStdString();
        EXPECT_NEAR(MinutesAfter(line, QStringLiteral("R: ")), c.rise / 60, 2) << line.toStdString();
        EXPECT_NEAR(MinutesAfter(line, QStringLiteral("S: ")), c.set / 60, 2) << line.toStdString();
    }
}
