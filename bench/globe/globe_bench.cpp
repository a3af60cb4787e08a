// The cost of a full redraw of the Sundial globe with the nine factory layers: the map composed
// again (sea, land, borders, the night side, the place names) and painted with the render marks
// (the home circles and name, the "S", a scale bar), as every change of view does; and the
// tick's redraw every 40 seconds, where only the Sun has moved. The frame budget is 16 ms.
//   Sphere: the whole Earth centred on the home place (3-D home view).
//   FlatWorld: the flat home view at the layout's scale.
//   FlatEurope: the Europe preset, where the capitals and cities show.
// Sizes: the page's globe (567 x 220), 1024 x 768, and the globe of the full-screen layout on
// screens of 1920 x 1080 (1906 x 992) and 800 x 600 (786 x 488).
#include "astronomy/astronomy_module.h"
#include "worldtime/core/globe_layer.h"
#include "worldtime/core/globe_projection.h"
#include "worldtime/core/globe_views.h"
#include "worldtime/globe_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "globe_bench";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *a;
}

const std::vector<worldtime::GlobeLayer> &layers()
{
    static const std::vector<worldtime::GlobeLayer> all = [] {
        std::vector<worldtime::GlobeLayer> v;
        for (const char *name : {"TGWorld_Green", "TGStates_Green", "TGCities_80G", "Statecap_Black_72",
                                 "Other_Capitals76", "Other_Cities64", "Australasia5", "Can_Caps3", "Mx_Caps4"})
            v.push_back(worldtime::LoadGlobeLayer(QStringLiteral(VELMIRO_FACTORY_DIR "/Data/%1.lyr").arg(name)));
        return v;
    }();
    return all;
}

enum class View { Sphere, FlatWorld, FlatEurope };

struct Size {
    int globeWidth, globeHeight;
    int screenWidth, screenHeight;  // 0: the normal layout
};
constexpr Size kSizes[] = {
    {567, kSundialGlobeHeight, 0, 0}, {1024, 768, 1024, 768}, {1906, 992, 1920, 1080}, {786, 488, 800, 600}};

// sunOnly: the tick's redraw, where the view stays and the Sun moves on.
void Redraw(benchmark::State &state, View view, bool sunOnly)
{
    app();
    for (const worldtime::GlobeLayer &l : layers())
        if (!l.ok()) {
            state.SkipWithError(qPrintable(l.error));
            return;
        }
    const Size &size = kSizes[state.range(0)];
    state.SetLabel(QStringLiteral("%1x%2").arg(size.globeWidth).arg(size.globeHeight).toStdString());
    const bool full = size.screenWidth > 0;
    GlobeWidget g(nullptr, QStringLiteral("Globe41"));
    g.resize(size.globeWidth, size.globeHeight);
    const double thresholds[9] = {0, 0, 0, 4, 3, 8, 4, 4, 4};
    for (std::size_t i = 0; i < layers().size(); ++i)
        g.addLayer(&layers()[i], thresholds[i]);
    switch (view) {
    case View::Sphere:
        g.setProjection(worldtime::GlobeProjection::Spherical);
        g.setCentre(51.5, -0.1);
        g.setAltitude(0);
        break;
    case View::FlatWorld:
        g.setProjection(worldtime::GlobeProjection::Mercator);
        g.setCentre(15.86, -0.1);
        g.setScaleFactor(full ? worldtime::FullScreenHomeScale(size.screenWidth, size.screenHeight) : 2.9e-7);
        break;
    case View::FlatEurope: {
        worldtime::GlobeFrame frame;
        worldtime::RegionPresetFrame(worldtime::RegionEurope, full, size.screenWidth, size.screenHeight, frame);
        g.setProjection(worldtime::GlobeProjection::Mercator);
        g.setCentre(frame.latitude, frame.longitude);
        g.setScaleFactor(frame.scale);
        break;
    }
    }
    double sunLongitude = -40.0;
    g.setSubSolarPoint(worldtime::GeoPoint{sunLongitude, 18.0});
    g.OnRender = [&g](QObject *) {
        QPainter *p = g.Canvas();
        p->setPen(Qt::white);
        g.drawCircle(51.5, -0.1, 150);
        g.drawCircle(51.5, -0.1, 10);
        g.drawText(51.5, 0.2, QStringLiteral("London"));
        if (const auto sun = g.subSolarPoint())
            g.drawText(sun->lat, sun->lon, QStringLiteral("S"));
        p->drawText(QPointF(g.width() - 100, g.height() - 25), QStringLiteral("1000 KM"));
    };
    QImage target(g.size(), QImage::Format_RGB32);
    g.render(&target);
    const double lat = g.centreLatitude(), lon = g.centreLongitude();
    bool nudged = false;
    for (auto _ : state) {
        if (sunOnly) {
            // 40 seconds of the Earth's turn.
            sunLongitude -= 40.0 / 240.0;
            g.setSubSolarPoint(worldtime::GeoPoint{sunLongitude, 18.0});
        } else {
            // A new view each time (a thousandth of a degree apart), so nothing drawn is kept.
            nudged = !nudged;
            g.setCentre(lat, lon + (nudged ? 1e-3 : 0));
        }
        g.redraw();
        g.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void Sphere(benchmark::State &s) { Redraw(s, View::Sphere, false); }
void FlatWorld(benchmark::State &s) { Redraw(s, View::FlatWorld, false); }
void FlatEurope(benchmark::State &s) { Redraw(s, View::FlatEurope, false); }
void SphereTick(benchmark::State &s) { Redraw(s, View::Sphere, true); }
void FlatWorldTick(benchmark::State &s) { Redraw(s, View::FlatWorld, true); }
BENCHMARK(Sphere)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorld)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatEurope)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(SphereTick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorldTick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
