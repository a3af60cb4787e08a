// The globes on a started main window over the factory program folder: the globe widget's
// drawing (places where the projection puts them, the night side where the Sun is down), the
// Sundial page's presets, zoom, full screen, readouts and prediction mode, and the Location
// page's globe, "Maximise Sundial" and time zone map.
#include "base/ini_file.h"
#include "support/form_fixture.h"

#include "support/test_files.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "worldtime/core/globe_layer.h"
#include "worldtime/core/globe_projection.h"
#include "worldtime/globe_widget.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

using testsupport::kFactoryData;

// ---- The widget alone -------------------------------------------------------------------------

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

// Hidden (its page left), the globe lets go of its pictures: shown again it paints what it
// painted before, the whole world of the flat map and the sphere alike.
TEST(GlobeWidgetDrawing, ShownAgainAfterItWasHiddenTheGlobeDrawsTheSameMap)
{
    testsupport::FormFixture f(false);
    const worldtime::GlobeLayer world = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGWorld_Green.lyr"));
    const worldtime::GlobeLayer cities = worldtime::LoadGlobeLayer(kFactoryData + QStringLiteral("TGCities_80G.lyr"));
    ASSERT_TRUE(world.ok() && cities.ok());
    for (const auto projection : {worldtime::GlobeProjection::Mercator, worldtime::GlobeProjection::Spherical}) {
        QWidget page;
        auto *globe = new GlobeWidget(&page, QStringLiteral("Globe"));
        globe->resize(567, 253);
        globe->addLayer(&world);
        globe->addLayer(&cities);
        globe->setProjection(projection);
        globe->setCentre(16, 10);
        globe->setScaleFactor(2.9e-7);
        globe->setSubSolarPoint(worldtime::GeoPoint{-60, 10});
        page.show();
        const QImage before = globe->composedMap().copy();
        page.hide();
        page.show();
        EXPECT_TRUE(globe->composedMap() == before) << int(projection);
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

// ---- The pages --------------------------------------------------------------------------------

class GlobeViews : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        f.fake->clock->current = QDateTime(QDate(2009, 3, 5), QTime(12, 0, 0));
        f.start();
    }
    void showSundial() { ui::userSelectTab(f->PageControl1, pgSundial); }
    GlobeWidget &globe() { return *f->Globe41; }
};

TEST_F(GlobeViews, BothGlobesHoldTheirLayers)
{
    // The layers are read when a page with a globe is first shown.
    showSundial();
    EXPECT_EQ(f->Globe41->layerCount(), 9);
    // The Location page, made after the layers were read, gives its globe the first two.
    ASSERT_FALSE(f->PageBuilt(pgLocation));
    f->BuildPage(pgLocation);
    EXPECT_EQ(f->Globe42->layerCount(), 2);
    for (const auto &m : f.fake->dialogs->shown)
        EXPECT_FALSE(m.text.contains(QStringLiteral(".lyr"))) << m.text.toStdString();
}

// A stored home view (code 0) starts as the "Home" item frames it, on the home place's
// longitude; not at the globe's bare 0 N 0 E.
TEST_F(GlobeViews, TheHomeViewStartsOnTheHomePlace)
{
    showSundial();  // made when first shown, with the start's view
    ASSERT_EQ(f->GlobeRegion, 0);
    ASSERT_NE(f->GlobePointLongitude, 0);
    EXPECT_DOUBLE_EQ(globe().centreLongitude(), -f->GlobePointLongitude);
    EXPECT_DOUBLE_EQ(globe().centreLatitude(), globe().isSpherical() ? f->GlobePointLatitude : 16);
}

