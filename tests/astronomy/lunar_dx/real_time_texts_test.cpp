// The real-time astronomy labels' searches and texts. Apsides are checked against the
// independent ephemeris (astronomy-engine 2.1.19 through tools/astronomy_reference), eclipses
// against NASA's catalogues (tests/data/astronomy), for runs of dates over several years, at
// places east and west, north and south, with and without summer time.
#include "astronomy/lunar_dx/real_time_texts.h"

#include "astronomy/core/delta_t.h"
#include "astronomy/core/moon_chi.h"
#include "support/fixture_files.h"
#include "support/qt_print.h"
#include "worldtime/core/dst_rules.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace astronomy;

// Day counts run in days, so a tolerance of 5 * kMinute means five minutes.
constexpr double kMinute = 1.0 / 1440.0;

// Days since 30 December 1899 with the time of day as the fraction: 1 January 2000 at 06:00 gives
// 36526.25. The expected values and the library's results are compared in this one scale, so the
// base date must stay the one the library counts from.
double countOf(const std::string &date, const std::string &time)
{
    // The length of the time picks the format: "04:44" has five characters and is read without
    // seconds, "17:15:00" with them.
    const QDateTime t = QDateTime::fromString(QString::fromStdString(date + " " + time),
                                              time.size() > 5 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                              : QStringLiteral("yyyy-MM-dd HH:mm"));
    // Built from the calendar date and the time of day rather than from a difference of instants,
    // so the machine's own offset from universal time is not added in.
    return QDate(1899, 12, 30).daysTo(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

// Takes "yyyy-MM-dd HH:mm:ss" in one string: characters 0 to 9 are the date, the separator at 10
// is skipped, and the time starts at 11. A string of fewer than 11 characters makes substr throw.
double countOf(const std::string &dateTime) { return countOf(dateTime.substr(0, 10), dateTime.substr(11)); }

// Delta T in days, ready to be subtracted from a dynamical-time count to give universal time.
double deltaT(double count) { return DeltaTSeconds(count) / 86400.0; }

// ---- Apsides ------------------------------------------------------------------------------------

struct ReferenceApsis {
    int kind;   // 0 nearest, 1 farthest
    double ut;  // day count, universal time
};

// The second column is used as universal time just as it stands, unlike the Moon's table below.
// Rows have to be in order of time, because the search takes the first match.
std::vector<ReferenceApsis> earthApsides()
{
    std::vector<ReferenceApsis> out;
    for (const auto &r : testsupport::FixtureRows("astronomy/earth_apsides_2000_2030.csv"))
        out.push_back({std::stoi(r[0]), countOf(r[1])});
    return out;
}

std::vector<ReferenceApsis> moonApsides()
{
    std::vector<ReferenceApsis> out;
    for (const auto &r : testsupport::FixtureRows("astronomy/moon_apsides_2000_2030.csv")) {
        // The Moon's instants are read from the third column in terrestrial time. Delta T is
        // looked up at that instant instead of at the universal time still being sought; the two
        // lie only about a minute apart, over which Delta T hardly changes.
        const double tt = countOf(r[2]);
        out.push_back({std::stoi(r[0]), tt - deltaT(tt)});
    }
    return out;
}

// From a run of moments, the next passage of each kind is the reference's first one after it.
void expectNextApsides(const std::vector<ReferenceApsis> &ref, Apsis nearest, Apsis farthest, double stepDays,
                       double toleranceMinutes)
{
    // The loop bound below reads ref.back(), so an empty table has to stop here.
    ASSERT_GT(ref.size(), 40u);
    double worst = 0.0;
    // Stopping 200 days before the last entry keeps a passage of both kinds ahead of every start.
    // The Earth's perihelion and aphelion are about half a year apart, so the last one of the
    // other kind lies some 183 days before the end of the table.
    for (double now = countOf("2000-01-01 06:00:00"); now < ref.back().ut - 200.0; now += stepDays) {
        for (const Apsis kind : {nearest, farthest}) {
            // The caller passes its pair as nearest and farthest, which become the table's 0 and
            // 1; the same loop thus serves both the Earth and the Moon.
            const int wanted = kind == nearest ? 0 : 1;
            double expected = 0.0;
            // The first later entry is the next passage only because the table ascends in time. A
            // passage at exactly the starting moment does not count as next.
            for (const ReferenceApsis &a : ref)
                if (a.kind == wanted && a.ut > now) {
                    expected = a.ut;
                    break;
                }
            const double found = NextApsisUT(kind, now);
            // The largest error, in minutes, is kept for the test report, so a drift can be seen
            // while it is still inside the tolerance.
            worst = std::max(worst, std::abs(found - expected) / kMinute);
            EXPECT_NEAR(found, expected, toleranceMinutes * kMinute)
                << "from " << QDate(1899, 12, 30).addDays(qint64(now)).toString().toStdString() << " kind "
                << int(kind);
        }
    }
    ::testing::Test::RecordProperty("worst_minutes", std::to_string(worst));
}

TEST(NextApsis, PerihelionAndAphelionFollowTheEphemerisYearByYear)
{
    // The ephemeris' own Earth is good to about an hour and a half at these flat extremes (its
    // planets are truncated series); over every year it tells a passage skipped or taken twice.
    expectNextApsides(earthApsides(), Apsis::Perihelion, Apsis::Aphelion, 23.3, 120.0);
}

TEST(NextApsis, PerihelionAndAphelionWithinAnHourOfJplHorizons)
{
    // Instants computed from JPL Horizons (earth_apsides_jpl.csv): the shown passage is the
    // next one after a moment ten days before, within a quarter of an hour.
    for (const auto &r : testsupport::FixtureRows("astronomy/earth_apsides_jpl.csv")) {
        const double expected = countOf(r[1]);
        const Apsis kind = r[0] == "0" ? Apsis::Perihelion : Apsis::Aphelion;
        // The same passage is asked for from ten days and from half a day before. The nearer start
        // catches a search that jumps to the following year when the passage is close.
        EXPECT_NEAR(NextApsisUT(kind, expected - 10.0), expected, 15 * kMinute) << r[1];
        EXPECT_NEAR(NextApsisUT(kind, expected - 0.5), expected, 15 * kMinute) << r[1];
    }
}

TEST(NextApsis, PerigeeAndApogeeWithinHalfAnHourOfTheEphemeris)
{
    // Perigees follow each other at about 27.5 days, so a step of 11.7 days asks for a passage
    // more than once, from different distances. The fraction also shifts the hour of each start.
    expectNextApsides(moonApsides(), Apsis::Perigee, Apsis::Apogee, 11.7, 30.0);
}

TEST(NextApsis, TextsNameTheKindDateAndDistance)
{
    // 3 January 2026 17:15 on the clock.
    const double at = countOf("2026-01-03 17:15:00");
    // The date is formatted through the system locale on both sides, so the test does not depend
    // on the language of the machine.
    EXPECT_EQ(ApsisText(Apsis::Perihelion, at, true, QStringLiteral("91,403,000 miles")),
              QStringLiteral("Next Perihelion: ") + QLocale::system().toString(QDate(2026, 1, 3), "ddd, d MMMM yyyy") +
                  QStringLiteral(" at 17:15, Distance: 91,403,000 miles"));
    // On the 12-hour clock 17:15 loses its leading zero and becomes 5:15 pm. An empty distance
    // still leaves the "Distance: " label in place.
    EXPECT_TRUE(ApsisText(Apsis::Apogee, at, false, QString()).contains(QStringLiteral(" at 5:15 pm, Distance: ")));
    EXPECT_TRUE(ApsisText(Apsis::Aphelion, at, true, QString()).startsWith(QStringLiteral("Next Aphelion: ")));
    EXPECT_TRUE(ApsisText(Apsis::Perigee, at, true, QString()).startsWith(QStringLiteral("Next Perigee: ")));
}

// ---- Eclipses -----------------------------------------------------------------------------------

struct Place {
    const char *name;
    // Hours ahead of universal time, east positive, so New York is -5.
    double zone;
    ShownDaylightSaving dst;
};

ShownDaylightSaving rule(int startMonth, int endMonth)
{
    ShownDaylightSaving d;
    // Last Sunday (or first Sunday for the southern start) of the months.
    d.Rule = worldtime::DstRule{6, startMonth, 6, endMonth, startMonth == 10 ? 1 : 0, endMonth == 4 ? 1 : 0};
    d.Mode = 0;
    return d;
}

// New York shares London's rule. The expected times and the library both work from the rule given
// here, so it need not match the city's own dates.
const Place kPlaces[] = {
    {"Greenwich", 0.0, {}},
    {"London with summer time", 0.0, rule(3, 10)},
    {"New York with summer time", -5.0, rule(3, 10)},
    {"Sydney with summer time", 10.0, rule(10, 4)},
    {"Auckland", 12.0, {}},
};

struct CatalogueEclipse {
    double ut;
    TEclipseKind kind;
};

std::vector<CatalogueEclipse> catalogue(bool solar)
{
    std::vector<CatalogueEclipse> out;
    const auto rows = testsupport::FixtureRows(solar ? "astronomy/nasa_solar_eclipses_2000_2030.csv"
                                                     : "astronomy/nasa_lunar_eclipses_2000_2030.csv");
    for (const auto &r : rows) {
        const std::string &type = r[2];
        TEclipseKind kind = EclipseTotal;
        // A lunar type is told by its first letter. For solar ones the second character is looked
        // at before the letters A, H and T, since a + or - there marks a non-central eclipse: "A+"
        // is non-central, not annular.
        if (!solar)
            kind = type[0] == 'N' ? EclipsePenumbral : type[0] == 'P' ? EclipsePartial : EclipseTotal;
        else if (type[0] == 'P')
            kind = EclipsePartial;
        else if (type.size() > 1 && (type[1] == '+' || type[1] == '-'))
            kind = EclipseNonCentral;
        else
            kind = type[0] == 'A' ? EclipseAnnular : type[0] == 'H' ? EclipseAnnularTotal : EclipseTotal;
        double at = countOf(r[0], r[1]);
        if (solar)
            at -= deltaT(at);  // the solar catalogue gives dynamical time
        out.push_back({at, kind});
    }
    return out;
}

// The catalogue's instant on a place's clock, worked out here on its own: the zone, and the
// summer hour from the rule's days of that year at the standard-time hour.
double localOf(double ut, const Place &p)
{
    const double standard = ut + p.zone / 24.0;
    // Rounded to whole seconds, because a count a hair below the hour would otherwise be cut to
    // the hour before and could miss the change of clocks.
    const QDateTime t = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addSecs(qint64(std::llround(standard * 86400.0)));
    if (p.dst.Mode != 0)
        return standard;
    const worldtime::DstWindow w = worldtime::ResolveDstWindow(p.dst.Rule, t.date().year());
    const int dayOfYear = t.date().dayOfYear();
    // Minutes can be dropped because the changes fall on a whole hour: 01:59 counts as 1/24 and is
    // still before 02:00.
    const double at = dayOfYear + t.time().hour() / 24.0;
    const double start = w.Start + 2.0 / 24.0, end = w.End + 2.0 / 24.0;
    // A start before the end is a northern summer inside one year. Otherwise summer wraps round
    // the new year: with a start on day 278 and an end on day 96, days 1 and 365 are in summer and
    // day 182 is not.
    const bool summer = w.Start < w.End ? (at >= start && at < end) : (at >= start || at < end);
    return standard + (summer ? 1.0 / 24.0 : 0.0);
}

TEST(NextShownEclipse, FollowsNasasCataloguesAtPlacesNorthAndSouth)
{
    for (const bool solar : {true, false}) {
        const std::vector<CatalogueEclipse> list = catalogue(solar);
        ASSERT_GT(list.size(), 60u);
        for (const Place &p : kPlaces) {
            // The range ends in mid 2030 so that the catalogues, which run through that year,
            // still hold an eclipse after the last date asked for.
            for (QDate today(2000, 1, 1); today < QDate(2030, 6, 1); today = today.addDays(41)) {
                const CatalogueEclipse *expected = nullptr;
                for (const CatalogueEclipse &e : list) {
                    // The floor of the local count is the date on the place's clock. Comparing
                    // dates and not instants keeps an eclipse as the expected one for the whole of
                    // its day, and near midnight the date can differ between places.
                    const QDate local = QDate(1899, 12, 30).addDays(qint64(std::floor(localOf(e.ut, p))));
                    if (local >= today) {
                        expected = &e;
                        break;
                    }
                }
                ASSERT_TRUE(expected);
                const ShownEclipse shown = NextShownEclipse(solar, today, p.zone, p.dst);
                const double local = localOf(expected->ut, p);
                EXPECT_NEAR(shown.LocalCount, local, 5 * kMinute)
                    << p.name << " " << today.toString(Qt::ISODate).toStdString() << (solar ? " solar" : " lunar");
                EXPECT_EQ(shown.Kind, expected->kind) << p.name << " " << today.toString(Qt::ISODate).toStdString();
                // Whole calendar days on the place's clock, so an eclipse later the same day gives
                // 0 whatever the hour.
                EXPECT_EQ(shown.Days, today.daysTo(QDate(1899, 12, 30).addDays(qint64(std::floor(local)))));
            }
        }
    }
}

TEST(NextShownEclipse, AnEclipseInTheFirstWeeksOfTheYearIsFound)
{
    // NASA: total lunar eclipse 21 January 2000, greatest at 04:44 UT.
    const ShownEclipse e = NextShownEclipse(false, QDate(2000, 1, 1), 0.0, {});
    EXPECT_EQ(e.Kind, EclipseTotal);
    EXPECT_NEAR(e.LocalCount, countOf("2000-01-21", "04:44"), 3 * kMinute);
    EXPECT_EQ(e.Days, 20);
}

TEST(EclipseText, CountsDaysFromTodayOnTheClock)
{
    // The eclipse of 21 January 2000 04:44 UT is on the evening of the 20th in New York (23:44).
    const Place newYork{"New York", -5.0, rule(3, 10)};
    // The three endings cover the special word for 0 days, the singular and the plural. January
    // lies outside the rule's summer, so 04:44 less five hours is 23:44 on the 20th.
    const struct {
        QDate today;
        const char *ending;
    } cases[] = {
        {QDate(2000, 1, 20), " (Today)"},
        {QDate(2000, 1, 19), " (1 day)"},
        {QDate(2000, 1, 8), " (12 days)"},
    };
    for (const auto &c : cases) {
        const ShownEclipse e = NextShownEclipse(false, c.today, newYork.zone, newYork.dst);
        const QString text = EclipseText(false, e, false);
        // The prefix stops after the tens of minutes, so a difference of a minute or so from the
        // catalogue does not fail a test of wording.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Total Lunar Eclipse: ") +
                                    QLocale::system().toString(QDate(2000, 1, 20), "dddd, d MMMM yyyy") +
                                    QStringLiteral(" at 11:4")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1String(c.ending))) << text.toStdString();
    }
    ShownEclipse solar;
    // Listed in the order of the TEclipseKind values 1 to 5, which the loop casts from its
    // counter; a change in that enumeration has to be followed here.
    const char *names[] = {"Partial Solar Eclipse: ", "Non-Central Solar Eclipse: ", "Annular Solar Eclipse: ",
                           "Circular Total Solar Eclipse: ", "Total Solar Eclipse: "};
    for (int kind = 1; kind <= 5; ++kind) {
        solar.Kind = TEclipseKind(kind);
        EXPECT_TRUE(EclipseText(true, solar, true).startsWith(QLatin1String(names[kind - 1])));
    }
    solar.Kind = EclipsePenumbral;
    EXPECT_TRUE(EclipseText(false, solar, true).startsWith(QStringLiteral("Penumbral Lunar Eclipse: ")));
    solar.Kind = EclipsePartial;
    EXPECT_TRUE(EclipseText(false, solar, true).startsWith(QStringLiteral("Partial Lunar Eclipse: ")));
}

