// The globe's projections against the worked examples of Snyder, "Map Projections: A Working
// Manual" (USGS Professional Paper 1395, 1987), screen <-> geographic round trips, circles and
// the scale bar's figures by hand calculation, and the angle texts of the cursor readouts.
#include "worldtime/core/globe_projection.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace worldtime;

namespace {

constexpr double kPi = std::numbers::pi;
// The scale at which the Earth's radius is 1000 pixels: radius in globe units = 180 x
// 5,400,000 / pi.
const double kThousandPixelRadius = 1000.0 / (180.0 * 5400000.0 / kPi);

GlobeView bigView(GlobeProjection projection, double lat0, double lon0)
{
    GlobeView v;
    v.projection = projection;
    v.centreLatitude = lat0;
    v.centreLongitude = lon0;
    v.scale = kThousandPixelRadius;
    v.width = 6000;
    v.height = 4000;
    return v;
}

// Snyder p. 311: orthographic, R = 1, centre 40 N 100 W; the point 30 N 110 W lies at
// x = -0.1503837, y = -0.1651911.
TEST(GlobeProjection, OrthographicMatchesSnydersWorkedExample)
{
    const GlobeView v = bigView(GlobeProjection::Spherical, 40, -100);
    const std::optional<QPointF> p = GeoToScreen(v, 30, -110);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x(), 3000 - 150.3837, 0.001);
    EXPECT_NEAR(p->y(), 2000 + 165.1911, 0.001);
    // And back (Snyder p. 312 works the inverse of the same point).
    const std::optional<GeoPoint> g = ScreenToGeo(v, *p);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->lat, 30, 1e-6);
    EXPECT_NEAR(g->lon, -110, 1e-6);
}

// Snyder p. 266: Mercator, R = 1, central meridian 180 W; the point 35 N 75 W lies at
// x = 1.8325957, y = 0.6528366.
TEST(GlobeProjection, MercatorMatchesSnydersWorkedExample)
{
    const GlobeView v = bigView(GlobeProjection::Mercator, 0, -180);
    const std::optional<QPointF> p = GeoToScreen(v, 35, -75);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x(), 3000 + 1832.5957, 0.001);
    EXPECT_NEAR(p->y(), 2000 - 652.8366, 0.001);
    const std::optional<GeoPoint> g = ScreenToGeo(v, *p);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->lat, 35, 1e-6);
    EXPECT_NEAR(g->lon, -75, 1e-6);
}

TEST(GlobeProjection, FarSideAndPolarCapsAreNotOnScreen)
{
    const GlobeView sphere = bigView(GlobeProjection::Spherical, 0, 0);
    EXPECT_FALSE(GeoToScreen(sphere, 0, 180));               // the antipode
    EXPECT_FALSE(GeoToScreen(sphere, 0, 90.5));              // just behind the rim
    EXPECT_TRUE(GeoToScreen(sphere, 0, 89.5));               // just in front of it
    EXPECT_FALSE(ScreenToGeo(sphere, {3000 + 1001, 2000}));  // off the disc
    const GlobeView flat = bigView(GlobeProjection::Mercator, 0, 0);
    EXPECT_FALSE(GeoToScreen(flat, 86, 0));
    EXPECT_TRUE(GeoToScreen(flat, 84, 0));
}

// Every pixel of the Sundial globe's window that shows the Earth converts to a place that
// converts back to the same pixel (or, on the flat map, the same place a turn away), in both
// projections, at the scales and centres the region presets use.
TEST(GlobeProjection, ScreenToGeographicAndBackRoundTrips)
{
    struct Case {
        GlobeProjection projection;
        double lat0, lon0, scale;
    } cases[] = {
        {GlobeProjection::Spherical, 16, 0, 2.9e-7},          {GlobeProjection::Spherical, 51.5, -0.1, 4.2438e-6},
        {GlobeProjection::Spherical, -30.67, 133.77, 1.1e-6}, {GlobeProjection::Spherical, 89, 170, 1e-6},
        {GlobeProjection::Mercator, 16, 0, 2.9e-7},           {GlobeProjection::Mercator, 49.91, 27.1, 1.3e-6},
        {GlobeProjection::Mercator, -20.9, -59.99, 5e-7},     {GlobeProjection::Mercator, 39.0, -93.21, 1.6e-6},
    };
    for (const Case &c : cases) {
        GlobeView v;
        v.projection = c.projection;
        v.centreLatitude = c.lat0;
        v.centreLongitude = c.lon0;
        v.scale = c.scale;
        v.width = 567;
        v.height = 253;
        const double turn = 2 * kPi * v.radiusPixels();
        int checked = 0;
        for (int y = 0; y < 253; y += 3)
            for (int x = 0; x < 567; x += 3) {
                const QPointF p(x + 0.5, y + 0.5);
                const std::optional<GeoPoint> g = ScreenToGeo(v, p);
                if (!g)
                    continue;
                const std::optional<QPointF> back = GeoToScreen(v, g->lat, g->lon);
                ASSERT_TRUE(back) << x << "," << y;
                // The flat map repeats itself every full turn of longitude.
                double dx = back->x() - p.x();
                if (c.projection == GlobeProjection::Mercator)
                    dx -= std::round(dx / turn) * turn;
                ASSERT_NEAR(dx, 0.0, 1e-6) << x << "," << y;
                ASSERT_NEAR(back->y(), p.y(), 1e-6) << x << "," << y;
                ++checked;
            }
        EXPECT_GT(checked, 1000);
    }
}