TEST_F(GlobeViews, EuropeFullScreenFollowsTheScreenSize)
{
    showSundial();
    const struct {
        int w, h;
        double lat, lon, scale;
    } cases[] = {{800, 600, 52.46, 14.74, 1.89e-6}, {1024, 600, 53.95, 16.22, 2.3e-6}};
    for (const auto &c : cases) {
        f.fake->screen->screen = QRect(0, 0, c.w, c.h);
        f->ToolButton44->setDown(true);
        ASSERT_TRUE(ui::userMenuClick(f->Europe1));
        EXPECT_DOUBLE_EQ(globe().centreLatitude(), c.lat) << c.w;
        EXPECT_DOUBLE_EQ(globe().centreLongitude(), c.lon) << c.w;
        EXPECT_DOUBLE_EQ(globe().scaleFactor(), c.scale) << c.w;
        EXPECT_EQ(f->GlobeRegion, 1);
        EXPECT_TRUE(f->Europe1->isChecked());
        EXPECT_FALSE(f->Home1->isChecked());
    }
}

TEST_F(GlobeViews, ZoomInThenOutRestoresTheScaleExactly)
{
    showSundial();
    ASSERT_TRUE(ui::userMenuClick(f->Asia1));
    const double before = globe().scaleFactor();
    ui::userClick(f->ToolButton24);
    EXPECT_DOUBLE_EQ(globe().scaleFactor(), before * 2);
    ui::userClick(f->ToolButton23);
    EXPECT_EQ(globe().scaleFactor(), before);
}

TEST_F(GlobeViews, RightClickOnTheFlatHomeViewCentresAtLatitude1586)
{
    showSundial();
    if (f->ToolButton22->Down())
        ui::userClick(f->ToolButton22);  // the flat map
    ASSERT_TRUE(ui::userMenuClick(f->Home1));
    EXPECT_DOUBLE_EQ(globe().centreLatitude(), 16);
    EXPECT_DOUBLE_EQ(globe().scaleFactor(), 2.9e-7);
    ui::userMouseDown(&globe(), ui::mbRight);
    EXPECT_DOUBLE_EQ(globe().centreLatitude(), 15.86);
    EXPECT_DOUBLE_EQ(globe().centreLongitude(), -f->GlobePointLongitude);
}

TEST_F(GlobeViews, LeavingFullScreenOnAnOceanShowsTheHomeView)
{
    showSundial();
    ui::userClick(f->ToolButton44);
    ASSERT_TRUE(f->ToolButton44->Down());
    EXPECT_TRUE(f->AtlanticOcean1->isVisible());
    ASSERT_TRUE(ui::userMenuClick(f->AtlanticOcean1));
    EXPECT_EQ(f->GlobeRegion, 8);
    ui::userClick(f->ToolButton44);
    EXPECT_FALSE(f->ToolButton44->Down());
    EXPECT_EQ(f->GlobeRegion, 0);
    EXPECT_TRUE(f->Home1->isChecked());
    EXPECT_FALSE(f->AtlanticOcean1->isChecked());
    EXPECT_FALSE(f->AtlanticOcean1->isVisible());
    EXPECT_EQ(f->ClientWidth(), 576);
    EXPECT_EQ(f->ClientHeight(), 454);
    EXPECT_EQ(globe().size(), QSize(567, kSundialGlobeHeight));
}