// ---- Cadence and texts ----------------------------------------------------------------------------

TEST(MoonPicture, RedrawnOnSecondZeroOfEveryFifthMinuteOrOnRefresh)
{
    const struct {
        bool refresh;
        int minute, second;
        bool due;
    } cases[] = {
        {false, 0, 0, true},  {false, 5, 0, true},   {false, 55, 0, true}, {false, 5, 1, false},
        {false, 6, 0, false}, {false, 4, 59, false}, {true, 7, 31, true},  {true, 5, 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MoonPictureDue(c.refresh, c.minute, c.second), c.due) << c.minute << ":" << c.second;
}

TEST(TwilightLine, BeginBeforeMidnightOrEndAfterItReadsNotAvailable)
{
    // Begin and end are hours from the day's midnight and may lie below 0 or above 24. The
    // fractions are parts of the day: 5.75 hours gives 5.75 / 24, while an end shown as N/A falls
    // back to the edge of the day, 0 for the start and 1 for the end.
    const struct {
        bool begins;
        double begin;
        bool ends;
        double end;
        double length;
        bool use24;
        const char *text;
        double beginFraction, endFraction;
    } cases[] = {
        {true, 5.75, true, 21.0, 0.6, true, "Twilight Start: 05:45, Civil Twilight: (0h 36m), Twilight End: 21:00",
         5.75 / 24, 21.0 / 24},
        {true, 5.75, true, 21.0, 0.6, false, "Twilight Start: 5:45 am, Civil Twilight: (0h 36m), Twilight End: 9:00 pm",
         5.75 / 24, 21.0 / 24},
        // Far north in summer: the evening twilight runs past midnight and the morning one began
        // the evening before.
        {true, -0.5, true, 24.4, 1.5, true, "Twilight Start: N/A, Civil Twilight: (0h 36m), Twilight End: N/A", 0.0,
         1.0},
        {false, 0.0, true, 23.5, 1.5, true, "Twilight Start: N/A, Civil Twilight: (0h 36m), Twilight End: 23:30", 0.0,
         23.5 / 24},
        // 23:59.8 rounds to midnight: after the day.
        {true, 4.0, true, 23.0 + 59.8 / 60, 1.0, true,
         "Twilight Start: 04:00, Civil Twilight: (0h 36m), Twilight End: N/A", 4.0 / 24, 1.0},
    };
    for (const auto &c : cases) {
        // The first argument selects the twilight: 0 civil here, 1 nautical and 2 astronomical
        // further down.
        const TwilightLine line =
            MakeTwilightLine(0, QStringLiteral("(0h 36m)"), c.length, c.begins, c.begin, c.ends, c.end, c.use24);
        EXPECT_EQ(line.Text, QLatin1String(c.text));
        EXPECT_TRUE(line.Changed);
        EXPECT_NEAR(line.Begin, c.beginFraction, 1e-9) << c.text;
        EXPECT_NEAR(line.End, c.endFraction, 1e-9) << c.text;
    }
    // With no length text the middle part vanishes together with its label, leaving only the two
    // N/A ends.
    const TwilightLine none = MakeTwilightLine(2, QString(), 0.0, false, 0, false, 0, true);
    EXPECT_EQ(none.Text, QStringLiteral("Twilight Start: N/A, Twilight End: N/A"));
    EXPECT_FALSE(none.Changed);
    EXPECT_TRUE(MakeTwilightLine(1, QString(), 1.0, true, 4, true, 22, true).Text.contains(QStringLiteral("Nautical")));
    EXPECT_TRUE(
        MakeTwilightLine(2, QString(), 1.0, true, 4, true, 22, true).Text.contains(QStringLiteral("Astronomical")));
}

TEST(SmallTexts, AgeTimeEquationAndCoordinates)
{
    // Each unit takes its own singular or plural, with 0 as a plural, and the trailing space
    // belongs to the text.
    EXPECT_EQ(MoonAgeText(1, 1, 1), QStringLiteral("Age of Moon: 1 day 1 hour 1 min "));
    EXPECT_EQ(MoonAgeText(12, 0, 45), QStringLiteral("Age of Moon: 12 days 0 hours 45 mins "));
    // The argument is in hours. Here it is minus 3 minutes 12.5 seconds, and the half second is
    // cut off, not rounded up.
    EXPECT_EQ(EquationOfTimeText(-(3.0 + 12.5 / 60.0) / 60.0), QStringLiteral(", Time Eq: -3 mins 12 secs"));
    EXPECT_EQ(EquationOfTimeText((1.0 + 1.2 / 60.0) / 60.0), QStringLiteral(", Time Eq: 1 min 1 sec"));
    // The sign must survive when the minutes are zero, so -40 seconds reads "-0 mins 40 secs".
    EXPECT_EQ(EquationOfTimeText(-(40.0 / 3600.0)), QStringLiteral(", Time Eq: -0 mins 40 secs"));
    EXPECT_EQ(AltitudeAtTransitText(QStringLiteral("Sun's"), 15.24),
              QStringLiteral("Sun's Altitude at Transit: 15.2° (180.0°)"));
    // 93.0 degrees of right ascension are 6h 12.00m; declinations keep their sign.
    EXPECT_EQ(RightAscensionText(93.0), QStringLiteral("  6h 12.00m"));
    // Fifteen degrees make an hour: 350.25 / 15 is 23.35 hours, or 23h 21m. The hours are padded
    // to three characters, so one and two digits line up.
    EXPECT_EQ(RightAscensionText(350.25), QStringLiteral(" 23h 21.00m"));
    EXPECT_EQ(DeclinationText(-23.5), QStringLiteral("-23° 30.00'"));
    // A quarter of a degree south has zero whole degrees, so the minus has to be written before
    // the 0 or the declination would read as north.
    EXPECT_EQ(DeclinationText(-0.25), QStringLiteral(" -0° 15.00'"));
    EXPECT_EQ(DeclinationText(18.1), QStringLiteral(" 18° 6.00'"));
    EXPECT_EQ(UpOrDown(10.0, 10.1), QStringLiteral("Up"));
    // Equal values count as Down; only a rise from the first to the second gives Up.
    EXPECT_EQ(UpOrDown(10.0, 10.0), QStringLiteral("Down"));
    EXPECT_EQ(AzimuthPairText(QStringLiteral("Azimuth at rise: "), 128.44, QStringLiteral(", Azimuth at set: "), 231.6),
              QStringLiteral("Azimuth at rise: 128.4° SE, Azimuth at set: 231.6° SW"));
}

}  // namespace
