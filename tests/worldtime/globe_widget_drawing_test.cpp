// The globe widget alone, drawn over the factory layers: places where the projection puts them,
// the night side where the Sun is down and shaded by its altitude at each pixel, the map composed
// again after each change and kept while nothing changed, the flat map moved by whole pixels, a
// large map drawn in bands, and names kept on the sphere.
#include "support/form_fixture.h"
#include "support/test_files.h"
#include "worldtime/core/globe_layer.h"
#include "worldtime/core/globe_projection.h"
#include "worldtime/globe_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

using testsupport::kFactoryData;

struct Capital {
    const char *name;
    double lat, lon;  // as the major-city layer holds them
};
const Capital kCapitals[] = {{"Berlin", 52.50, 13.37},
                             {"Paris", 48.86, 2.35},
                             {"Rome", 41.89, 12.48},
                             {"Ankara", 39.93, 32.86},
                             {"Moscow", 55.76, 37.62}};

TEST(GlobeWidgetDrawing, CapitalsStandWhereTheProjectionPutsThem)
{
    testsupport::FormFixture f(false);  // the application and fonts
    const worldtime::GlobeLayer cities = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGCities_80G.lyr"));
    ASSERT_TRUE(cities.ok()) << cities.error.toStdString();
    for (const worldtime::GlobeProjection projection :
         {worldtime::GlobeProjection::Mercator, worldtime::GlobeProjection::Spherical}) {
        GlobeWidget g(nullptr, QStringLiteral("Globe"));
        g.resize(567, 253);
        g.addLayer(&cities);
        g.setProjection(projection);
        g.setCentre(49.91, 27.1);  // the Europe preset
        g.setScaleFactor(1.3e-6);
        const QImage &map = g.composedMap();
        for (const Capital &c : kCapitals) {
            const std::optional<QPointF> at = worldtime::GeoToScreen(g.view(), c.lat, c.lon);
            ASSERT_TRUE(at) << c.name;
            // The yellow mark is centred on the point and the place's title is found there.
            const QColor centre = map.pixelColor(int(std::floor(at->x())), int(std::floor(at->y())));
            EXPECT_GT(centre.red(), 200) << c.name;
            EXPECT_GT(centre.green(), 200) << c.name;
            EXPECT_LT(centre.blue(), 80) << c.name;
            EXPECT_EQ(g.titleAt(*at), QLatin1String(c.name));
        }
        EXPECT_EQ(g.titleAt(QPointF(2, 2)), QString());
    }
}

// With the Sun over 0 N 0 E it is noon on the prime meridian and midnight on the date line; at
// 80 degrees from the sub-solar point the Sun stands 10 degrees up, at 100 degrees 10 down.
TEST(GlobeWidgetDrawing, NightSideLiesOppositeTheSun)
{
    testsupport::FormFixture f(false);
    GlobeWidget g(nullptr, QStringLiteral("Globe"));
    g.resize(567, 253);
    g.setProjection(worldtime::GlobeProjection::Mercator);
    g.setCentre(0, 0);
    g.setAltitude(0);
    const QColor sea = g.composedMap().pixelColor(283, 126);
    g.setSubSolarPoint(worldtime::GeoPoint{0, 0});
    const QImage &map = g.composedMap();
    const auto pixel = [&](double lon) {
        const QPointF at = *worldtime::GeoToScreen(g.view(), 0, lon);
        return map.pixelColor(int(at.x()), int(at.y()));
    };
    EXPECT_EQ(pixel(0), sea);
    EXPECT_EQ(pixel(-80), sea);
    EXPECT_LT(pixel(100).blue(), sea.blue() / 2 + 2);
    EXPECT_LT(pixel(179).blue(), sea.blue() / 2 + 2);
    EXPECT_LT(pixel(-100).blue(), sea.blue() / 2 + 2);
    // In twilight (the Sun 3 degrees down at 93 degrees) the sea is only partly darkened.
    EXPECT_LT(pixel(93).blue(), sea.blue());
    EXPECT_GT(pixel(93).blue(), pixel(100).blue());
}