// In full screen on small and large screens the tools stay on the page and clear of each other,
// and the prediction bars with their captions stay on the globe.
TEST_F(GlobeViews, FullScreenKeepsTheToolsOnThePageAndTheBarsOnTheGlobe)
{
    showSundial();
    if (f->ToolButton22->Down())
        ui::userClick(f->ToolButton22);  // the flat map, where the bars have captions
    const auto right = [](const ui::Control *c) { return c->Left() + c->Width(); };
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        f.fake->screen->screen = QRect(QPoint(0, 0), screen);
        ui::userClick(f->ToolButton44);
        ASSERT_TRUE(f->ToolButton44->Down());
        ui::userClick(f->ToolButton50);
        ASSERT_TRUE(f->ToolButton50->Down());
        EXPECT_LE(right(f->UpDown13), f->SunDialTabSheet->width()) << screen.width();
        EXPECT_LE(right(f->Panel13), f->ToolBar14->Left()) << screen.width();
        EXPECT_LE(right(f->ToolBar14), f->UpDown13->Left() + 1) << screen.width();
        for (const ui::Control *button : std::initializer_list<const ui::Control *>{f->BitBtn44, f->SpeedButton15})
            EXPECT_LE(right(button), f->Panel13->Width()) << screen.width();
        const QRect globeArea = globe().geometry();
        for (const ui::Control *bar : std::initializer_list<const ui::Control *>{f->sbtime, f->sbdate, f->TrackBar2}) {
            const QRect r(bar->Left(), bar->Top(), bar->Width(), bar->Height());
            EXPECT_TRUE(globeArea.contains(r)) << screen.width() << " " << bar->Name().toStdString();
        }
        // The captions' baseline is the line above each bar; their letters start at its left.
        const QImage shot = globe().grab().toImage();
        const int baseline = f->sbtime->Top() - globe().y() - 1;
        bool inked = false;
        for (int y = baseline - 6; y < baseline; ++y)
            for (int x = f->sbtime->Left() - globe().x(); x < f->sbtime->Left() - globe().x() + 20; ++x) {
                const QColor c = shot.pixelColor(x, y);
                inked |= c.red() > 200 && c.green() > 200 && c.blue() > 200;  // white writing
            }
        EXPECT_TRUE(inked) << screen.width();
        ui::userClick(f->ToolButton50);
        ui::userClick(f->ToolButton44);
        ASSERT_FALSE(f->ToolButton44->Down());
    }
    EXPECT_EQ(f->UpDown13->Left(), 551);
    // Back at the normal size the readout panel fills the room between the two tool bars and
    // covers neither: the right bar at 473, the left one as wide as its buttons.
    EXPECT_EQ(f->Panel13->Left(), right(f->ToolBar13));
    EXPECT_EQ(right(f->Panel13), 473);
    EXPECT_EQ(f->ToolBar14->Left(), 473);
}

// The small world map's own readout, where the pointer is on the map itself. Expected values:
// latitude 87 - y x 0.7015, longitude 180 - x x 0.636.
TEST_F(GlobeViews, TheMapsOwnReadoutFollowsItsFormula)
{
    showSundial();
    if (!f->ToolButton49->Down())
        ui::userClick(f->ToolButton49);
    ASSERT_TRUE(f->Compass->isVisible());
    const struct {
        QPoint onMap;
        const char *readout;
    } cases[] = {
        {{0, 0}, "87.00\u00B0 N, 180.00\u00B0 W"},
        {{400, 40}, "58.94\u00B0 N, 74.40\u00B0 E"},
        {{283, 200}, "53.30\u00B0 S, 0.01\u00B0 W"},
    };
    for (const auto &c : cases) {
        ui::userMouseMove(f->WorldmapImg, c.onMap);
        EXPECT_EQ(f->Compass->Caption(), QString::fromUtf8(c.readout)) << c.onMap.x() << "," << c.onMap.y();
    }
    // With "Cursor Position" up the readout is left as it was.
    ui::userClick(f->ToolButton49);
    ui::userMouseMove(f->WorldmapImg, QPoint(0, 0));
    EXPECT_EQ(f->Compass->Caption(), QString::fromUtf8(cases[2].readout));
}

// ---- The cursor position over the globe -------------------------------------------------------

// A readout "17.82° N, 26.37° E" (the compass) or "17° 49' 12" N, 26° 22' 00" E"
// (the globe's own line, a place's name after it) as signed degrees, north and east positive.
std::optional<worldtime::GeoPoint> readoutPlace(const QString &text)
{
    static const QRegularExpression angle(QStringLiteral("(\\d+(?:\\.\\d+)?)\u00B0(?: (\\d+)' (\\d+)\")?\\s*([NSEW])"));
    double values[2] = {0, 0};
    int n = 0;
    for (auto it = angle.globalMatch(text); it.hasNext() && n < 2; ++n) {
        const QRegularExpressionMatch m = it.next();
        double v = m.captured(1).toDouble() + m.captured(2).toDouble() / 60 + m.captured(3).toDouble() / 3600;
        const QString hemisphere = m.captured(4);
        if (hemisphere == QLatin1String("S") || hemisphere == QLatin1String("W"))
            v = -v;
        values[n] = v;
    }
    if (n < 2)
        return std::nullopt;
    return worldtime::GeoPoint{values[1], values[0]};
}

