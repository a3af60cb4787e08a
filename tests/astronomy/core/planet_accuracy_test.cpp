// The planetary method against an independent ephemeris (astronomy-engine, fixtures made by
// tools/astronomy_reference/make_planet_references.mjs): the apparent places of Mercury to
// Neptune on 60 dates spread over 1900-2100, and their rise and set on five days at seven places
// from 59.9 N to 54.8 S, found as the Planets page finds them (each event from the planet's place
// at that event).
#include "astronomy/core/astro_test_support.h"
#include "astronomy/core/u_astronomy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace astronomy;
using astronomy::test::CountOfDate;

// The method's published accuracy is of the order of an arcminute for the inner planets; the
// long-period terms of the outer ones leave a few.
constexpr double kInnerToleranceArcmin = 2.0;
constexpr double kOuterToleranceArcmin = 5.0;
constexpr double kRiseSetToleranceMinutes = 3.0;

const char *const kNames[7] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};

std::vector<std::vector<std::string>> ReadCsv(const std::string &name)
{
    std::ifstream in(std::string(VELMIRO_TEST_DATA_DIR) + "/astronomy/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string field;
        while (std::getline(s, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// A fixture row's place (columns 1-3: latitude, longitude east positive, zone) and day
// (columns 4-6), standard time; planet in column 7.
PlanetEvents EventsOfRow(const std::vector<std::string> &r)
{
    TAstronomy a(CountOfDate(std::stoi(r[4]), std::stoi(r[5]), std::stoi(r[6])));
    a.zone = std::stod(r[3]);
    a.daylightSavingHours = 0;
    CoordinatePair place;
    MakeCoordPair(place, std::stod(r[2]), std::stod(r[1]));
    a.SetLocation(place);
    return a.CalcPlanetEvents(std::stoi(r[7]));
}

TEST(PlanetAccuracy, ApparentPlacesOf1900To2100)
{
    const auto rows = ReadCsv("planet_places_1900_2100.csv");
    ASSERT_EQ(rows.size(), 7u * 60u);
    double worst[7] = {};
    std::string worstAt[7];
    for (const auto &r : rows) {
        const int y = std::stoi(r[0]), mo = std::stoi(r[1]), d = std::stoi(r[2]);
        const int h = std::stoi(r[3]), mi = std::stoi(r[4]), p = std::stoi(r[5]);
        const double ra = std::stod(r[6]), dec = std::stod(r[7]);
        TAstronomy a(CountOfDate(y, mo, d));
        CoordinatePair greenwich;
        MakeCoordPair(greenwich, 0, 51.48);
        a.SetLocation(greenwich);
        a.SetUniversalTime((h + mi / 60.0L) / 24);
        const TPlanetLocRec loc = a.CalcPlanet(p);
        const double rad = M_PI / 180;
        const double dRa = std::remainder(double(loc.equatorial.first) - ra, 24.0) * 15 * std::cos(dec * rad);
        const double dDec = double(loc.equatorial.second) - dec;
        const double arcmin = std::hypot(dRa, dDec) * 60;
        const std::string at = std::string(kNames[p]) + " " + r[0] + "-" + r[1] + "-" + r[2];
        EXPECT_LT(arcmin, p < 3 ? kInnerToleranceArcmin : kOuterToleranceArcmin) << at;
        if (arcmin > worst[p]) {
            worst[p] = arcmin;
            worstAt[p] = at;
        }
    }
    for (int p = 0; p < 7; ++p)
        std::cout << "worst place of " << worstAt[p] << ": " << worst[p] << "'\n";
}

TEST(PlanetAccuracy, RiseAndSetAtPlacesFrom60SouthTo60North)
{
    const auto rows = ReadCsv("planet_rise_set.csv");
    ASSERT_EQ(rows.size(), 7u * 7u * 5u);
    double worst = 0;
    std::string worstAt;
    int compared = 0;
    for (const auto &r : rows) {
        const int p = std::stoi(r[7]);
        const PlanetEvents ev = EventsOfRow(r);
        const long double events[2] = {ev.rise, ev.set};
        for (int k = 0; k < 2; ++k) {
            if (r[8 + k] == "-")
                continue;
            const double ref = std::stod(r[8 + k]) / 60;
            const double ours = double(events[k]) * 1440;
            // Within a few minutes of midnight an event may fall on either side of it.
            if (ref < 10 || ref > 1430)
                continue;
            const double diff = std::fabs(ours - ref);
            const std::string at =
                r[0] + " " + r[4] + "-" + r[5] + "-" + r[6] + " " + kNames[p] + (k == 0 ? " rise" : " set");
            EXPECT_LT(diff, kRiseSetToleranceMinutes) << at << ": " << ours << " against " << ref;
            ++compared;
            if (diff > worst) {
                worst = diff;
                worstAt = at;
            }
        }
    }
    EXPECT_GT(compared, 400);
    std::cout << "worst rise or set: " << worstAt << ", " << worst << " min\n";
}

// Near local midnight at 61-70 degrees north, where a planet's day can be longer than the clock's:
// every event the day has is found on that day within the tolerance, and none of a neighbouring
// day is taken for it. An event within the tolerance of midnight may be found on either side.
// Fixture: tools/astronomy_reference/make_planet_midnight_references.mjs.
TEST(PlanetAccuracy, RiseTransitAndSetNearMidnightAtHighLatitudes)
{
    const auto rows = ReadCsv("planet_midnight_events.csv");
    ASSERT_GT(rows.size(), 600u);
    constexpr double tolerance = kRiseSetToleranceMinutes * 60;
    auto seconds = [](const std::string &list) {
        std::vector<double> out;
        std::stringstream s(list);
        std::string field;
        while (std::getline(s, field, ';'))
            if (!field.empty())
                out.push_back(std::stod(field));
        return out;
    };
    double worst = 0;
    std::string worstAt;
    int found = 0, none = 0;
    for (const auto &r : rows) {
        const int p = std::stoi(r[7]);
        const PlanetEvents ev = EventsOfRow(r);
        const bool upOrDown = !ev.text.empty();
        const struct {
            const char *name;
            long double time;
            bool missing;
            std::string refs;
        } kinds[3] = {{"rise", ev.rise, ev.noRise || upOrDown, r.size() > 8 ? r[8] : ""},
                      {"transit", ev.transit, ev.noTransit, r.size() > 9 ? r[9] : ""},
                      {"set", ev.set, ev.noSet || upOrDown, r.size() > 10 ? r[10] : ""}};
        for (const auto &k : kinds) {
            const std::string at = r[0] + " " + r[4] + "-" + r[5] + "-" + r[6] + " " + kNames[p] + " " + k.name;
            const std::vector<double> refs = seconds(k.refs);
            auto nearBoundary = [&](double t) { return std::fabs(t) < tolerance || std::fabs(t - 86400) < tolerance; };
            if (k.missing) {
                for (double ref : refs)
                    EXPECT_FALSE(ref >= 0 && ref < 86400 && !nearBoundary(ref))
                        << at << ": none found, the reference has " << ref << " s";
                ++none;
                continue;
            }
            const double ours = double(k.time) * 86400;
            double nearest = 1e9;
            for (double ref : refs)
                nearest = std::min(nearest, std::fabs(ours - ref));
            EXPECT_LT(nearest, tolerance) << at << ": " << ours << " s";
            // A neighbouring day's event must not be taken for the day's own.
            bool ownInDay = false;
            for (double ref : refs)
                ownInDay = ownInDay || (ref >= -tolerance && ref < 86400 + tolerance);
            EXPECT_TRUE(ownInDay) << at << ": " << ours << " s, the day has none";
            ++found;
            if (nearest > worst && nearest < 1e9) {
                worst = nearest;
                worstAt = at;
            }
        }
    }
    std::cout << found << " events found, " << none << " days without one; worst: " << worstAt << ", " << worst
              << " s\n";
}

TEST(PlanetAccuracy, MercurySetJustBeforeMidnightInReykjavikStaysOnItsDay)
{
    // astronomy-engine: Mercury sets at Reykjavik (64.1466 N, 21.9426 W, zone 0) on 1 May 2100
    // at 23:59:14 and next at 00:12:37 on 3 May, so 2 May has no set.
    auto at = [](int day) {
        TAstronomy a(CountOfDate(2100, 5, day));
        CoordinatePair place;
        MakeCoordPair(place, -21.9426, 64.1466);
        a.SetLocation(place);
        return a.CalcPlanetEvents(0);
    };
    const PlanetEvents first = at(1), second = at(2);
    ASSERT_TRUE(first.text.empty());
    EXPECT_FALSE(first.noSet);
    EXPECT_NEAR(double(first.set) * 86400, 23 * 3600 + 59 * 60 + 14, kRiseSetToleranceMinutes * 60);
    EXPECT_TRUE(second.noSet) << double(second.set) * 86400;
    std::cout << "Reykjavik Mercury set 2100-05-01: " << double(first.set) * 86400 << " s after midnight\n";
}

}  // namespace