// The shapes are kept while the view stays: a redraw after the Sun moved must show the same
// picture as a globe drawn afresh with the Sun there, and a new view must not show the old one.
TEST(GlobeWidgetDrawing, RedrawWithTheShapesKeptMatchesAFreshDrawing)
{
    testsupport::FormFixture f(false);
    const worldtime::GlobeLayer world = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGWorld_Green.lyr"));
    const worldtime::GlobeLayer cities = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGCities_80G.lyr"));
    ASSERT_TRUE(world.ok() && cities.ok());
    const auto globe = [&](GlobeWidget &g, double centreLon, double sunLon) {
        g.resize(567, 253);
        g.addLayer(&world);
        g.addLayer(&cities);
        g.setProjection(worldtime::GlobeProjection::Mercator);
        g.setCentre(16, centreLon);
        g.setScaleFactor(2.9e-7);
        g.setSubSolarPoint(worldtime::GeoPoint{sunLon, 10});
    };
    GlobeWidget kept(nullptr, QStringLiteral("Kept"));
    globe(kept, 0, 0);
    (void)kept.composedMap();
    const struct {
        double centreLon, sunLon;
    } steps[] = {{0, -60}, {0, -61}, {40, -61}, {40, 90}};
    for (const auto &step : steps) {
        kept.setCentre(16, step.centreLon);
        kept.setSubSolarPoint(worldtime::GeoPoint{step.sunLon, 10});
        kept.redraw();
        GlobeWidget fresh(nullptr, QStringLiteral("Fresh"));
        globe(fresh, step.centreLon, step.sunLon);
        EXPECT_TRUE(kept.composedMap() == fresh.composedMap()) << step.centreLon << " " << step.sunLon;
    }
}

// Hidden (its page left), the globe lets go of its pictures, keeping only its sea, shapes and
// names packed: shown again it paints what it painted before, the whole world of the flat map and
// the sphere alike, and after the Sun or the view moves what a globe drawn afresh paints.
TEST(GlobeWidgetDrawing, ShownAgainAfterItWasHiddenTheGlobeDrawsTheSameMap)
{
    testsupport::FormFixture f(false);
    const worldtime::GlobeLayer world = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGWorld_Green.lyr"));
    const worldtime::GlobeLayer cities = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGCities_80G.lyr"));
    ASSERT_TRUE(world.ok() && cities.ok());
    for (const auto projection : {worldtime::GlobeProjection::Mercator, worldtime::GlobeProjection::Spherical}) {
        const auto setUp = [&](GlobeWidget &g, double centreLon, double sunLon) {
            g.resize(567, 253);
            g.addLayer(&world);
            g.addLayer(&cities);
            g.setProjection(projection);
            g.setCentre(16, centreLon);
            g.setScaleFactor(2.9e-7);
            g.setSubSolarPoint(worldtime::GeoPoint{sunLon, 10});
        };
        const auto fresh = [&](double centreLon, double sunLon) {
            GlobeWidget g(nullptr, QStringLiteral("Fresh"));
            setUp(g, centreLon, sunLon);
            return g.composedMap().copy();
        };
        QWidget page;
        auto *globe = new GlobeWidget(&page, QStringLiteral("Globe"));
        setUp(*globe, 10, -60);
        page.show();
        const QImage before = globe->composedMap().copy();
        EXPECT_TRUE(before == fresh(10, -60)) << int(projection);
        page.hide();
        // What a hidden page's globe keeps is a small part of one picture of its size.
        EXPECT_LT(globe->pictureBytes(), std::size_t(567 * 253 * 4 / 4)) << int(projection);
        page.show();
        EXPECT_TRUE(globe->composedMap() == before) << int(projection);
        page.hide();
        page.show();
        globe->setSubSolarPoint(worldtime::GeoPoint{-20, 10});
        EXPECT_TRUE(globe->composedMap() == fresh(10, -20)) << int(projection);
        page.hide();
        page.show();
        globe->setCentre(16, 40);
        EXPECT_TRUE(globe->composedMap() == fresh(40, -20)) << int(projection);
    }
}