// Where a place stands on the globe's surface, worked out here from the textbook formulas
// (Snyder, Map Projections: A Working Manual, USGS 1987: orthographic eq. 20-3, 20-4; Mercator
// eq. 7-1, 7-2 on a sphere), with the radius the globe's scale gives: 5,400,000 globe units to
// the degree of arc.
QPointF handProjected(const GlobeWidget &g, double lat, double lon)
{
    constexpr double rad = std::numbers::pi / 180;
    const double r = g.scaleFactor() * 5400000.0 / rad;
    double dl = lon - g.centreLongitude();
    dl -= 360 * std::round(dl / 360);
    const double cx = g.width() / 2.0, cy = g.height() / 2.0;
    if (g.isSpherical()) {
        const double p0 = g.centreLatitude() * rad, p = lat * rad;
        return {cx + r * std::cos(p) * std::sin(dl * rad),
                cy - r * (std::cos(p0) * std::sin(p) - std::sin(p0) * std::cos(p) * std::cos(dl * rad))};
    }
    const auto y = [](double phi) { return std::log(std::tan(std::numbers::pi / 4 + phi * rad / 2)); };
    return {cx + r * dl * rad, cy - r * (y(lat) - y(g.centreLatitude()))};
}

// Whether a pixel of the globe shows the Earth: on the sphere inside its disc, on the flat map
// between the parallels of 85 degrees where it stops.
bool onTheEarth(const GlobeWidget &g, QPoint p)
{
    constexpr double rad = std::numbers::pi / 180;
    const double r = g.scaleFactor() * 5400000.0 / rad;
    if (g.isSpherical())
        return std::hypot(p.x() - g.width() / 2.0, p.y() - g.height() / 2.0) <= r;
    const double top = handProjected(g, 85, g.centreLongitude()).y(), bottom = handProjected(g, -85, 0).y();
    return p.y() >= top && p.y() <= bottom;
}

