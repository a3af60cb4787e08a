// Our astronomy library against an independent ephemeris (astronomy-engine, fixtures made by
// tools/astronomy_reference/make_lunar_dx_references.mjs): every day of 2025 at nine places from
// 69.6 N to 64.8 S in seven time zones, every day of 1753 and 1850 and days of 2140-2150 at four
// places, days of the Julian view from year 1 to 1752, the seasons of 1900-2100, the Moon's
// illuminated fraction and the principal phases of 2024-2026. The library shows minutes, so a time
// within 1 minute of the reference is at most half a minute of computing error beside the rounding.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/rise_set_fixture.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "astronomy/lunar_dx/sky_ephemeris.h"
#include "astronomy/lunar_dx/twilight_distance.h"
#include "support/fixture_files.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <set>
#include <tuple>

namespace {

using namespace lunar_dx;
using namespace lunar_dx::test;

constexpr double kSunToleranceMinutes = 1.0;
constexpr double kMoonToleranceMinutes = 2.0;
// Beyond 65 degrees (Tromso) the days are checked for which events happen, and times loosely.
constexpr double kHighLatitudeToleranceMinutes = 2.0;

bool beyond65(const ReferencePlace &p) { return std::fabs(p.latitude) > 65.0; }

std::string where(const RiseSetReference &ref, const ReferenceDay &d)
{
    return ref.places.at(static_cast<std::size_t>(d.place)).name + " " + d.date.toString(Qt::ISODate).toStdString();
}

// ---- Every day of a fixture ----------------------------------------------------------------------
//
// The checks below run on each fixture whole; the tests add what their years must hold.

void checkSunEveryDay(const RiseSetReference &ref)
{
    for (const ReferenceDay &d : ref.days) {
        const ReferencePlace &p = ref.places.at(static_cast<std::size_t>(d.place));
        const RiseSetCall c = CallRiseAndSet(BodySun, ref, d);
        const bool refRisesAndSets = d.has(SunRise) && d.has(SunSet);
        ASSERT_EQ(c.status == StatusNormal, refRisesAndSets) << where(ref, d) << " status " << c.status;
        const double tolerance = beyond65(p) ? kHighLatitudeToleranceMinutes : kSunToleranceMinutes;
        EXPECT_NEAR(c.transit(), d.minutes[SunTransit], tolerance) << where(ref, d);
        if (!refRisesAndSets) {
            // Midnight Sun or polar night: which one the reference shows at the transit.
            EXPECT_EQ(c.status, d.sunUp ? StatusNoRiseOrSet : StatusSunBelow) << where(ref, d);
            EXPECT_EQ(c.above, d.sunUp ? 1 : 0) << where(ref, d);
            EXPECT_EQ(c.riseHour, NoEventHour);
            EXPECT_EQ(c.setHour, NoEventHour);
            continue;
        }
        EXPECT_NEAR(c.rise(), d.minutes[SunRise], tolerance) << where(ref, d);
        EXPECT_NEAR(c.set(), d.minutes[SunSet], tolerance) << where(ref, d);
    }
}

struct MoonDayKinds {
    int withoutRise = 0, withoutSet = 0, withoutBoth = 0, setFirst = 0;
};

void checkMoonEveryDay(const RiseSetReference &ref, MoonDayKinds &kinds)
{
    for (const ReferenceDay &d : ref.days) {
        const RiseSetCall c = CallRiseAndSet(BodyMoon, ref, d);
        ASSERT_GE(c.status, 0);
        ASSERT_LE(c.status, 4);
        // The rise pair holds the day's first event, the set pair its second.
        double rise = std::nan(""), set = std::nan("");
        if (c.status != StatusNoRiseOrSet) {
            const bool first = c.status == StatusMoonSetFirst || c.status == StatusMoonSetAndTransitFirst;
            const double a = c.rise();
            const double b = c.setHour == NoEventHour ? std::nan("") : c.set();
            rise = first ? b : a;
            set = first ? a : b;
            kinds.setFirst += first ? 1 : 0;
        } else {
            EXPECT_EQ(c.above, d.moonUp ? 1 : 0) << where(ref, d);
        }
        const double transit = c.transitHour == NoEventHour ? std::nan("") : c.transit();
        const struct {
            double ours;
            Column column;
        } events[] = {{rise, MoonRise}, {set, MoonSet}, {transit, MoonTransit}};
        for (const auto &e : events) {
            ASSERT_EQ(std::isnan(e.ours), !d.has(e.column)) << where(ref, d) << " column " << e.column;
            if (d.has(e.column)) {
                EXPECT_NEAR(e.ours, d.minutes[e.column], kMoonToleranceMinutes)
                    << where(ref, d) << " column " << e.column;
            }
        }
        if (d.has(MoonTransit) && d.has(MoonRise) && d.has(MoonSet)) {
            const bool transitFirst = d.minutes[MoonTransit] < std::min(d.minutes[MoonRise], d.minutes[MoonSet]);
            EXPECT_EQ(c.status == StatusMoonTransitFirst || c.status == StatusMoonSetAndTransitFirst, transitFirst)
                << where(ref, d);
        }
        kinds.withoutRise += d.has(MoonRise) ? 0 : 1;
        kinds.withoutSet += d.has(MoonSet) ? 0 : 1;
        kinds.withoutBoth += d.has(MoonRise) || d.has(MoonSet) ? 0 : 1;
    }
}

// Twilight as the program shows it: the morning begin and the evening end, each found on its own
// and rounded to the minute, for the three kinds. The reference's days without a begin or without
// an end are ours too, also the edge days near midsummer and midwinter at 64 degrees when one
// side of the night still has the twilight and the other not. The lengths from sunrise and to
// sunset are within half a minute of the reference's.
struct TwilightDayKinds {
    int oneSided = 0, without = 0, checked = 0;
};

void checkTwilightEveryDay(const RiseSetReference &ref, TwilightDayKinds &kinds)
{
    for (const ReferenceDay &d : ref.days) {
        const ReferencePlace &p = ref.places.at(static_cast<std::size_t>(d.place));
        const double tolerance = beyond65(p) ? kHighLatitudeToleranceMinutes : kSunToleranceMinutes;
        for (int kind = 0; kind < 3; ++kind) {
            const SunTwilight t = SunTwilightTimes(astronomy::TwilightDepression(kind), 0, d.date.day(), d.date.month(),
                                                   d.date.year(), p.latitude, p.longitude, p.zone, 0, 0, 0);
            const auto startColumn = static_cast<Column>(CivilStart + 2 * kind);
            const auto endColumn = static_cast<Column>(CivilEnd + 2 * kind);
            ASSERT_EQ(t.begins, d.has(startColumn)) << where(ref, d) << " kind " << kind;
            ASSERT_EQ(t.ends, d.has(endColumn)) << where(ref, d) << " kind " << kind;
            kinds.oneSided += t.begins != t.ends ? 1 : 0;
            kinds.without += !t.begins && !t.ends ? 1 : 0;
            if (t.begins) {
                EXPECT_NEAR(std::lround(t.begin * 60.0), d.minutes[startColumn], tolerance)
                    << where(ref, d) << " kind " << kind;
                if (d.has(SunRise) && d.has(SunSet)) {
                    EXPECT_NEAR(t.morningHours * 60.0, d.minutes[SunRise] - d.minutes[startColumn], 0.5)
                        << where(ref, d);
                }
            }
            if (t.ends) {
                EXPECT_NEAR(std::lround(t.end * 60.0), d.minutes[endColumn], tolerance)
                    << where(ref, d) << " kind " << kind;
                if (d.has(SunRise) && d.has(SunSet)) {
                    EXPECT_NEAR(t.eveningHours * 60.0, d.minutes[endColumn] - d.minutes[SunSet], 0.5) << where(ref, d);
                }
            }
            kinds.checked += beyond65(p) ? 0 : 1;
        }
    }
}

// ---- 2025 ----------------------------------------------------------------------------------------

TEST(LunarDxAccuracy, FixtureCoversSixPlacesBetween65SAnd65NInSeveralZones)
{
    const RiseSetReference &ref = LoadRiseSetReference();
    ASSERT_EQ(ref.days.size(), ref.places.size() * 365u);
    int within65 = 0;
    std::set<double> zones;
    for (const ReferencePlace &p : ref.places) {
        if (!beyond65(p)) {
            ++within65;
            zones.insert(p.zone);
        }
    }
    EXPECT_GE(within65, 6);
    EXPECT_GE(zones.size(), 5u);
}

TEST(LunarDxAccuracy, SunRiseTransitAndSetEveryDayOfTheYear) { checkSunEveryDay(LoadRiseSetReference()); }

TEST(LunarDxAccuracy, MoonRiseTransitAndSetAndTheDaysWithoutThem)
{
    MoonDayKinds kinds;
    checkMoonEveryDay(LoadRiseSetReference(), kinds);
    // The year holds every kind of day this test is meant to see.
    EXPECT_GT(kinds.withoutRise, 100);
    EXPECT_GT(kinds.withoutSet, 100);
    EXPECT_GT(kinds.withoutBoth, 10);
    EXPECT_GT(kinds.setFirst, 1000);
}

TEST(LunarDxAccuracy, TwilightBeginAndEndEveryDayOfTheYear)
{
    TwilightDayKinds kinds;
    checkTwilightEveryDay(LoadRiseSetReference(), kinds);
    EXPECT_EQ(kinds.checked, 8 * 365 * 3);
    EXPECT_GE(kinds.oneSided, 20);
    EXPECT_GT(kinds.without, 1000);
}

// A page asks for the day's rise and set and then for the day's twilights, which need the same
// sunrise and sunset again. The twilight lengths from sunrise and to sunset stay those of the place
// and the day asked for when the rise and set asked for just before were another place's or
// another day's.
TEST(LunarDxAccuracy, TwilightLengthsAfterTheRiseAndSetOfAnotherPlaceOrDay)
{
    const RiseSetReference &ref = LoadRiseSetReference();
    int checked = 0;
    for (const ReferenceDay &d : ref.days) {
        const ReferencePlace &p = ref.places.at(static_cast<std::size_t>(d.place));
        if (beyond65(p) || !d.has(SunRise) || !d.has(SunSet) || !d.has(CivilStart) || !d.has(CivilEnd))
            continue;
        if (checked % 2 == 0) {
            const ReferencePlace &other = ref.places.at((static_cast<std::size_t>(d.place) + 1) % ref.places.size());
            CallRiseAndSet(BodySun, d.date, other.latitude, other.longitude, other.zone);
        } else {
            CallRiseAndSet(BodySun, d.date.addDays(-1), p.latitude, p.longitude, p.zone);
        }
        const SunTwilight t = SunTwilightTimes(astronomy::TwilightDepression(0), 0, d.date.day(), d.date.month(),
                                               d.date.year(), p.latitude, p.longitude, p.zone, 0, 0, 0);
        ASSERT_TRUE(t.begins && t.ends) << where(ref, d);
        EXPECT_NEAR(t.morningHours * 60.0, d.minutes[SunRise] - d.minutes[CivilStart], 0.5) << where(ref, d);
        EXPECT_NEAR(t.eveningHours * 60.0, d.minutes[CivilEnd] - d.minutes[SunSet], 0.5) << where(ref, d);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

// ---- 1753, 1850 and 2140-2150 ----------------------------------------------------------------------
//
// The calendar's whole range, 1753 to 2150, with the tolerances of 2025. Day counts run negative
// before 30 December 1899, so these years also guard every place where a time could be taken for a
// missing event. The reference's delta T is the same Espenak and Meeus polynomials as ours, so
// the two agree to a fraction of a second in every era and need no extra allowance.

TEST(LunarDxAccuracyFarYears, FixtureCoversEveryDayOf1753And1850AndDaysOf2140To2150)
{
    const RiseSetReference &ref = LoadFarYearsRiseSetReference();
    ASSERT_EQ(ref.places.size(), 4u);
    std::vector<std::array<int, 3>> days(ref.places.size());
    for (const ReferenceDay &d : ref.days) {
        const int year = d.date.year();
        const int era = year == 1753 ? 0 : year == 1850 ? 1 : year >= 2140 && year <= 2150 ? 2 : -1;
        ASSERT_GE(era, 0) << where(ref, d);
        ++days.at(static_cast<std::size_t>(d.place))[static_cast<std::size_t>(era)];
    }
    for (const auto &perPlace : days) {
        EXPECT_EQ(perPlace[0], 365);
        EXPECT_EQ(perPlace[1], 365);
        EXPECT_GE(perPlace[2], 150);
    }
}

TEST(LunarDxAccuracyFarYears, SunRiseTransitAndSetEveryDay) { checkSunEveryDay(LoadFarYearsRiseSetReference()); }

TEST(LunarDxAccuracyFarYears, MoonRiseTransitAndSetAndTheDaysWithoutThem)
{
    MoonDayKinds kinds;
    checkMoonEveryDay(LoadFarYearsRiseSetReference(), kinds);
    EXPECT_GT(kinds.withoutRise, 50);
    EXPECT_GT(kinds.withoutSet, 50);
    EXPECT_GT(kinds.setFirst, 500);
}

TEST(LunarDxAccuracyFarYears, TwilightBeginAndEndEveryDay)
{
    TwilightDayKinds kinds;
    checkTwilightEveryDay(LoadFarYearsRiseSetReference(), kinds);
    EXPECT_EQ(kinds.checked, static_cast<int>(LoadFarYearsRiseSetReference().days.size()) * 3);
}

// Delta T turns the engine's dynamical time into the clock's universal time: every era's polynomial
// of Espenak and Meeus, against astronomy-engine's own evaluation of them. Ours counts the decimal
// year from 15 January 2000 at 0h, the reference from 12h; the half day is worth 0.03 s at most.
TEST(LunarDxAccuracyFarYears, DeltaTIsEspenakAndMeeusFromMinus500To2150)
{
    const auto rows = testsupport::FixtureRows("astronomy/lunar_dx_delta_t_minus500_2150.csv");
    ASSERT_EQ(rows.size(), 531u);
    for (const auto &row : rows) {
        const double jd = std::stod(row.at(0));
        EXPECT_NEAR(sky::DeltaTSeconds(jd - sky::kJulianDayOffset), std::stod(row.at(1)), 0.05) << row.at(0);
    }
}

// The Julian view's days, years 1 to 1752, at London and on the equator: the library's own date
// (Julian before 15 October 1582) of the reference's Julian Day, and the view's line for the date
// as the view counts it, Julian up to the changeover chosen (1582 or 1752), Gregorian after it.
// The Julian and the Gregorian 1 June 1700 lie eleven days apart, their sunrises at London six
// minutes.
TEST(LunarDxAccuracyFarYears, JulianViewSunOfYears1To1752)
{
    std::vector<ReferencePlace> places;
    int checkedViews = 0;
    const QRegularExpression line(
        QStringLiteral("^Rise: (\\d\\d):(\\d\\d), Transit: (\\d\\d):(\\d\\d), Set: (\\d\\d):(\\d\\d)$"));
    for (const auto &f : testsupport::FixtureRows("astronomy/lunar_dx_julian_view_sun.csv")) {
        if (f.at(0) == "P") {
            places.push_back({f.at(2), std::stod(f.at(3)), std::stod(f.at(4)), std::stod(f.at(5))});
            continue;
        }
        const ReferencePlace &p = places.at(std::stoul(f.at(0)));
        const bool julian = f.at(1) == "J";
        const int year = std::stoi(f.at(2)), month = std::stoi(f.at(3)), day = std::stoi(f.at(4));
        const std::string what = p.name + " " + f.at(1) + " " + f.at(2) + "-" + f.at(3) + "-" + f.at(4);
        const double expected[3] = {std::stod(f.at(6)) / 60.0, std::stod(f.at(7)) / 60.0, std::stod(f.at(8)) / 60.0};

        int libMonth = 0, libYear = 0;
        double libDay = 0.0;
        JulToGreg(std::stod(f.at(5)), libMonth, libYear, libDay);
        const RiseSetCall c =
            CallRiseAndSet(BodySun, static_cast<int>(libDay), libMonth, libYear, p.latitude, p.longitude, p.zone);
        ASSERT_EQ(c.status, StatusNormal) << what;
        EXPECT_NEAR(c.rise(), expected[0], kSunToleranceMinutes) << what;
        EXPECT_NEAR(c.transit(), expected[1], kSunToleranceMinutes) << what;
        EXPECT_NEAR(c.set(), expected[2], kSunToleranceMinutes) << what;

        astronomy::ObserverPlace observer;
        observer.Latitude = p.latitude;
        observer.Longitude = p.longitude;
        observer.TimeZone = p.zone;
        observer.DstMode = 2;
        for (std::uint8_t reform : {0, 1}) {
            const auto changeover = reform ? std::tuple(1752, 9, 14) : std::tuple(1582, 10, 15);
            if ((std::tuple(year, month, day) < changeover) != julian)
                continue;  // not a day of the view under this changeover
            std::int32_t uk = 0;
            QString sun, moon;
            astronomy::JulianSunAstronomyTexts(observer, uk, true, day, month, year,
                                               reform ? astronomy::CalendarChangeover::September1752
                                                      : astronomy::CalendarChangeover::October1582,
                                               sun, moon);
            const QRegularExpressionMatch m = line.match(sun);
            ASSERT_TRUE(m.hasMatch()) << what << " " << sun.toStdString();
            for (int i = 0; i < 3; ++i) {
                const double minutes = m.captured(1 + 2 * i).toInt() * 60 + m.captured(2 + 2 * i).toInt();
                EXPECT_NEAR(minutes, expected[i], kSunToleranceMinutes) << what << " reform " << int(reform);
            }
            ++checkedViews;
        }
    }
    EXPECT_GE(places.size(), 2u);
    EXPECT_GE(checkedViews, 30);
}

TEST(LunarDxAccuracy, EquinoxesAndSolsticesOf1900To2100WithinTwoMinutes)
{
    const auto rows = testsupport::FixtureRows("astronomy/lunar_dx_seasons_1900_2100.csv");
    ASSERT_EQ(rows.size(), 201u);
    for (const auto &row : rows) {
        const int year = std::stoi(row.at(0));
        for (int kind = 0; kind < 4; ++kind) {
            const QDateTime ref = QDateTime::fromString(QString::fromStdString(row.at(1 + kind)) + QStringLiteral(" ") +
                                                            QString::number(year),
                                                        QStringLiteral("MM-dd HH:mm:ss yyyy"));
            ASSERT_TRUE(ref.isValid()) << row.at(1 + kind);
            int day = 0, month = 0, y = 0, hour = 0, minute = 0;
            FirstEquinox(year, kind, 0, 0.0, 0, false, 0, day, month, y, hour, minute);
            const QDateTime ours(QDate(y, month, day), QTime(hour, minute));
            EXPECT_LE(std::abs(ours.secsTo(ref)), 120) << year << " kind " << kind;
        }
    }
}

TEST(LunarDxAccuracy, IlluminatedFractionWithinHalfAPercent)
{
    const auto rows = testsupport::FixtureRows("astronomy/lunar_dx_moon_fraction_2025.csv");
    ASSERT_GT(rows.size(), 500u);
    for (const auto &row : rows) {
        const double jd = std::stod(row.at(0));
        double fraction = -1.0;
        CalcMoonsFraction(fraction, jd);
        EXPECT_NEAR(fraction, std::stod(row.at(1)), 0.005) << row.at(0);
        // NowTimes gives the same figure as a percentage (jd of the local clock at zone 0).
        double s[10] = {};
        NowTimes(false, 1, s[0], jd, 51.5, 0.0, 0.0, s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]);
        EXPECT_NEAR(s[8], 100.0 * std::stod(row.at(1)), 0.5) << row.at(0);
    }
}

// The phase list of every month of 2024-2026 for a zone with a half hour: the same phases in the
// same order, each within two minutes.
TEST(LunarDxAccuracy, PhasesOfEveryMonthWithinTwoMinutes)
{
    struct Quarter {
        int type;
        QDateTime local;
    };
    const double zone = 5.5;
    std::vector<Quarter> quarters;
    for (const auto &row : testsupport::FixtureRows("astronomy/lunar_dx_moon_quarters_2024_2026.csv")) {
        QDateTime ut = QDateTime::fromString(QString::fromStdString(row.at(1)), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ut.setTimeSpec(Qt::UTC);
        quarters.push_back({std::stoi(row.at(0)), ut.addSecs(static_cast<qint64>(zone * 3600))});
    }
    ASSERT_GT(quarters.size(), 140u);
    int fiveInAMonth = 0;
    for (int year = 2024; year <= 2026; ++year) {
        for (int month = 1; month <= 12; ++month) {
            std::array<std::int32_t, 7> day{}, type{}, hour{}, minute{};
            std::array<QString, 7> texts;
            std::int32_t count = 0, nextDay = 0, nextMonth = 0, nextYear = 0;
            CalcNextMoonPhases(0, month, year, 0, zone, false, 0, true, day, type, hour, minute, count, nextDay,
                               nextMonth, nextYear, texts);
            std::vector<Quarter> expected;
            for (const Quarter &q : quarters)
                if (q.local.date().year() == year && q.local.date().month() == month)
                    expected.push_back(q);
            ASSERT_EQ(count, static_cast<int>(expected.size())) << year << "-" << month;
            fiveInAMonth += count == 5 ? 1 : 0;
            for (int i = 1; i <= count; ++i) {
                const Quarter &q = expected[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(type[i], q.type) << year << "-" << month << " slot " << i;
                const QDateTime ours(QDate(year, month, day[i]), QTime(hour[i], minute[i]), Qt::UTC);
                QDateTime refLocal = q.local;
                refLocal.setTimeSpec(Qt::UTC);
                EXPECT_LE(std::abs(ours.secsTo(refLocal)), 120) << year << "-" << month << " slot " << i;
            }
        }
    }
    EXPECT_GT(fiveInAMonth, 0);
}

}  // namespace
