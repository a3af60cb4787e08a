// The globe views' rules: region presets by screen size, the full-screen layout, the Sundial
// map's city labels and readouts, the prediction shift and the time zone map's drag-pan.
// Expected values are the documented figures and hand calculations written beside them.
#include "worldtime/core/globe_views.h"

#include "worldtime/core/map_labels.h"

#include <gtest/gtest.h>

using namespace worldtime;

namespace {

TEST(GlobeViews, RegionPresetsFollowTheScreenSize)
{
    const struct {
        int code;
        bool full;
        int w, h;
        double lat, lon, scale;
    } cases[] = {
        {RegionEurope, true, 800, 600, 52.46, 14.74, 1.89e-6},   // the last column
        {RegionEurope, true, 1024, 600, 53.95, 16.22, 2.3e-6},   // W >= 1024: the third
        {RegionEurope, true, 640, 480, 49.91, 27.1, 1.3e-6},     // small screens: as not full
        {RegionEurope, false, 1920, 1080, 49.91, 27.1, 1.3e-6},  // not full
        {RegionUSA, true, 800, 768, 34.66, -92.79, 2.77e-6},     // H >= 768
        {RegionAustralasia, true, 1000, 700, -31.67, 144.6, 1.91e-6},
        {RegionAsia, false, 800, 600, 20.43, 102.29, 1.1e-6},
        {RegionMiddleEast, true, 1280, 1024, 27.7, 51.64, 3.2e-6},
        {RegionAfrica, true, 799, 600, 1.86, 18.63, 1.1e-6},  // W < 800 but H not < 600
        {RegionSouthAmerica, true, 1024, 768, -20.44, -61.35, 1.24e-6},
        {RegionCentralEurope, true, 800, 600, 49.3, 20.23, 2.3e-6},
        {RegionAtlanticOcean, false, 1024, 768, -20.9, -59.99, 5e-7},
        {RegionIndianOcean, false, 800, 600, -20.9, -59.99, 5e-7},
    };
    for (const auto &c : cases) {
        GlobeFrame f;
        ASSERT_TRUE(RegionPresetFrame(c.code, c.full, c.w, c.h, f)) << c.code;
        EXPECT_DOUBLE_EQ(f.latitude, c.lat) << c.code << " " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(f.longitude, c.lon) << c.code;
        EXPECT_DOUBLE_EQ(f.scale, c.scale) << c.code;
        EXPECT_FALSE(f.wholeEarth);
    }
    GlobeFrame f;
    ASSERT_TRUE(RegionPresetFrame(RegionAtlanticOcean, true, 1024, 768, f));
    EXPECT_TRUE(f.wholeEarth);
    EXPECT_DOUBLE_EQ(f.latitude, 21.41);
    EXPECT_DOUBLE_EQ(f.longitude, -39.26);
    ASSERT_TRUE(RegionPresetFrame(RegionIndianOcean, true, 800, 600, f));
    EXPECT_TRUE(f.wholeEarth);
    EXPECT_DOUBLE_EQ(f.latitude, 26.42);
    EXPECT_DOUBLE_EQ(f.longitude, 64.02);
    for (int code : {int(RegionHome), int(RegionWorld), 12, -1})
        EXPECT_FALSE(RegionPresetFrame(code, true, 1024, 768, f)) << code;
}

TEST(GlobeViews, FullScreenHomeScale)
{
    EXPECT_DOUBLE_EQ(FullScreenHomeScale(1023, 767), 4.1e-7);
    EXPECT_DOUBLE_EQ(FullScreenHomeScale(800, 600), 4.1e-7);
    EXPECT_DOUBLE_EQ(FullScreenHomeScale(1024, 768), 5.2e-7);
    EXPECT_DOUBLE_EQ(FullScreenHomeScale(1024, 700), 5.2e-7);
    EXPECT_DOUBLE_EQ(FullScreenHomeScale(1440, 900), 7.3209637e-7);
    EXPECT_DOUBLE_EQ(FullScreenHomeScale(1280, 900), 7.3209637e-7);
}

TEST(GlobeViews, FullScreenLayoutKeepsClearOfThePanel)
{
    // A 30-pixel panel at the bottom: window height 768 - 30 + 2, globe 738 high, 14 narrower.
    SundialFullScreen l = SundialFullScreenLayout(QRect(0, 0, 1024, 768), PanelEdge::Bottom, 30, false);
    EXPECT_EQ(l.window, QRect(0, 0, 1024, 740));
    EXPECT_EQ(l.globe, QRect(0, 24, 1010, 738));
    EXPECT_EQ(l.panelHeight, 712);
    EXPECT_FALSE(l.fallsBackToNormal);
    // At the top the window starts below it (c - 2).
    l = SundialFullScreenLayout(QRect(0, 0, 1024, 768), PanelEdge::Top, 30, false);
    EXPECT_EQ(l.window.top(), 28);
    // A panel that hides itself leaves the whole height.
    l = SundialFullScreenLayout(QRect(0, 0, 1024, 768), PanelEdge::Bottom, 30, true);
    EXPECT_EQ(l.window.height(), 770);
    EXPECT_EQ(l.globe.height(), 768);
    // A panel at the side takes nothing from the height.
    l = SundialFullScreenLayout(QRect(0, 0, 1024, 768), PanelEdge::Left, 60, false);
    EXPECT_EQ(l.window.height(), 770);
    // Too low a screen: the normal sizes, centred, with a 408-pixel globe.
    l = SundialFullScreenLayout(QRect(0, 0, 800, 440), PanelEdge::Bottom, 30, false);
    EXPECT_TRUE(l.fallsBackToNormal);
    EXPECT_EQ(l.window, QRect(112, -7, 576, 454));
    EXPECT_EQ(l.globe, QRect(0, 24, 567, 408));
}

// 10 W 20 N: x = round(170 x 1.57222) = 267, y = round(67 x 1.40555 + 83) = 177, top 175;
// width 6 + "* " (5 + 4) + the name's widths.
TEST(GlobeViews, CityLabelsOnTheSundialMap)
{
    SundialLabel l = CalculateLabelXY(QStringLiteral("Dakar"), 20, 10, false);
    EXPECT_EQ(l.x, 267);
    EXPECT_EQ(l.y, 177);
    EXPECT_EQ(l.top, 175);
    EXPECT_EQ(l.width, 15 + MapLabelTextWidth(QStringLiteral("Dakar")));
    EXPECT_EQ(l.left, 261);
    EXPECT_EQ(l.caption, QStringLiteral("' Dakar"));
    // Full screen: y = round(67 x 2.19) = round(146.73) = 147.
    EXPECT_EQ(CalculateLabelXY(QStringLiteral("Dakar"), 20, 10, true).y, 147);
    // South and east: y = round(33.87 x 1.40555 + 209.5) = round(257.11) = 257; x =
    // round(151.21 x 1.57222 + 283) = round(520.73) = 521; full screen y = round(33.87 x
    // 2.2555 + 203) = round(279.39) = 279.
    l = CalculateLabelXY(QStringLiteral("Sydney"), -33.87, -151.21, false);
    EXPECT_EQ(l.y, 257);
    EXPECT_EQ(l.x, 521);
    EXPECT_EQ(CalculateLabelXY(QStringLiteral("Sydney"), -33.87, -151.21, true).y, 279);
    // Within its width of the right edge: "Auckland" (8+7+7+6+3+7+7+7 = 52) is 67 wide; x =
    // round(174.76 x 1.57222 + 283) = 558, and 558 + 67 - 3 >= 567, so it ends near the point.
    l = CalculateLabelXY(QStringLiteral("Auckland"), -36.85, -174.76, false);
    EXPECT_EQ(l.width, 67);
    EXPECT_EQ(l.x, 558);
    EXPECT_EQ(l.left, 558 - 67 + 9);
    EXPECT_EQ(l.caption, QStringLiteral("Auckland'"));
}

TEST(GlobeViews, MapReadout)
{
    EXPECT_EQ(SundialMapReadout(0, 0, false), QStringLiteral("87.00\u00B0 N, 180.00\u00B0 W"));
    // 87 - 253 x 0.7015 = -90.48; 180 - 566 x 0.636 = -179.98.
    EXPECT_EQ(SundialMapReadout(566, 253, false), QStringLiteral("90.48\u00B0 S, 179.98\u00B0 E"));
    // Side panel hidden: 87 - 100 x 0.43534 = 43.47; 180 - 283 x 0.636 = 0.01.
    EXPECT_EQ(SundialMapReadout(283, 100, true), QStringLiteral("43.47\u00B0 N, 0.01\u00B0 W"));
}

// The globe's cursor position in the map readout's form: two decimals, the hemisphere letters,
// longitudes east positive.
TEST(GlobeViews, CompassReadout)
{
    EXPECT_EQ(CompassReadout(17.82, 26.37), QStringLiteral("17.82\u00B0 N, 26.37\u00B0 E"));
    EXPECT_EQ(CompassReadout(-44.7, -20.5), QStringLiteral("44.70\u00B0 S, 20.50\u00B0 W"));
    EXPECT_EQ(CompassReadout(0.004, 179.996), QStringLiteral("0.00\u00B0 N, 180.00\u00B0 E"));
}

TEST(GlobeViews, TitlesAreCapitalisedWordByWord)
{
    EXPECT_EQ(CapitaliseWords(QStringLiteral("NEW YORK city")), QStringLiteral("New York City"));
    EXPECT_EQ(CapitaliseWords(QStringLiteral("são paulo")), QStringLiteral("São Paulo"));
    EXPECT_EQ(CapitaliseWords(QStringLiteral("st. john's")), QStringLiteral("St. John's"));
    EXPECT_EQ(CapitaliseWords(QString()), QString());
}

TEST(GlobeViews, PredictionShiftsInWholeHours)
{
    EXPECT_EQ(PredictionHourShift(20LL * 5400000), 1);    // 20 E: one hour later
    EXPECT_EQ(PredictionHourShift(-40LL * 5400000), -2);  // 40 W: two hours earlier
    EXPECT_EQ(PredictionHourShift(14LL * 5400000), 0);
    EXPECT_EQ(PredictionHourShift(180LL * 5400000), 12);
}

TEST(GlobeViews, ZoneMapDragStopsWithTheImageCoveringThePanel)
{
    const int panel = 385, image = 906;  // the small map
    EXPECT_EQ(ZoneMapDragMove(0, panel, image, -100), -100);
    EXPECT_EQ(ZoneMapDragMove(-100, panel, image, 150), -100);  // the left edge would show
    EXPECT_EQ(ZoneMapDragMove(-100, panel, image, 60), -40);
    // Once past the far edge no further move; the release brings the image back over the panel.
    EXPECT_EQ(ZoneMapDragMove(-521, panel, image, -50), -571);
    EXPECT_EQ(ZoneMapDragMove(-571, panel, image, -50), -571);
    EXPECT_EQ(ZoneMapDragRelease(-571, panel, image, -10), -521);
    EXPECT_EQ(ZoneMapDragRelease(-20, panel, image, 40), 0);
    EXPECT_EQ(ZoneMapDragRelease(-200, panel, image, 0), -200);
}

}  // namespace
