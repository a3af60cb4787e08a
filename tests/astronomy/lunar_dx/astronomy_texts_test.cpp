// The Sun's and the Moon's rise, transit and set texts, the compass points, the daylight-saving
// preparation, and the twilight, distance and equation-of-time figures and texts. Expected times
// come from the independent ephemeris' fixture (days whose times lie clear of the rounding to
// the minute), the rest from the texts the program shows.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/rise_set_fixture.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "astronomy/lunar_dx/twilight_distance.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

namespace {

using namespace astronomy;
using lunar_dx::test::Column;
using lunar_dx::test::LoadRiseSetReference;
using lunar_dx::test::MoonDayInOrder;
using lunar_dx::test::PlaceIndex;
using lunar_dx::test::ReferenceDay;

ObserverPlace placeOf(const std::string &name)
{
    const auto &p = LoadRiseSetReference().places.at(static_cast<std::size_t>(PlaceIndex(name)));
    ObserverPlace place;
    place.Latitude = p.latitude;
    place.Longitude = p.longitude;
    place.TimeZone = p.zone;
    place.DstMode = 2;  // the fixture is in standard time
    return place;
}

const ReferenceDay &dayAt(const std::string &name, int dayOfYear)
{
    return LoadRiseSetReference().days.at(static_cast<std::size_t>(PlaceIndex(name) * 365 + dayOfYear - 1));
}

// "hh:mm" of a reference time rounded to the minute, plus an offset in hours.
QString hhmm(double minutes, int addHours = 0)
{
    const int m = lunar_dx::test::RoundedMinute(minutes) + addHours * 60;
    return QStringLiteral("%1:%2").arg((m / 60) % 24, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// ---- Compass points -----------------------------------------------------------------------------

TEST(AzimuthToCompassPoint, SixteenSectorsEachIncludingItsLowerBound)
{
    const struct {
        double azimuth;
        const char *point;
    } cases[] = {
        {0.0, "N"},      {11.2499, "N"},    {11.25, "NNE"},  {33.75, "NE"},   {56.25, "ENE"},  {78.75, "E"},
        {90.0, "E"},     {101.25, "ESE"},   {123.75, "SE"},  {146.25, "SSE"}, {168.75, "S"},   {180.0, "S"},
        {191.25, "SSW"}, {213.75, "SW"},    {236.25, "WSW"}, {258.75, "W"},   {281.25, "WNW"}, {303.75, "NW"},
        {326.25, "NNW"}, {348.7499, "NNW"}, {348.75, "N"},   {360.0, "N"},    {-0.5, "N"},     {-90.0, "N"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AzimuthToCompassPoint(c.azimuth), QLatin1String(c.point)) << c.azimuth;
}

// ---- Daylight saving -------------------------------------------------------------------------------

TEST(PrepareDaylightSaving, UkFlagOnTheStartDayAtZoneZeroBetween49And62Degrees)
{
    // 2025: summer time from day 89 (30 March) to day 299 (26 October).
    const struct {
        double latitude, zone;
        int day, month;
        std::int32_t flagBefore, flagAfter;
        bool inForce, startDay;
    } cases[] = {
        {50.0, 0.0, 30, 3, 0, 1, true, true},   {49.0, 0.0, 30, 3, 7, 0, true, true},
        {62.0, 0.0, 30, 3, 7, 0, true, true},   {50.0, 1.0, 30, 3, 7, 0, true, true},
        {50.0, 0.0, 1, 6, 7, 0, true, false},    // in force, not the start day
        {50.0, 0.0, 10, 1, 7, 7, false, false},  // not in force: the flag keeps its value
    };
    for (const auto &c : cases) {
        ObserverPlace place;
        place.Latitude = c.latitude;
        place.TimeZone = c.zone;
        place.DstStart = 89;
        place.DstEnd = 299;
        std::int32_t flag = c.flagBefore;
        const DayDaylightSaving dst = PrepareDaylightSaving(place, c.day, c.month, 2025, flag);
        EXPECT_EQ(flag, c.flagAfter) << c.latitude << " " << c.zone << " " << c.day << "/" << c.month;
        EXPECT_EQ(dst.InForce, c.inForce);
        EXPECT_EQ(dst.StartDay, c.startDay);
        EXPECT_FALSE(dst.EndDay);
    }
}

// ---- Sun texts ------------------------------------------------------------------------------------

TEST(SunRiseTransitSetText, LayoutsInSummerTimeAndThe12HourClock)
{
    // London near midsummer 2025, summer time in force: the reference times plus one hour.
    const ReferenceDay *found = nullptr;
    for (int dayOfYear = 165; dayOfYear <= 185 && !found; ++dayOfYear) {
        const ReferenceDay &d = dayAt("London", dayOfYear);
        if (lunar_dx::test::ClearOfRounding(d.minutes[Column::SunRise]) &&
            lunar_dx::test::ClearOfRounding(d.minutes[Column::SunTransit]) &&
            lunar_dx::test::ClearOfRounding(d.minutes[Column::SunSet]))
            found = &d;
    }
    ASSERT_NE(found, nullptr);
    const ReferenceDay &d = *found;
    const int day = d.date.day(), month = d.date.month();
    ObserverPlace london = placeOf("London");
    london.DstMode = 0;
    london.DstStart = 89;
    london.DstEnd = 299;
    const QString rise = hhmm(d.minutes[Column::SunRise], 1);
    const QString transit = hhmm(d.minutes[Column::SunTransit], 1);
    const QString set = hhmm(d.minutes[Column::SunSet], 1);

    std::int32_t uk = 0;
    bool hasTimes = true;
    QString text, azRise, azSet;
    SunRiseTransitSetText(london, uk, true, 5, day, month, 2025, 1, hasTimes, text, azRise, azSet);
    EXPECT_TRUE(hasTimes);
    EXPECT_EQ(text, QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Transit: ") + transit +
                        QStringLiteral(", Sunset: ") + set);
    // London's midsummer sunrise and sunset azimuths: 49 and 311 degrees (cos A = (sin 23.4 +
    // sin 0.833 sin 51.5) / (cos 0.833 cos 51.5)).
    EXPECT_EQ(azRise, QStringLiteral("49"));
    EXPECT_EQ(azSet, QStringLiteral("311"));

    SunRiseTransitSetText(london, uk, true, 5, day, month, 2025, 2, hasTimes, text, azRise, azSet);
    EXPECT_EQ(text, rise + QStringLiteral("  ") + transit + QStringLiteral("  ") + set);
    SunRiseTransitSetText(london, uk, true, 5, day, month, 2025, 3, hasTimes, text, azRise, azSet);
    EXPECT_EQ(text, QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Sunset: ") + set);
    SunRiseTransitSetText(london, uk, true, 5, day, month, 2025, 0, hasTimes, text, azRise, azSet);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Transit: ") + transit +
                                QStringLiteral(" (Day Length: 16h ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("m), Sunset: ") + set)) << text.toStdString();

    // The 12-hour clock: the transit at 13:0x summer time reads "01:0x pm" in the reports'
    // layout, "1:0x pm" elsewhere.
    SunRiseTransitSetText(london, uk, false, 5, day, month, 2025, 2, hasTimes, text, azRise, azSet);
    const QStringList parts = text.split(QStringLiteral("  "));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1], QStringLiteral("01:") + transit.mid(3) + QStringLiteral(" pm"));
    EXPECT_TRUE(parts[0].endsWith(QStringLiteral(" am")));
    EXPECT_TRUE(parts[2].endsWith(QStringLiteral(" pm")));
    SunRiseTransitSetText(london, uk, false, 5, day, month, 2025, 1, hasTimes, text, azRise, azSet);
    EXPECT_TRUE(text.contains(QStringLiteral("Transit: 1:") + transit.mid(3) + QStringLiteral(" pm,")));
}

TEST(SunRiseTransitSetText, LeadingZeroOfTheReportTransitByHour)
{
    // A place far east of its zone's meridian has its transit in the morning (about 09:00 here),
    // one far west in the late evening; the reports' layout pads hours 1..9 and 13..21.
    const struct {
        double longitude;
        bool padded;
    } cases[] = {{-165.0, true}, {-122.0, false}, {-60.0, true}, {0.0, true}, {30.0, false}};
    for (const auto &c : cases) {
        ObserverPlace place;
        place.Longitude = c.longitude;
        place.TimeZone = 8.0;
        place.DstMode = 2;
        std::int32_t uk = 0;
        bool hasTimes = true;
        QString text, azRise, azSet;
        SunRiseTransitSetText(place, uk, false, 0, 15, 4, 2025, 2, hasTimes, text, azRise, azSet);
        const QString transit = text.split(QStringLiteral("  ")).value(1);
        EXPECT_EQ(transit.startsWith(QLatin1Char('0')), c.padded) << c.longitude << " " << transit.toStdString();
        EXPECT_TRUE(transit.size() == 8) << transit.toStdString();
    }
}

TEST(SunRiseTransitSetText, PolarDayAndNight)
{
    ObserverPlace tromso = placeOf("Tromso");
    std::int32_t uk = 0;
    const struct {
        int day, month, layout;
        const char *text;
    } cases[] = {
        {21, 6, 1, "Sun always above the horizon!"},
        {21, 6, 2, "Above"},
        {21, 12, 0, "Sun always below the horizon!"},
        {21, 12, 2, "Below"},
    };
    for (const auto &c : cases) {
        bool hasTimes = true;
        QString text, azRise, azSet;
        SunRiseTransitSetText(tromso, uk, true, 0, c.day, c.month, 2025, c.layout, hasTimes, text, azRise, azSet);
        EXPECT_FALSE(hasTimes);
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_EQ(azRise, QStringLiteral("0"));
    }
}

TEST(JulianSunAstronomyTexts, SunWithoutDaylightSavingAndTheMoonsShortText)
{
    // London near midsummer, summer time ignored: the reference's standard times.
    ObserverPlace london = placeOf("London");
    london.DstMode = 0;
    london.DstStart = 89;
    london.DstEnd = 299;
    for (int dayOfYear = 165; dayOfYear <= 185; ++dayOfYear) {
        const ReferenceDay &d = dayAt("London", dayOfYear);
        if (!lunar_dx::test::ClearOfRounding(d.minutes[Column::SunRise]) ||
            !lunar_dx::test::ClearOfRounding(d.minutes[Column::SunTransit]) ||
            !lunar_dx::test::ClearOfRounding(d.minutes[Column::SunSet]))
            continue;
        std::int32_t uk = 0;
        QString sun, moon;
        JulianSunAstronomyTexts(london, uk, true, d.date.day(), d.date.month(), 2025, CalendarChangeover::October1582,
                                sun, moon);
        EXPECT_EQ(sun, QStringLiteral("Rise: ") + hhmm(d.minutes[Column::SunRise]) + QStringLiteral(", Transit: ") +
                           hhmm(d.minutes[Column::SunTransit]) + QStringLiteral(", Set: ") +
                           hhmm(d.minutes[Column::SunSet]));
        QString shortText, longText, mediumText;
        std::int32_t status = 0;
        bool shown = true;
        MoonRiseTransitSetText(london, uk, 0, d.date.day(), d.date.month(), 2025, true, shortText, longText, mediumText,
                               status, shown);
        EXPECT_EQ(moon, shortText);
        break;
    }
    std::int32_t uk = 0;
    QString sun, moon;
    JulianSunAstronomyTexts(placeOf("Tromso"), uk, true, 21, 6, 2025, CalendarChangeover::October1582, sun, moon);
    EXPECT_EQ(sun, QStringLiteral("Sun constantly above horizon!"));
    JulianSunAstronomyTexts(placeOf("Tromso"), uk, true, 21, 12, 2025, CalendarChangeover::October1582, sun, moon);
    EXPECT_EQ(sun, QStringLiteral("Sun constantly below horizon!"));
}

// ---- Moon texts ------------------------------------------------------------------------------------

struct MoonTextCase {
    const char *place;
    const char *pattern;
    bool early;
    std::int32_t status;
    // Expected texts; <R>, <S> and <T> stand for the reference's rise, set and transit times.
    const char *shortText;
    const char *mediumText;
    const char *longText;
    bool transitShown;
};

QString expand(const char *pattern, const ReferenceDay &d)
{
    return QString::fromLatin1(pattern)
        .replace(QStringLiteral("<R>"), hhmm(d.minutes[Column::MoonRise]))
        .replace(QStringLiteral("<S>"), hhmm(d.minutes[Column::MoonSet]))
        .replace(QStringLiteral("<T>"), hhmm(d.minutes[Column::MoonTransit]));
}

TEST(MoonRiseTransitSetText, OrderLabelsAndNotAvailableTextsForEveryKindOfDay)
{
    const MoonTextCase cases[] = {
        {"London", "RTS", false, 0, "R: <R>  T: <T>  S: <S>", "Rise: <R>, Transit: <T>, Set: <S>",
         "Moonrise: <R>, Transit: <T>, Moonset: <S>", true},
        {"London", "RT", false, 0, "R: <R>  T: <T>  S:  N/A ", "Rise: <R>, Transit: <T>, Set: N/A",
         "Moonrise: <R>, Transit: <T>, Moonset: N/A", true},
        {"London", "SRT", false, 2, "S: <S>  R: <R>  T: <T>", "Set: <S>, Rise: <R>, Transit: <T>",
         "Moonset: <S>, Moonrise: <R>, Transit: <T>", true},
        // No transit on the day: nothing to show an altitude at transit for.
        {"London", "SR", false, 2, "S: <S>  R: <R>  T:  N/A ", "Set: <S>, Rise: <R>, Transit: N/A",
         "Moonset: <S>, Moonrise: <R>, Transit: N/A", false},
        {"London", "TSR", false, 4, "T: <T>  S: <S>  R: <R>", "Transit: <T>, Set: <S>, Rise: <R>",
         "Transit: <T>, Moonset: <S>, Moonrise: <R>", true},
        // Transit and set, no rise after them: the second slot is not available.
        {"London", "TS", false, 4, "T: <T>  S: <S>  R:  N/A ", "Transit: <T>, Set: <S>, Rise: N/A",
         "Transit: <T>, Moonset: <S>, Moonrise: N/A", true},
        // A transit at 00:xx stays first while the Moon then stands near due south ...
        {"London", "TSR", true, 4, "T: <T>  S: <S>  R: <R>", "Transit: <T>, Set: <S>, Rise: <R>",
         "Transit: <T>, Moonset: <S>, Moonrise: <R>", true},
        // ... and in the south, where it culminates in the north, moves last as not available.
        {"Sydney", "TSR", true, 4, "S: <S>  R: <R>  T:  N/A ", "Set: <S>, Rise: <R>,  Transit: N/A",
         "Moonset: <S>, Moonrise: <R>,  Transit: N/A", false},
    };
    for (const MoonTextCase &c : cases) {
        const ReferenceDay *d = MoonDayInOrder(c.place, c.pattern, c.early);
        ASSERT_NE(d, nullptr) << c.place << " " << c.pattern;
        const ObserverPlace place = placeOf(c.place);
        for (bool use24 : {true, false}) {
            std::int32_t uk = 0, status = -1;
            bool transitShown = true;
            QString shortText, longText, mediumText;
            MoonRiseTransitSetText(place, uk, 0, d->date.day(), d->date.month(), 2025, use24, shortText, longText,
                                   mediumText, status, transitShown);
            EXPECT_EQ(status, c.status) << c.place << " " << c.pattern;
            EXPECT_EQ(transitShown, c.transitShown) << c.place << " " << c.pattern;
            if (!use24) {
                // Same layout with 12-hour times.
                EXPECT_TRUE(shortText.contains(QStringLiteral(" am")) || shortText.contains(QStringLiteral(" pm")));
                EXPECT_EQ(shortText.count(QStringLiteral("  ")), expand(c.shortText, *d).count(QStringLiteral("  ")));
                continue;
            }
            EXPECT_EQ(shortText, expand(c.shortText, *d)) << c.place << " " << c.pattern;
            EXPECT_EQ(mediumText, expand(c.mediumText, *d)) << c.place << " " << c.pattern;
            EXPECT_EQ(longText, expand(c.longText, *d)) << c.place << " " << c.pattern;
        }
    }
}

TEST(MoonRiseTransitSetText, ConstantlyAboveOrBelowTheHorizon)
{
    const int tromso = PlaceIndex("Tromso");
    bool seenAbove = false, seenBelow = false;
    for (const ReferenceDay &d : LoadRiseSetReference().days) {
        if (d.place != tromso || d.has(Column::MoonRise) || d.has(Column::MoonSet))
            continue;
        std::int32_t uk = 0, status = -1;
        bool transitShown = true;
        QString shortText, longText, mediumText;
        MoonRiseTransitSetText(placeOf("Tromso"), uk, 0, d.date.day(), d.date.month(), 2025, true, shortText, longText,
                               mediumText, status, transitShown);
        EXPECT_EQ(status, 1);
        EXPECT_FALSE(transitShown);
        if (d.moonUp) {
            seenAbove = true;
            EXPECT_EQ(shortText, QStringLiteral("* Constantly Above Horizon *"));
            EXPECT_EQ(mediumText, QStringLiteral("* Constantly Above Horizon *"));
            EXPECT_EQ(longText, QStringLiteral("*** Moon Constantly Above The Horizon! ***"));
        } else {
            seenBelow = true;
            EXPECT_EQ(shortText, QStringLiteral("* Constantly Below Horizon *"));
            EXPECT_EQ(mediumText, QStringLiteral("* Constantly Below Horizon *"));
            EXPECT_EQ(longText, QStringLiteral("*** Moon Constantly Below The Horizon! ***"));
        }
    }
    EXPECT_TRUE(seenAbove && seenBelow);
}

// ---- Twilight, distance, equation of time ----------------------------------------------------------

struct TwilightResult {
    QString text = QStringLiteral("before");
    double distance = 0, length = -1, equation = 0, spare = 42;
};

// The contract's form, kept for its callers: one length from the declination at the transit.
TwilightResult twilight(int status, int distanceType, int twilightType, double hourAngleOfRise, double declination,
                        double latitude, double jd)
{
    TwilightResult r;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    SunTwilightAndDistance(status, distanceType, twilightType, r.text, r.distance, r.length, r.equation, r.spare, 0.0,
                           hourAngleOfRise, declination, latitude, jd);
#pragma GCC diagnostic pop
    return r;
}

// The form with the place: the twilight times to show and the length that goes with them.
struct PlaceTwilight {
    QString text = QStringLiteral("before");
    double distance = 0, length = -1, equation = 0;
    lunar_dx::SunTwilight times;
};

PlaceTwilight twilightAt(const ObserverPlace &place, const ReferenceDay &d, int twilightType, int distanceType = 1)
{
    PlaceTwilight r;
    std::int32_t uk = 0;
    double jd = 0.0;
    lunar_dx::GregToJul(d.date.month(), d.date.year(), jd, d.date.day());
    SunTwilightAndDistance(place, uk, d.date.day(), d.date.month(), d.date.year(), distanceType, twilightType, r.text,
                           r.distance, r.length, r.equation, jd, r.times);
    return r;
}

// "(1h 23m)" of a length in minutes.
QString lengthText(double minutes)
{
    const long m = std::lround(minutes);
    return QStringLiteral("(%1h %2m)").arg(m / 60).arg(m % 60);
}

TEST(SunTwilightAndDistance, PlaceFormTimesAndTheEveningLength)
{
    // London's astronomical twilight on 16 May, summer time in force all year: the reference's
    // times plus one hour; the length is the evening one, shown as text.
    ObserverPlace london = placeOf("London");
    london.DstMode = 1;
    const ReferenceDay &summer = dayAt("London", 136);
    const double evening = summer.minutes[Column::AstroEnd] - summer.minutes[Column::SunSet];
    const double morning = summer.minutes[Column::SunRise] - summer.minutes[Column::AstroStart];
    ASSERT_GT(evening - morning, 3.0);  // a day whose two twilights differ
    ASSERT_TRUE(lunar_dx::test::ClearOfRounding(evening));
    const PlaceTwilight r = twilightAt(london, summer, 2);
    ASSERT_TRUE(r.times.begins && r.times.ends);
    EXPECT_NEAR(std::lround(r.times.begin * 60.0), summer.minutes[Column::AstroStart] + 60.0, 1.0);
    EXPECT_NEAR(std::lround(r.times.end * 60.0), summer.minutes[Column::AstroEnd] + 60.0, 1.0);
    EXPECT_NEAR(r.length * 60.0, evening, 0.5);
    EXPECT_EQ(r.text, lengthText(evening));
    // Distance and equation of time as the contract's form gives them at the same JD.
    double jd = 0.0;
    lunar_dx::GregToJul(summer.date.month(), summer.date.year(), jd, summer.date.day());
    EXPECT_EQ(r.distance, twilight(0, 1, 2, 90, 0, 0, jd).distance);
    EXPECT_EQ(r.equation, twilight(0, 1, 2, 90, 0, 0, jd).equation);

    // Reykjavik, 19 May: the civil twilight begins in the morning, but the evening's lasts
    // through the night. The length is then the morning one.
    const ReferenceDay &edge = dayAt("Reykjavik", 139);
    ASSERT_TRUE(edge.has(Column::CivilStart) && !edge.has(Column::CivilEnd));
    const PlaceTwilight e = twilightAt(placeOf("Reykjavik"), edge, 0);
    EXPECT_TRUE(e.times.begins);
    EXPECT_FALSE(e.times.ends);
    EXPECT_NEAR(e.length * 60.0, edge.minutes[Column::SunRise] - edge.minutes[Column::CivilStart], 0.5);
    EXPECT_NE(e.text, QStringLiteral("before"));

    // No length, the text left alone: civil twilight all night at Reykjavik in June; the midnight
    // Sun at Tromso (the Sun always up); the polar night at Tromso, whose noon twilight has a begin
    // and an end but no sunrise and sunset to measure from.
    const struct {
        const char *place;
        int dayOfYear;
        bool twilight;
    } none[] = {{"Reykjavik", 170, false}, {"Tromso", 172, false}, {"Tromso", 355, true}};
    for (const auto &c : none) {
        const PlaceTwilight n = twilightAt(placeOf(c.place), dayAt(c.place, c.dayOfYear), 0);
        EXPECT_EQ(n.length, 0.0) << c.place;
        EXPECT_EQ(n.text, QStringLiteral("before")) << c.place;
        EXPECT_EQ(n.times.begins, c.twilight) << c.place;
        EXPECT_EQ(n.times.ends, c.twilight) << c.place;
    }
}

TEST(SunTwilightAndDistance, TwilightLengthAndText)
{
    // Equator, declination 0: the Sun's centre at zenith 96, 102, 108 degrees is 6, 12, 18 degrees
    // of hour angle past a rise at hour angle 90: 0.4 h, 0.8 h, 1.2 h, times 0.9973.
    const double jd = 2460754.5;
    const double lengths[] = {0.4 * 0.9973, 0.8 * 0.9973, 1.2 * 0.9973};
    const char *texts[] = {"(0h 24m)", "(0h 48m)", "(1h 12m)"};
    for (int kind = 0; kind < 3; ++kind) {
        const TwilightResult r = twilight(0, 1, kind, 90.0, 0.0, 0.0, jd);
        EXPECT_NEAR(r.length, lengths[kind], 1e-9) << kind;
        EXPECT_EQ(r.text, QLatin1String(texts[kind])) << kind;
        EXPECT_EQ(r.spare, 42.0);
    }
    // 59.84 minutes are shown as a whole hour, not as "0h 60m".
    EXPECT_EQ(twilight(0, 1, 0, 81.0, 0.0, 0.0, jd).text, QStringLiteral("(1h 0m)"));

    // The Sun always up: no twilight whatever the latitude, the text left alone.
    for (double latitude : {0.0, 45.0, 70.0}) {
        const TwilightResult up = twilight(1, 1, 0, 180.0, 23.0, latitude, jd);
        EXPECT_EQ(up.length, 0.0);
        EXPECT_EQ(up.text, QStringLiteral("before"));
    }
    // Latitude 70 in summer: the Sun never gets 6 degrees below the horizon.
    const TwilightResult white = twilight(0, 1, 0, 170.0, 23.0, 70.0, jd);
    EXPECT_EQ(white.length, 0.0);
    EXPECT_EQ(white.text, QStringLiteral("before"));
}

TEST(SunTwilightAndDistance, DistanceInEveryUnitAndTheEarthRadius)
{
    // Aphelion 2025 (3 July): R = 1.00014 - 0.01671 cos M - 0.00014 cos 2M of the 1900 elements.
    const double jd = 2460859.5;
    const SolarElements e = SolarElements1900(jd);
    const double M = e.MeanAnomaly * 3.14159265358979323846 / 180.0;
    const double au = 1.00014 - 0.01671 * std::cos(M) - 0.00014 * std::cos(2 * M);
    EXPECT_NEAR(au, 1.0167, 0.0002);
    EXPECT_NEAR(twilight(0, 3, 0, 90, 0, 0, jd).distance, au, 1e-12);
    EXPECT_NEAR(twilight(0, 1, 0, 90, 0, 0, jd).distance, au * 1.496e8, 1e-3);
    EXPECT_NEAR(twilight(0, 0, 0, 90, 0, 0, jd).distance, au * 1.496e8 * 0.6214, 1e-3);
    // An Earth radius is 6378.14 km: about 23,850 of them to the Sun at aphelion.
    EXPECT_NEAR(twilight(0, 2, 0, 90, 0, 0, jd).distance, au * 1.496e8 / 6378.14, 1e-6);
    EXPECT_NEAR(twilight(0, 2, 0, 90, 0, 0, jd).distance, 23847, 10);

    // Near aphelion the miles have eight integer digits and the kilometres nine: two separators.
    const QString miles = SunDistanceText(twilight(0, 0, 0, 90, 0, 0, jd).distance, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^94,\\d{3},\\d{3}\\.\\d{2} miles$")).match(miles).hasMatch())
        << miles.toStdString();
    const QString km = SunDistanceText(twilight(0, 1, 0, 90, 0, 0, jd).distance, 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^152,\\d{3},\\d{3}\\.\\d{2} kilometres$")).match(km).hasMatch())
        << km.toStdString();
}

TEST(SunTwilightAndDistance, EquationOfTime)
{
    // Published values: +16 min 26 s on 3 November, -14 min 14 s on 11 February (2025).
    EXPECT_NEAR(twilight(0, 1, 0, 90, 0, 0, 2460982.5).equation * 60.0, 16.0 + 26 / 60.0, 0.3);
    EXPECT_NEAR(twilight(0, 1, 0, 90, 0, 0, 2460717.5).equation * 60.0, -(14.0 + 14 / 60.0), 0.3);
}

TEST(DistanceTexts, SeparatorsDecimalsAndUnitWords)
{
    const struct {
        bool sun;
        double distance;
        int type;
        const char *text;
    } cases[] = {
        {true, 149597870.70, 1, "149,597,870.70 kilometres"},
        {true, 91402123.45, 0, "91,402,123.45 miles"},
        {true, 23454.789641527, 2, "23454.78964153 Earth radii"},
        {true, 1.0000000001, 3, "1.000000000 AU"},
        {false, 238855.12, 0, "238,855.12 miles"},
        {false, 384400.0, 1, "384,400.00 kilometres"},
        {false, 60.268, 2, "60.26800000 Earth radii"},
        {false, 0.00256955529, 3, "0.0025695553 AU"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.sun ? SunDistanceText(c.distance, c.type) : MoonDistanceText(c.distance, c.type),
                  QLatin1String(c.text))
            << c.text;
}

TEST(DistanceInUnit, TheTicksConversionsWithTheEarthRadiusIn6378Km)
{
    EXPECT_NEAR(SunDistanceInUnit(1.0, 1), 149600000.0, 1e-6);
    EXPECT_NEAR(SunDistanceInUnit(1.0, 0), 149600000.0 * 0.6214, 1e-6);
    EXPECT_NEAR(SunDistanceInUnit(1.0, 2), 149600000.0 / 6378.14, 1e-6);
    EXPECT_NEAR(SunDistanceInUnit(1.0, 3), 1.0, 1e-12);
    EXPECT_NEAR(MoonDistanceInUnit(384400.0, 2), 60.2684, 1e-4);
    EXPECT_NEAR(MoonDistanceInUnit(384400.0, 0), 384400.0 * 0.6214, 1e-6);
    EXPECT_NEAR(MoonDistanceInUnit(384400.0, 3), 384400.0 / 149600000.0, 1e-15);
}

}  // namespace