// "Cursor Position" shows the place under the pointer as the globe's own readout does, in every
// projection, at every zoom and in full screen, and nothing where the pointer is off the Earth.
// Each readout is checked by carrying its place back to the screen by hand: it must land on the
// pixel under the pointer (the readout's two decimals are well under a pixel at these scales).
TEST_F(GlobeViews, TheCompassReadsThePlaceUnderThePointerInEveryViewAndZoom)
{
    showSundial();
    if (!f->ToolButton49->Down())
        ui::userClick(f->ToolButton49);
    ASSERT_TRUE(f->Compass->isVisible());
    f.fake->screen->screen = QRect(0, 0, 1280, 1024);
    const struct {
        const char *view;
        bool sphere;
        int zoomIns;
        bool fullScreen;
    } views[] = {
        {"globe", true, 0, false},
        {"globe zoomed in once", true, 1, false},
        {"globe zoomed in twice", true, 2, false},
        {"flat map", false, 0, false},
        {"flat map zoomed in", false, 1, false},
        {"globe in full screen", true, 0, true},
        {"flat map in full screen", false, 0, true},
    };
    for (const auto &v : views) {
        SCOPED_TRACE(v.view);
        if (f->ToolButton22->Down() != v.sphere)
            ui::userClick(f->ToolButton22);
        if (f->ToolButton44->Down() != v.fullScreen)
            ui::userClick(f->ToolButton44);
        ASSERT_TRUE(ui::userMenuClick(f->Home1));
        for (int i = 0; i < v.zoomIns; ++i)
            ui::userClick(f->ToolButton24);
        ASSERT_EQ(globe().isSpherical(), v.sphere);
        const int w = globe().width(), h = globe().height();
        // Points spread over what shows of the Earth, and the view's corners.
        const double d = 0.8 * std::min({globe().scaleFactor() * 5400000.0 * 180 / std::numbers::pi, w / 2.0, h / 2.0});
        const QPoint centre(w / 2, h / 2);
        int shown = 0, off = 0;
        for (const QPoint p :
             {centre, centre + QPointF(0.6 * d, -0.5 * d).toPoint(), centre + QPointF(-0.7 * d, 0.3 * d).toPoint(),
              centre + QPointF(0.2 * d, 0.8 * d).toPoint(), QPoint(w / 2 - 5, 12), QPoint(3, 3),
              QPoint(w - 4, h - 4)}) {
            SCOPED_TRACE(QStringLiteral("at %1, %2").arg(p.x()).arg(p.y()).toStdString());
            f->Compass->setCaption(QStringLiteral("before"));
            ui::userMouseMove(&globe(), p);
            const QString compass = f->Compass->Caption();
            if (!onTheEarth(globe(), p)) {
                EXPECT_EQ(compass, QString());
                ++off;
                continue;
            }
            ++shown;
            const std::optional<worldtime::GeoPoint> at = readoutPlace(compass);
            ASSERT_TRUE(at) << compass.toStdString();
            const QPointF back = handProjected(globe(), at->lat, at->lon);
            EXPECT_LT(std::hypot(back.x() - p.x(), back.y() - p.y()), 0.3) << compass.toStdString();
            // The globe's own line names the same place (to its second of arc).
            const std::optional<worldtime::GeoPoint> own = readoutPlace(f->Label488->Caption());
            ASSERT_TRUE(own) << f->Label488->Caption().toStdString();
            EXPECT_NEAR(own->lat, at->lat, 0.006) << compass.toStdString();
            EXPECT_NEAR(own->lon, at->lon, 0.006) << compass.toStdString();
        }
        EXPECT_GE(shown, 4);
        if (std::string_view(v.view) == "globe" || std::string_view(v.view) == "globe in full screen") {
            EXPECT_GE(off, 2);  // the corners lie beyond the whole Earth's disc
        }
    }
}

TEST_F(GlobeViews, CursorReadoutNamesThePlaceUnderIt)
{
    showSundial();
    if (!f->ToolButton49->Down())
        ui::userClick(f->ToolButton49);
    if (f->ToolButton22->Down())
        ui::userClick(f->ToolButton22);
    ASSERT_TRUE(ui::userMenuClick(f->Europe1));
    (void)globe().composedMap();
    const QPointF berlin = *globe().latLonToScreen(52.50, 13.37);
    ui::userMouseMove(&globe(), berlin.toPoint());
    const QString text = f->Label488->Caption();
    EXPECT_TRUE(text.startsWith(QStringLiteral("52\u00B0 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\" N, 13\u00B0 "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\" E - Berlin"))) << text.toStdString();
}

// The fake clock reads Thursday 5 March 2009 12:00; a Ctrl click at 20 E shows the time one hour
// later, at 40 W two hours earlier.
TEST_F(GlobeViews, PredictionReadoutShiftsByTheClickedLongitude)
{
    showSundial();
    if (f->ToolButton22->Down())
        ui::userClick(f->ToolButton22);
    ASSERT_TRUE(ui::userMenuClick(f->World1));
    ui::userClick(f->ToolButton50);
    ASSERT_TRUE(f->ToolButton50->Down());
    EXPECT_TRUE(f->sbtime->isVisible());
    EXPECT_EQ(f->sbdate->Position(), 63);   // 5 March is day 64
    EXPECT_EQ(f->sbtime->Position(), 720);  // noon
    const struct {
        double lon;
        const char *text12, *text24;
    } cases[] = {{20, "Thursday, 5 March 2009 at 1:00 pm", "Thursday, 5 March 2009 at 13:00:00"},
                 {-40, "Thursday, 5 March 2009 at 10:00 am", "Thursday, 5 March 2009 at 10:00:00"}};
    for (const auto &c : cases) {
        const QPointF at = *globe().latLonToScreen(0, c.lon + 0.5);
        ui::userMouseDown(&globe(), ui::mbLeft, Qt::ControlModifier, at.toPoint());
        EXPECT_NEAR(f->SundialPredictionLongitude / 5400000.0, c.lon + 0.5, 0.5) << c.lon;
        (void)globe().grab();  // a paint, which writes the readout
        EXPECT_EQ(f->Label488->Caption(), QLatin1String(f->Use24HourClock ? c.text24 : c.text12)) << c.lon;
    }
    // Switched off, the bars hide and the prediction starts again from now.
    ui::userClick(f->ToolButton50);
    EXPECT_FALSE(f->sbtime->isVisible());
    EXPECT_EQ(f->SundialPredictionLongitude, 0);
}

