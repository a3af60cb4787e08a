// The cost of a full redraw of the Sundial globe at 1024 x 768 with the nine factory layers:
// the map composed again (sea, land, borders, the night side, the place names) and painted
// with the render marks (the home circles and name, the "S", a scale bar), as the tick's
// redraw every 40 seconds and every change of view do. The frame budget is 16 ms.
//   Sphere: the whole Earth centred on the home place (3-D home view).
//   FlatWorld: the flat map at the full-screen home scale.
//   FlatEurope: the full-screen Europe preset, where the capitals and cities show.
#include "worldtime/core/globe_layer.h"
#include "worldtime/core/globe_projection.h"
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

void FullRedraw(benchmark::State &state, worldtime::GlobeProjection projection, double lat, double lon, double scale)
{
    app();
    for (const worldtime::GlobeLayer &l : layers())
        if (!l.ok()) {
            state.SkipWithError(qPrintable(l.error));
            return;
        }
    GlobeWidget g(nullptr, QStringLiteral("Globe41"));
    g.resize(1024, 768);
    const double thresholds[9] = {0, 0, 0, 4, 3, 8, 4, 4, 4};
    for (std::size_t i = 0; i < layers().size(); ++i)
        g.addLayer(&layers()[i], thresholds[i]);
    g.setProjection(projection);
    g.setCentre(lat, lon);
    if (scale > 0)
        g.setScaleFactor(scale);
    else
        g.setAltitude(0);
    g.setSubSolarPoint(worldtime::GeoPoint{-40.0, 18.0});
    g.OnRender = [&g](QObject *) {
        QPainter *p = g.Canvas();
        p->setPen(Qt::white);
        g.drawCircle(51.5, -0.1, 150);
        g.drawCircle(51.5, -0.1, 10);
        g.drawText(51.5, 0.2, QStringLiteral("London"));
        p->drawText(QPointF(900, 740), QStringLiteral("1000 KM"));
    };
    QImage target(1024, 768, QImage::Format_RGB32);
    for (auto _ : state) {
        g.redraw();
        g.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void Sphere(benchmark::State &s) { FullRedraw(s, worldtime::GlobeProjection::Spherical, 51.5, -0.1, 0); }
void FlatWorld(benchmark::State &s) { FullRedraw(s, worldtime::GlobeProjection::Mercator, 15.86, -0.1, 5.2e-7); }
void FlatEurope(benchmark::State &s) { FullRedraw(s, worldtime::GlobeProjection::Mercator, 53.95, 16.22, 2.3e-6); }
BENCHMARK(Sphere)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatEurope)->Unit(benchmark::kMillisecond);

}  // namespace
