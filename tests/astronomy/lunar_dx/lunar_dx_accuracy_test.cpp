// Our astronomy library against an independent ephemeris (astronomy-engine, fixtures made by
// tools/astronomy_reference/make_lunar_dx_references.mjs): every day of 2025 at nine places from
// 69.6 N to 64.8 S in seven time zones, the seasons of 1900-2100, the Moon's illuminated fraction
// and the principal phases of 2024-2026. The library shows minutes, so a time within 1 minute of
// the reference is at most half a minute of computing error beside the rounding.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/twilight_distance.h"
#include "astronomy/lunar_dx/rise_set_fixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <set>

namespace {

using namespace lunar_dx;
using namespace lunar_dx::test;

constexpr double kSunToleranceMinutes = 1.0;
constexpr double kMoonToleranceMinutes = 2.0;
// Beyond 65 degrees (Tromso) the days are checked for which events happen, and times loosely.
constexpr double kHighLatitudeToleranceMinutes = 2.0;

bool beyond65(const ReferencePlace &p) { return std::fabs(p.latitude) > 65.0; }

std::string where(const ReferenceDay &d)
{
    return LoadRiseSetReference().places.at(static_cast<std::size_t>(d.place)).name + " " +
           d.date.toString(Qt::ISODate).toStdString();
}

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

TEST(LunarDxAccuracy, SunRiseTransitAndSetEveryDayOfTheYear)
{
    const RiseSetReference &ref = LoadRiseSetReference();
    for (const ReferenceDay &d : ref.days) {
        const ReferencePlace &p = ref.places.at(static_cast<std::size_t>(d.place));
        const RiseSetCall c = CallRiseAndSet(BodySun, d);
        const bool refRisesAndSets = d.has(SunRise) && d.has(SunSet);
        ASSERT_EQ(c.status == StatusNormal, refRisesAndSets) << where(d) << " status " << c.status;
        const double tolerance = beyond65(p) ? kHighLatitudeToleranceMinutes : kSunToleranceMinutes;
        EXPECT_NEAR(c.transit(), d.minutes[SunTransit], tolerance) << where(d);
        if (!refRisesAndSets) {
            // Midnight Sun or polar night: which one the reference shows at the transit.
            EXPECT_EQ(c.status, d.sunUp ? StatusNoRiseOrSet : StatusSunBelow) << where(d);
            EXPECT_EQ(c.above, d.sunUp ? 1 : 0) << where(d);
            EXPECT_EQ(c.riseHour, NoEventHour);
            EXPECT_EQ(c.setHour, NoEventHour);
            continue;
        }
        EXPECT_NEAR(c.rise(), d.minutes[SunRise], tolerance) << where(d);
        EXPECT_NEAR(c.set(), d.minutes[SunSet], tolerance) << where(d);
    }
}

TEST(LunarDxAccuracy, MoonRiseTransitAndSetAndTheDaysWithoutThem)
{
    const RiseSetReference &ref = LoadRiseSetReference();
    int withoutRise = 0, withoutSet = 0, withoutBoth = 0, setFirst = 0;
    for (const ReferenceDay &d : ref.days) {
        const RiseSetCall c = CallRiseAndSet(BodyMoon, d);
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
            setFirst += first ? 1 : 0;
        } else {
            EXPECT_EQ(c.above, d.moonUp ? 1 : 0) << where(d);
        }
        const double transit = c.transitHour == NoEventHour ? std::nan("") : c.transit();
        const struct {
            double ours;
            Column column;
        } events[] = {{rise, MoonRise}, {set, MoonSet}, {transit, MoonTransit}};
        for (const auto &e : events) {
            ASSERT_EQ(std::isnan(e.ours), !d.has(e.column)) << where(d) << " column " << e.column;
            if (d.has(e.column)) {
                EXPECT_NEAR(e.ours, d.minutes[e.column], kMoonToleranceMinutes) << where(d) << " column " << e.column;
            }
        }
        if (d.has(MoonTransit) && d.has(MoonRise) && d.has(MoonSet)) {
            const bool transitFirst = d.minutes[MoonTransit] < std::min(d.minutes[MoonRise], d.minutes[MoonSet]);
            EXPECT_EQ(c.status == StatusMoonTransitFirst || c.status == StatusMoonSetAndTransitFirst, transitFirst)
                << where(d);
        }
        withoutRise += d.has(MoonRise) ? 0 : 1;
        withoutSet += d.has(MoonSet) ? 0 : 1;
        withoutBoth += d.has(MoonRise) || d.has(MoonSet) ? 0 : 1;
    }
    // The year holds every kind of day this test is meant to see.
    EXPECT_GT(withoutRise, 100);
    EXPECT_GT(withoutSet, 100);
    EXPECT_GT(withoutBoth, 10);
    EXPECT_GT(setFirst, 1000);
}