// The Sundial page is made when first shown. Shown after the Location page (which reads the
// globes' layers), it has the layers, and the stored cursor position, 3D globe and region the
// start gave a page made with the window.
TEST(SundialPageMadeLate, HasTheLayersAndTheStoredViewOfTheStart)
{
    testsupport::FormFixture f{false};
    f.fake->clock->current = QDateTime(QDate(2009, 3, 5), QTime(12, 0, 0));
    const auto setKey = [&f](const char *file, const char *section, const char *key, const char *value) {
        base::IniFile ini;
        ini.load(f.fake->file(QLatin1String(file)));
        ini.writeString(QLatin1String(section), QLatin1String(key), QLatin1String(value));
        ASSERT_TRUE(ini.save(f.fake->file(QLatin1String(file))));
    };
    setKey("VL2004.INI", "Cursor", "Cursor Position: ", "1");
    setKey("VL2005.INI", "Sundial", "3D:", "1");
    setKey("VL2005.INI", "Sundial", "Chosen Map:", "1");  // Europe
    f.start();
    ASSERT_FALSE(f->PageBuilt(pgSundial));
    ui::userSelectTab(f->PageControl1, pgLocation);
    ASSERT_FALSE(f->PageBuilt(pgSundial));

    ui::userSelectTab(f->PageControl1, pgSundial);
    ASSERT_TRUE(f->PageBuilt(pgSundial));
    EXPECT_EQ(f->Globe41->layerCount(), 9);
    EXPECT_TRUE(f->ToolButton49->Down());
    EXPECT_TRUE(f->Compass->isVisibleTo(f->SunDialTabSheet));
    EXPECT_TRUE(f->ToolButton22->Down());
    EXPECT_TRUE(f->Globe41->isSpherical());
    EXPECT_EQ(f->GlobeRegion, 1);
    EXPECT_TRUE(f->Europe1->isChecked());
    EXPECT_FALSE(f->Home1->isChecked());
    EXPECT_TRUE(f->Europe1->isVisible());
    // Framed as the region's item frames it.
    const double lat = f->Globe41->centreLatitude(), lon = f->Globe41->centreLongitude(),
                 scale = f->Globe41->scaleFactor();
    ASSERT_TRUE(ui::userMenuClick(f->Europe1));
    EXPECT_DOUBLE_EQ(f->Globe41->centreLatitude(), lat);
    EXPECT_DOUBLE_EQ(f->Globe41->centreLongitude(), lon);
    EXPECT_DOUBLE_EQ(f->Globe41->scaleFactor(), scale);
}

// A new home asked the Sundial globe to centre on it before the page was made: the page, made
// later, shows the home view on it, as the page made with the window would have.
TEST_F(GlobeViews, ACentreAskedBeforeTheSundialPageIsMadeShowsOnIt)
{
    ASSERT_FALSE(f->PageBuilt(pgSundial));
    ASSERT_EQ(f->GlobeRegion, 0);
    f->Globe41View.CentreLatitude = 16;
    f->Globe41View.CentreLongitude = -74.01;
    ++f->Globe41View.Redraws;
    f->ApplySundialGlobeRequest();  // as a new home asks it
    showSundial();
    EXPECT_DOUBLE_EQ(globe().centreLatitude(), 16);
    EXPECT_DOUBLE_EQ(globe().centreLongitude(), -74.01);
}

