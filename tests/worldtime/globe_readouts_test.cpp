// The readouts of the place under the pointer on the Sundial page: the small world map's own,
// the compass's "Cursor Position" over the globe in every view and zoom (each place carried back
// to the screen by the textbook projections), the name of the place under it, and the
// prediction mode's time at the clicked longitude.
#include "globe_views_fixture.h"

#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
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

using globetest::GlobeViews;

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

}  // namespace