// The widget as a paint shows it (the map and the render marks).
QImage grab(GlobeWidget &g)
{
    QImage img(g.size(), QImage::Format_RGB32);
    g.render(&img);
    return img;
}

// Each change of what the map shows composes it again: after the change the paint shows what a
// globe set up afresh that way shows, and not the picture before it.
TEST(GlobeWidgetDrawing, EachChangeOfTheMapIsPaintedAsAFreshGlobePaintsIt)
{
    testsupport::FormFixture f(false);
    const worldtime::GlobeLayer world = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGWorld_Green.lyr"));
    const worldtime::GlobeLayer cities = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGCities_80G.lyr"));
    ASSERT_TRUE(world.ok() && cities.ok());
    struct State {
        worldtime::GlobeProjection projection = worldtime::GlobeProjection::Spherical;
        double lat = 30, lon = 10, scale = 4e-7;
        int width = 400, height = 240;
        double sunLon = -30;
        bool withCities = true;
        QColor sea{40, 80, 170};
        bool selected = false;
    };
    const auto apply = [&](GlobeWidget &g, const State &s) {
        g.resize(s.width, s.height);
        g.clearLayers();
        g.addLayer(&world);
        if (s.withCities)
            g.addLayer(&cities);
        g.setSurfaceColour(s.sea);
        g.setProjection(s.projection);
        g.setCentre(s.lat, s.lon);
        g.setScaleFactor(s.scale);
        g.setSubSolarPoint(worldtime::GeoPoint{s.sunLon, 10});
        if (s.selected)
            g.selectObjectAt(46.8, 2.4);  // France
    };
    const struct Case {
        const char *what;
        void (*change)(State &);
    } cases[] = {
        {"centre", [](State &s) { s.lon += 5; }},
        {"scale", [](State &s) { s.scale *= 1.5; }},
        {"projection", [](State &s) { s.projection = worldtime::GlobeProjection::Mercator; }},
        {"size", [](State &s) { s.width = 300; }},
        // 20 degrees of the Earth's turn: an hour and 20 minutes.
        {"time", [](State &s) { s.sunLon -= 20; }},
        {"places", [](State &s) { s.withCities = false; }},
        {"sea colour", [](State &s) { s.sea = QColor(10, 30, 90); }},
        {"selection", [](State &s) { s.selected = true; }},
    };
    for (const Case &c : cases) {
        GlobeWidget kept(nullptr, QStringLiteral("Kept"));
        State state;
        apply(kept, state);
        const QImage before = grab(kept);
        c.change(state);
        // The kept globe only has the one setting changed, in the order a user's change comes.
        if (std::string_view(c.what) == "places") {
            kept.clearLayers();
            kept.addLayer(&world);
        } else if (std::string_view(c.what) == "selection") {
            kept.selectObjectAt(46.8, 2.4);
        } else {
            kept.resize(state.width, state.height);
            kept.setSurfaceColour(state.sea);
            kept.setProjection(state.projection);
            kept.setCentre(state.lat, state.lon);
            kept.setScaleFactor(state.scale);
            kept.setSubSolarPoint(worldtime::GeoPoint{state.sunLon, 10});
        }
        kept.redraw();
        const QImage after = grab(kept);
        GlobeWidget fresh(nullptr, QStringLiteral("Fresh"));
        apply(fresh, state);
        EXPECT_TRUE(after == grab(fresh)) << c.what;
        EXPECT_FALSE(after == before) << c.what;
    }
}