// The home-place menu belongs to the Sundial page: the Location page's "Home Location" opens it
// before that page was ever shown, with the favourites named (the factory's first is Cape
// Town), the home checked and the Sundial's regions left out.
TEST_F(GlobeViews, TheHomeMenuOpensFromTheLocationPageBeforeTheSundialPageIsShown)
{
    ui::userSelectTab(f->PageControl1, pgLocation);
    ASSERT_FALSE(f->PageBuilt(pgSundial));
    ui::userClick(f->ToolButton38);
    ASSERT_TRUE(f->PopupMenu3);
    EXPECT_TRUE(f->PopupMenu3->isVisible());
    EXPECT_TRUE(f->FavouriteMenuItems[1]->Caption().startsWith(QStringLiteral("Cape Town")));
    ASSERT_GE(f->Home.HomeIndex, 1);
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(f->FavouriteMenuItems[slot]->isChecked(), slot == f->Home.HomeIndex) << slot;
    for (ui::TMenuItem *region :
         std::initializer_list<ui::TMenuItem *>{f->Home1, f->Europe1, f->World1, f->AtlanticOcean1})
        EXPECT_FALSE(region->isVisible()) << region->objectName().toStdString();
    f->PopupMenu3->close();
}

TEST_F(GlobeViews, TwoDThreeDSwitchesTheProjection)
{
    showSundial();
    const bool was3D = f->ToolButton22->Down();
    ui::userClick(f->ToolButton22);
    EXPECT_EQ(globe().isSpherical(), !was3D);
    EXPECT_EQ(f->Sundial3D, !was3D);
    ui::userClick(f->ToolButton22);
    EXPECT_EQ(globe().isSpherical(), was3D);
}

TEST_F(GlobeViews, TheSunIsMarkedUnlessTheSundialIsDisabled)
{
    showSundial();
    f->RedrawSundialGlobe();
    ASSERT_TRUE(globe().subSolarPoint());
    // 5 March 2009 12:01 UTC (the fake's zone is UTC): the Sun's declination is about -6.0
    // degrees and the equation of time about -11.6 minutes, so the Sun crosses Greenwich at
    // 12:11.6 and at 12:01 stands 10.6 minutes (2.65 degrees) east of it.
    EXPECT_NEAR(globe().subSolarPoint()->lat, -6.0, 0.3);
    EXPECT_NEAR(globe().subSolarPoint()->lon, 2.65, 0.3);
    f->DisableSundial = true;
    f->RedrawSundialGlobe();
    EXPECT_FALSE(globe().subSolarPoint());
}

// The marks the Sundial page writes over its map (the sub-solar "S", the home's name in large
// letters, the scale bar) and the layers' places keep apart: no place's mark or name lies under
// them. On the flat world map London is home; the Sun is put over Canberra, whose name the
// major-city layer shows there.
TEST_F(GlobeViews, PlacesKeepClearOfTheSunMarkTheHomeNameAndTheScaleBar)
{
    showSundial();
    if (f->ToolButton22->Down())
        ui::userClick(f->ToolButton22);
    ASSERT_TRUE(ui::userMenuClick(f->World1));
    ASSERT_EQ(f->GlobeHomeName, QStringLiteral("London"));
    globe().setSubSolarPoint(worldtime::GeoPoint{149.13, -35.28});
    globe().repaint();
    const QPointF canberra = *globe().latLonToScreen(-35.28, 149.13);
    // The "S", 20 points high, covers some 8 pixels each side of its point and 9 above and below.
    for (int dx = -8; dx <= 8; dx += 2)
        for (int dy = -9; dy <= 9; dy += 3)
            EXPECT_EQ(globe().titleAt(canberra + QPointF(dx, dy)), QString()) << "S " << dx << "," << dy;
    // "London" in 20 points runs some 85 pixels right of the home point, 9 pixels above and below.
    const QPointF london = *globe().latLonToScreen(51.5, -0.12);
    for (int dx = 8; dx <= 84; dx += 4)
        for (int dy = -9; dy <= 9; dy += 3)
            EXPECT_EQ(globe().titleAt(london + QPointF(dx, dy)), QString()) << "London " << dx << "," << dy;
    // The scale bar: "0" and the distance over a line one inch long, 50 pixels from the right
    // edge and 25 from the foot.
    const int inch = globe().logicalDpiX(), x0 = globe().width() - inch - 50, y0 = globe().height() - 25;
    for (int x = x0 - 4; x <= x0 + inch + 20; x += 4)
        for (int y = y0; y <= y0 + 20; y += 4)
            EXPECT_EQ(globe().titleAt(QPointF(x, y)), QString()) << "scale bar " << x << "," << y;
}