// Twilight as the program shows it: the morning begin and the evening end, each found on its own
// and rounded to the minute, for the three kinds. The reference's days without a begin or without
// an end are ours too, also the edge days near midsummer and midwinter at 64 degrees when one
// side of the night still has the twilight and the other not. The lengths from sunrise and to
// sunset are within half a minute of the reference's.
TEST(LunarDxAccuracy, TwilightBeginAndEndEveryDayOfTheYear)
{
    const RiseSetReference &ref = LoadRiseSetReference();
    int oneSided = 0, without = 0, checked = 0;
    for (const ReferenceDay &d : ref.days) {
        const ReferencePlace &p = ref.places.at(static_cast<std::size_t>(d.place));
        const double tolerance = beyond65(p) ? kHighLatitudeToleranceMinutes : kSunToleranceMinutes;
        for (int kind = 0; kind < 3; ++kind) {
            const SunTwilight t =
                SunTwilightTimes(astronomy::TwilightDepression(kind), 0, d.date.day(), d.date.month(), d.date.year(),
                                 p.latitude, p.longitude, p.zone, 0, 0, 0);
            const auto startColumn = static_cast<Column>(CivilStart + 2 * kind);
            const auto endColumn = static_cast<Column>(CivilEnd + 2 * kind);
            ASSERT_EQ(t.begins, d.has(startColumn)) << where(d) << " kind " << kind;
            ASSERT_EQ(t.ends, d.has(endColumn)) << where(d) << " kind " << kind;
            oneSided += t.begins != t.ends ? 1 : 0;
            without += !t.begins && !t.ends ? 1 : 0;
            if (t.begins) {
                EXPECT_NEAR(std::lround(t.begin * 60.0), d.minutes[startColumn], tolerance) << where(d) << " kind " << kind;
                if (d.has(SunRise) && d.has(SunSet)) {
                    EXPECT_NEAR(t.morningHours * 60.0, d.minutes[SunRise] - d.minutes[startColumn], 0.5) << where(d);
                }
            }
            if (t.ends) {
                EXPECT_NEAR(std::lround(t.end * 60.0), d.minutes[endColumn], tolerance) << where(d) << " kind " << kind;
                if (d.has(SunRise) && d.has(SunSet)) {
                    EXPECT_NEAR(t.eveningHours * 60.0, d.minutes[endColumn] - d.minutes[SunSet], 0.5) << where(d);
                }
            }
            checked += beyond65(p) ? 0 : 1;
        }
    }
    EXPECT_EQ(checked, 8 * 365 * 3);
    EXPECT_GE(oneSided, 20);
    EXPECT_GT(without, 1000);
}

TEST(LunarDxAccuracy, EquinoxesAndSolsticesOf1900To2100WithinTwoMinutes)
{
    const auto rows = astronomy::test::ReadFixture("lunar_dx_seasons_1900_2100.csv");
    ASSERT_EQ(rows.size(), 201u);
    for (const auto &row : rows) {
        const int year = std::stoi(row.at(0));
        for (int kind = 0; kind < 4; ++kind) {
            const QDateTime ref = QDateTime::fromString(QString::fromStdString(row.at(1 + kind)) +
                                                            QStringLiteral(" ") + QString::number(year),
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
    const auto rows = astronomy::test::ReadFixture("lunar_dx_moon_fraction_2025.csv");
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
    for (const auto &row : astronomy::test::ReadFixture("lunar_dx_moon_quarters_2024_2026.csv")) {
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