// A redraw after the Sun moved less than the night's edge can show on the map paints the same
// picture; one past it shades the night anew.
TEST(GlobeWidgetDrawing, TheSunMovingLessThanAPixelLeavesTheMap)
{
    testsupport::FormFixture f(false);
    GlobeWidget g(nullptr, QStringLiteral("Globe"));
    g.resize(567, 220);
    g.setProjection(worldtime::GlobeProjection::Spherical);
    g.setCentre(0, 0);
    g.setAltitude(0);
    // A pixel of this globe is 1 / radius radians of arc.
    const double pixelDegrees = 180 / std::numbers::pi / g.view().radiusPixels();
    ASSERT_GT(pixelDegrees, 0.5);
    // The Sun is shaded where it stands on a grid of that angle; from a point of the grid, a
    // third of a step stays with it.
    const double start = std::round(-60 / pixelDegrees) * pixelDegrees;
    g.setSubSolarPoint(worldtime::GeoPoint{start, 0});
    const QImage before = grab(g);
    g.setSubSolarPoint(worldtime::GeoPoint{start + pixelDegrees * 0.3, 0});
    g.redraw();
    EXPECT_TRUE(grab(g) == before);
    g.setSubSolarPoint(worldtime::GeoPoint{start + pixelDegrees * 3, 0});
    g.redraw();
    EXPECT_FALSE(grab(g) == before);
}

// The flat map's centre moved by a whole number of pixels' worth of longitude or latitude moves
// the picture by that many pixels, the world repeating every turn of longitude: Mercator's x is
// the longitude times the radius, its y a function of the latitude alone.
TEST(GlobeWidgetDrawing, TheFlatMapMovedByWholePixelsIsThePictureMoved)
{
    testsupport::FormFixture f(false);
    const worldtime::GlobeLayer world = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGWorld_Green.lyr"));
    ASSERT_TRUE(world.ok());
    // A turn of longitude is 640 pixels; the centre stands a quarter pixel east of 0 E so that no
    // edge lies half way between two pixels.
    constexpr double kTurn = 640;
    const double scale = kTurn / (360 * worldtime::kGlobeUnitsPerDegree);
    const double degreesPerPixel = 360 / kTurn;
    const double lon0 = 0.25 * degreesPerPixel;
    const auto picture = [&](double lat, double lon) {
        GlobeWidget g(nullptr, QStringLiteral("Flat"));
        g.resize(600, 400);
        g.addLayer(&world);
        g.setProjection(worldtime::GlobeProjection::Mercator);
        g.setScaleFactor(scale);
        g.setCentre(lat, lon);
        return g.composedMap().copy();
    };
    const QImage before = picture(0, lon0);
    const auto same = [](const QImage &a, const QImage &b, QRect from, QPoint to) {
        long differ = 0;
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                differ += a.pixel(from.x() + x, from.y() + y) != b.pixel(to.x() + x, to.y() + y);
        return differ;
    };
    // Land and sea both in the part compared, so a picture of one colour does not pass.
    const auto colours = [](const QImage &img, QRect r) {
        QList<QRgb> seen;
        for (int y = r.top(); y <= r.bottom(); y += 4)
            for (int x = r.left(); x <= r.right(); x += 4)
                if (!seen.contains(img.pixel(x, y)))
                    seen.append(img.pixel(x, y));
        return seen.size();
    };
    // East by 120 pixels: the map moves left by as many.
    const QImage east = picture(0, lon0 + 120 * degreesPerPixel);
    EXPECT_EQ(same(before, east, QRect(120, 0, 480, 400), QPoint(0, 0)), 0);
    // East by half a turn: the left half shows what was on the right, and the right half the
    // world beyond the date line, which the left of the picture before showed a turn further on.
    const QImage across = picture(0, lon0 + 320 * degreesPerPixel);
    EXPECT_EQ(same(before, across, QRect(320, 0, 280, 400), QPoint(0, 0)), 0);
    EXPECT_EQ(same(before, across, QRect(0, 0, 280, 400), QPoint(320, 0)), 0);
    EXPECT_GT(colours(across, QRect(320, 0, 280, 400)), 2);
    // North by 40 pixels: y = r ln tan(45 + lat / 2), so the centre's latitude goes up to the
    // inverse of 40 pixels' worth and the map moves down.
    const double r = kTurn / (2 * std::numbers::pi);
    const double lat = (2 * std::atan(std::exp(40 / r)) - std::numbers::pi / 2) * 180 / std::numbers::pi;
    const QImage north = picture(lat, lon0);
    EXPECT_EQ(same(before, north, QRect(0, 0, 600, 360), QPoint(0, 40)), 0);
    EXPECT_GT(colours(north, QRect(0, 40, 600, 360)), 2);
    // A whole turn round is the same picture.
    EXPECT_TRUE(picture(0, lon0 + 360) == before);
}