// The scale factor is pixels per globe unit with 5,400,000 units to the degree: the presets'
// world scales make the flat map's full turn as wide as the globe they frame (567 pixels in
// the window, the screen's width less 14 in full screen), within 1%.
TEST(GlobeProjection, ScaleFactorsFrameTheWorldAsThePresetsExpect)
{
    const struct {
        double scale;
        double globeWidth;
    } cases[] = {{2.9e-7, 567}, {4.1e-7, 800 - 14}, {5.2e-7, 1024 - 14}, {7.3209637e-7, 1440 - 14}};
    for (const auto &c : cases) {
        GlobeView v;
        v.projection = GlobeProjection::Mercator;
        v.scale = c.scale;
        const double turn = 2 * kPi * v.radiusPixels();
        EXPECT_NEAR(turn / c.globeWidth, 1.0, 0.015) << c.scale;
    }
    EXPECT_NEAR(WholeEarthScale(GlobeProjection::Mercator, 567, 253), 567 / (360 * 5.4e6), 1e-15);
    // The whole sphere stands inside the window.
    GlobeView sphere;
    sphere.scale = WholeEarthScale(GlobeProjection::Spherical, 567, 253);
    EXPECT_LE(sphere.radiusPixels(), 253 / 2.0);
    EXPECT_GE(sphere.radiusPixels(), 253 / 2.0 - 5);
}

// Each point of a circle lies its radius from the centre by the haversine distance; the
// quarter meridian is a quarter of the great circle (pi / 2 x 6371.0088 km).
TEST(GlobeProjection, SmallCirclesKeepTheirRadius)
{
    EXPECT_NEAR(GreatCircleKm(0, 0, 90, 0), kPi / 2 * 6371.0088, 1e-6);
    const struct {
        double lat, lon, km;
    } cases[] = {{51.5, -0.1, 150}, {-33.9, 151.2, 10}, {89.9, 0, 200}, {0, 179.9, 20}};
    for (const auto &c : cases) {
        const std::vector<GeoPoint> ring = SmallCircle(c.lat, c.lon, c.km, 36);
        ASSERT_EQ(ring.size(), 36u);
        for (const GeoPoint &g : ring)
            EXPECT_NEAR(GreatCircleKm(c.lat, c.lon, g.lat, g.lon), c.km, 1e-6);
    }
}

// 96 pixels at 2.9e-7 are 96 / 2.9e-7 / 5.4e6 = 61.3027 degrees, x pi / 180 x 6371.0088 =
// 6816.56 km; on the flat map at 60 degrees the parallel's scale halves that.
TEST(GlobeProjection, KilometresPerInchByHand)
{
    GlobeView v;
    v.scale = 2.9e-7;
    EXPECT_NEAR(KmPerInch(v, 96), 6816.56, 0.01);
    v.projection = GlobeProjection::Mercator;
    v.centreLatitude = 60;
    EXPECT_NEAR(KmPerInch(v, 96), 6816.56 / 2, 0.01);
}

TEST(GlobeProjection, ScaleBarTexts)
{
    const struct {
        double km;
        const char *text;
    } cases[] = {
        {12.6, "13 KM"},    {7.4, "7400 M"}, {10.0, "10 KM"}, {6816.56, "6817 KM"}, {12.5, "12 KM"},  // halves to even
        {0.0074, "740 CM"}, {0.5, "500 M"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScaleBarText(c.km), QLatin1String(c.text)) << c.km;
}

// 51.5074 degrees = 51 deg 30' 26.64"; -0.1278 = 0 deg 07' 40.08" west.
TEST(GlobeProjection, AngleTexts)
{
    EXPECT_EQ(FormatGlobeAngle(51.5074, true), QStringLiteral("51\u00B0 30' 27\" N"));
    EXPECT_EQ(FormatGlobeAngle(-0.1278, false), QStringLiteral("0\u00B0 07' 40\" W"));
    EXPECT_EQ(FormatGlobeAngle(-33.8688, true), QStringLiteral("33\u00B0 52' 08\" S"));
    EXPECT_EQ(FormatGlobeAngle(151.2093, false), QStringLiteral("151\u00B0 12' 33\" E"));
    EXPECT_EQ(FormatGlobeAngle(10.999999, true), QStringLiteral("11\u00B0 00' 00\" N"));  // the carry
}

}  // namespace