TEST_F(GlobeViews, LocationGlobeFollowsThePickerAndMaximise)
{
    ui::userSelectTab(f->PageControl1, pgLocation);
    GlobeWidget &g = *f->Globe42;
    EXPECT_DOUBLE_EQ(g.centreLatitude(), f->CurrentLatitude);
    EXPECT_DOUBLE_EQ(g.centreLongitude(), -f->CurrentLongitude);
    EXPECT_TRUE(g.hasSelection());  // the land the place stands on
    if (f->ToolButton47->Down())
        ui::userClick(f->ToolButton47);
    const double zoom = g.scaleFactor();
    ui::userClick(f->BitBtn40);
    EXPECT_DOUBLE_EQ(g.scaleFactor(), zoom * 1.25);
    ui::userClick(f->BitBtn41);
    EXPECT_DOUBLE_EQ(g.scaleFactor(), zoom);
    // "Maximise Sundial": the whole flat map.
    ui::userClick(f->ToolButton47);
    ASSERT_TRUE(f->ToolButton47->Down());
    EXPECT_TRUE(g.wholeEarth());
    EXPECT_TRUE(g.isSpherical());
    EXPECT_TRUE(f->GlobeZoomLocked);
    EXPECT_FALSE(f->ShowZoneMap);
    ui::userClick(f->ToolButton47);
    EXPECT_FALSE(f->GlobeZoomLocked);
    EXPECT_TRUE(f->ShowZoneMap);
}

TEST_F(GlobeViews, TimeZoneMapDragsWithinItsPanel)
{
    ui::userSelectTab(f->PageControl1, pgLocation);
    ASSERT_FALSE(f->ToolButton46->Down());
    ui::userClick(f->ToolButton46);  // its press shows the map, its release holds the button down
    EXPECT_TRUE(f->ToolButton46->Down());
    ASSERT_TRUE(f->Panel35->isVisible());
    EXPECT_FALSE(f->Globe42->isVisible());
    EXPECT_TRUE(f->ShowTimeZoneMap);
    EXPECT_FALSE(f->Image7->Picture().isNull());
    ui::Control *image = f->Image7;
    ASSERT_EQ(image->Left(), 0);
    // A drag 50 pixels to the left.
    ui::userMouseDown(f->Image7, ui::mbLeft, Qt::NoModifier, QPoint(100, 100));
    ui::userMouseMove(f->Image7, QPoint(50, 100), Qt::LeftButton);
    ui::userMouseUp(f->Image7, ui::mbLeft, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(image->Left(), -50);
    EXPECT_EQ(f->LocationMapX, -50);
    // Far beyond the right edge: the image stops covering the panel.
    ui::userMouseDown(f->Image7, ui::mbLeft, Qt::NoModifier, QPoint(100, 100));
    ui::userMouseMove(f->Image7, QPoint(-900, 100), Qt::LeftButton);
    ui::userMouseUp(f->Image7, ui::mbLeft, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(image->Left(), f->Panel35->width() - f->Image7->width());
    // A right press: back to where it started.
    ui::userMouseDown(f->Image7, ui::mbRight, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(image->Left(), f->SavedLocationMapX);
    ui::userMouseUp(f->Image7, ui::mbRight, Qt::NoModifier, QPoint(10, 10));
}

}  // namespace