// A picture of the full screen's size is drawn and shaded in bands of rows at once, a small one
// whole: at the same scale and centre, the middle of the large one is the small one. Both
// centres fall on whole pixels, and the flat map's turn of longitude is a whole number of
// pixels, so the two differ at most in a rounding of an antialiased edge.
TEST(GlobeWidgetDrawing, ALargeMapDrawnInBandsMatchesTheMiddleOfASmallOne)
{
    testsupport::FormFixture f(false);
    const worldtime::GlobeLayer world = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGWorld_Green.lyr"));
    const worldtime::GlobeLayer states = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGStates_Green.lyr"));
    ASSERT_TRUE(world.ok() && states.ok());
    // A turn of longitude is 1800 pixels.
    const double scale = 1800 / (360 * worldtime::kGlobeUnitsPerDegree);
    const struct Case {
        worldtime::GlobeProjection projection;
        double lat, lon;
        bool selected;
    } cases[] = {
        {worldtime::GlobeProjection::Spherical, 45, 5, false},
        {worldtime::GlobeProjection::Spherical, 45, 5, true},
        {worldtime::GlobeProjection::Mercator, 0, 0, false},
        {worldtime::GlobeProjection::Mercator, 0, 0, true},
    };
    for (const Case &c : cases) {
        const auto picture = [&](int width, int height) {
            GlobeWidget g(nullptr, QStringLiteral("Globe"));
            g.resize(width, height);
            g.addLayer(&world);
            g.addLayer(&states);
            g.setProjection(c.projection);
            g.setCentre(c.lat, c.lon);
            g.setScaleFactor(scale);
            g.setSubSolarPoint(worldtime::GeoPoint{-40, 18});
            if (c.selected)
                g.selectObjectAt(46.8, 2.4);  // France
            return g.composedMap().copy();
        };
        const QImage large = picture(1906, 992), small = picture(440, 440);
        // The small picture's pixel (x, y) is the large one's (x + 733, y + 276).
        long differ = 0, colours = 0;
        QList<QRgb> seen;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const QRgb a = small.pixel(x, y), b = large.pixel(x + 733, y + 276);
                differ += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))}) > 8;
                if (x % 8 == 0 && y % 8 == 0 && !seen.contains(a))
                    seen.append(a);
            }
        colours = seen.size();
        // A line the small picture's edge cuts may be drawn a pixel aside up to its next point (a
        // long border's line: a hundred pixels or so); a band drawn out of place or left out
        // would differ in thousands.
        EXPECT_LE(differ, small.width() * small.height() / 1000) << int(c.projection) << " " << c.selected;
        // Sea, land, borders and night in the part compared, so a blank picture does not pass.
        EXPECT_GT(colours, 4) << int(c.projection);
    }
}

