// The planetary method against an independent ephemeris (astronomy-engine, fixtures made by
// tools/astronomy_reference/make_planet_references.mjs): the apparent places of Mercury to
// Neptune on 60 dates spread over 1900-2100, and their rise and set on five days at seven places
// from 59.9 N to 54.8 S, found as the Planets page finds them (each event from the planet's place
// at that event).
#include "astronomy/core/astro_test_support.h"
#include "astronomy/core/u_astronomy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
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
        const double lat = std::stod(r[1]), lon = std::stod(r[2]), zone = std::stod(r[3]);
        const int p = std::stoi(r[7]);
        TAstronomy a(CountOfDate(std::stoi(r[4]), std::stoi(r[5]), std::stoi(r[6])));
        a.zone = zone;
        a.daylightSavingHours = 0;
        CoordinatePair place;
        MakeCoordPair(place, lon, lat);
        a.SetLocation(place);
        const PlanetEvents ev = a.CalcPlanetEvents(p);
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

}  // namespace
