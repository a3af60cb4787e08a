// The globes on a started main window over the factory program folder: the Sundial page's
// presets, zoom, full screen and prediction mode, the page made late, the home menu, and the
// Location page's globe, "Maximise Sundial" and time zone map. The readouts of the place under
// the pointer: globe_readouts_test.cpp; the globe widget's drawing: globe_widget_drawing_test.cpp.
#include "globe_views_fixture.h"

#include "base/ini_file.h"
#include "support/form_fixture.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "worldtime/core/globe_projection.h"
#include "worldtime/globe_widget.h"

#include <gtest/gtest.h>

namespace {

using globetest::GlobeViews;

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
