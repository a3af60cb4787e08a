// The Earth's VSOP87D series: the table itself (term counts, the published check values of the
// theory's authors) and the FK5-corrected heliocentric position.

#include "astronomy/core/vsop.h"
#include "astronomy/core/vsop_earth_tables.h"

#include "astronomy/core/astro_test_support.h"

#include <gtest/gtest.h>

namespace astronomy {
namespace {

using namespace astronomy::test;

TEST(VsopEarth, TermCountsAreTheFullSeries)
{
    const int L[6] = {559, 341, 142, 22, 11, 5};
    const int B[6] = {184, 99, 49, 11, 5, 0};
    const int R[6] = {526, 292, 139, 27, 10, 3};
    int total = 0;
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(vsop_earth::kL[p].count, L[p]) << "L" << p;
        EXPECT_EQ(vsop_earth::kB[p].count, B[p]) << "B" << p;
        EXPECT_EQ(vsop_earth::kR[p].count, R[p]) << "R" << p;
        total += vsop_earth::kL[p].count + vsop_earth::kB[p].count + vsop_earth::kR[p].count;
    }
    EXPECT_EQ(total, 2425);
}

TEST(VsopEarth, AccessorsEndEachSeriesWithAZeroTerm)
{
    TVSOPEarth earth;
    VSOPTerm term;
    earth.LongitudeTerm(0, 0, term);
    EXPECT_EQ(term.A, 1.75347045673e8L);  // first term of L0, amplitude times 10^8
    EXPECT_EQ(term.B, 0.0L);
    earth.RadiusTerm(2, 5, term);  // last term of R5
    EXPECT_NE(term.A, 0.0L);

    struct Case {
        int i, p;
    };
    const Case outside[] = {{559, 0}, {-1, 0}, {0, 6}, {0, -1}, {5, 5}};
    for (const Case &c : outside) {
        term = VSOPTerm{1, 2, 3};
        earth.LongitudeTerm(c.i, c.p, term);
        EXPECT_EQ(term.A, 0.0L) << c.i << "," << c.p;
        EXPECT_EQ(term.B, 0.0L);
        EXPECT_EQ(term.C, 0.0L);
    }
    term = VSOPTerm{1, 2, 3};
    earth.LatitudeTerm(0, 5, term);  // B5 does not exist
    EXPECT_EQ(term.A, 0.0L);
}

// Check values published with VSOP87 (file vsop87.chk, Bretagnon & Francou), series VSOP87D,
// body Earth: l, b in radians, r in AU, before any frame correction.
TEST(VsopEarth, SeriesMatchThePublishedCheckValues)
{
    struct Case {
        double jd, l, b, r;
    };
    const Case cases[] = {
        {2451545.0, 1.7519238681, -0.0000039656, 0.9833276819}, {2415020.0, 1.7391225563, -0.0000005679, 0.9832689778},
        {2378495.0, 1.7262638916, 0.0000002083, 0.9832274321},  {2305445.0, 1.7006065938, -0.0000016359, 0.9831254376},
        {2122820.0, 1.6367193623, -0.0000031292, 0.9830331815},
    };
    for (const Case &c : cases) {
        TVSOPEarth earth;
        earth.Date = c.jd - kJulianDayOffset;
        long double l = earth.Longitude();
        while (l >= 2 * 3.14159265358979323846L)
            l -= 2 * 3.14159265358979323846L;
        while (l < 0)
            l += 2 * 3.14159265358979323846L;
        EXPECT_NEAR(static_cast<double>(l), c.l, 2e-10) << c.jd;
        EXPECT_NEAR(static_cast<double>(earth.Latitude()), c.b, 2e-10) << c.jd;
        EXPECT_NEAR(static_cast<double>(earth.Radius()), c.r, 2e-10) << c.jd;
    }
}

TEST(VsopEarth, TauCountsJulianMillenniaFromJ2000Noon)
{
    TVSOPEarth earth;
    earth.Date = 36526.5;
    EXPECT_EQ(earth.Tau(), 0.0L);
    earth.Date = 36526.5 + 365250.0;
    EXPECT_EQ(earth.Tau(), 1.0L);
}

TEST(VsopEarth, PositionAtJ2000IsFk5Corrected)
{
    long double L = 0, B = 0, R = 0;
    VSOPEarthPosition(36526.5, L, B, R);
    EXPECT_NEAR(static_cast<double>(L), 100.3778, 0.00005);
    EXPECT_NEAR(static_cast<double>(B), -0.00024, 0.000005);
    EXPECT_NEAR(static_cast<double>(R), 0.983328, 0.0000005);
    // The FK5 step moves the published series value (1.7519238681 rad) by -0.09033".
    const double published = 1.7519238681 * 180.0 / 3.14159265358979323846;
    EXPECT_NEAR(static_cast<double>(L) - published, -0.09033 / 3600.0, 0.001 / 3600.0);
}

}  // namespace
}  // namespace astronomy