// The night shade against the Sun's altitude worked out for each pixel on its own, by the
// spherical law of cosines at the place under the pixel: darkened by 55 percent where the Sun
// is 6 degrees or more below the horizon, by that fraction of it in the twilight, not at all
// by day. A plain sea shows the darkening alone.
TEST(GlobeWidgetDrawing, NightShadeFollowsTheSunsAltitudeAtEachPixel)
{
    testsupport::FormFixture f(false);
    const QColor sea(200, 160, 120);
    const struct Case {
        worldtime::GlobeProjection projection;
        double lat, lon, sunLat, sunLon;
    } cases[] = {
        {worldtime::GlobeProjection::Spherical, 51.5, -0.1, 18, -40},
        {worldtime::GlobeProjection::Spherical, -30, 120, -23, 170},
        {worldtime::GlobeProjection::Mercator, 15.86, -0.1, 18, -40},
        {worldtime::GlobeProjection::Mercator, 0, 150, -20, 10},
    };
    for (const Case &c : cases) {
        GlobeWidget g(nullptr, QStringLiteral("Globe"));
        g.resize(500, 300);
        g.setSurfaceColour(sea);
        g.setProjection(c.projection);
        g.setCentre(c.lat, c.lon);
        g.setAltitude(0);
        g.setSubSolarPoint(worldtime::GeoPoint{c.sunLon, c.sunLat});
        const QImage &map = g.composedMap();
        const double rad = std::numbers::pi / 180;
        const double r = g.view().radiusPixels();
        // The Sun is placed to within a pixel's angle, which moves the edge by under a pixel.
        const double slack = 1.0 / r;
        long compared = 0, off = 0;
        for (int y = 0; y < map.height(); y += 3)
            for (int x = 0; x < map.width(); x += 3) {
                const QPointF centre(x + 0.5, y + 0.5);
                // Off the disc's antialiased rim and the flat map's edges only.
                const auto at = worldtime::ScreenToGeo(g.view(), centre);
                const QPointF around[] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}};
                if (!at || std::any_of(std::begin(around), std::end(around),
                                       [&](QPointF d) { return !worldtime::ScreenToGeo(g.view(), centre + d); }))
                    continue;
                const double sinAlt =
                    std::sin(at->lat * rad) * std::sin(c.sunLat * rad) +
                    std::cos(at->lat * rad) * std::cos(c.sunLat * rad) * std::cos((at->lon - c.sunLon) * rad);
                const auto expected = [&](double s) {
                    const double depth = std::clamp(-s / std::sin(6 * rad), 0.0, 1.0);
                    return sea.blue() * (1 - 0.55 * depth);
                };
                const double lo = std::min(expected(sinAlt - slack), expected(sinAlt + slack));
                const double hi = std::max(expected(sinAlt - slack), expected(sinAlt + slack));
                const int blue = map.pixelColor(x, y).blue();
                ++compared;
                // Within the 64 steps of the twilight and the rounding of the colour.
                if (blue < lo - 2.5 || blue > hi + 2.5)
                    ++off;
            }
        EXPECT_GT(compared, 5000) << c.lat << " " << c.lon;
        EXPECT_EQ(off, 0) << c.lat << " " << c.lon;
    }
}

// On the sphere a name that would run past the eastern rim is written to the left of its mark.
TEST(GlobeWidgetDrawing, NamesAtTheEasternRimStayOnTheSphere)
{
    testsupport::FormFixture f(false);
    const worldtime::GlobeLayer cities = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGCities_80G.lyr"));
    ASSERT_TRUE(cities.ok());
    GlobeWidget g(nullptr, QStringLiteral("Globe"));
    g.resize(567, 253);
    g.addLayer(&cities);
    g.setProjection(worldtime::GlobeProjection::Spherical);
    // Seen from above 0 N 0 E, Jakarta (106.80 E) lies 16.8 degrees past the rim; from above
    // 0 N 20 E, 3.2 degrees inside it, a few pixels from the edge of the disc.
    g.setCentre(0, 20);
    g.setAltitude(0);
    (void)g.composedMap();
    const QPointF jakarta = *g.latLonToScreen(-6.17, 106.80);
    const double rim = g.width() / 2.0 + g.view().radiusPixels();
    ASSERT_LT(rim - jakarta.x(), 8);
    EXPECT_EQ(g.titleAt(jakarta + QPointF(-12, 0)), QStringLiteral("Jakarta"));
    EXPECT_EQ(g.titleAt(QPointF(rim + 4, jakarta.y())), QString());
}

}  // namespace
