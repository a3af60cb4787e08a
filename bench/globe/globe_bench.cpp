// The cost of drawing the Sundial globe with the nine factory layers (globe_scene.h), offscreen,
// painted with the render marks. The frame budget is 16 ms.
//   Sphere, FlatWorld, FlatEurope: a new view each time (a drag or rotation): the sea, land,
//     borders, night side and place names all drawn again.
//   FlatWorldZoom: the flat map's scale a thousandth apart each time (a zoom): the whole world
//     drawn again at the new scale before the view takes its part.
//   SphereTick, FlatWorldTick: the tick's redraw every 40 seconds, where only the Sun has moved.
//   SphereSun, FlatWorldSun: the Sun a degree on each time, so the night side is always shaded
//     again (the view and its names stay).
//   SphereRepaint, FlatWorldRepaint: a paint with nothing changed.
#include "globe_scene.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

using globescene::View;

enum class Change { View, Zoom, Tick, Sun, Nothing };

// One change and the paint after it, apart for callgrind: --toggle-collect='*ChangeAndPaint*'
// counts the instructions of the timed iterations only.
[[gnu::noinline]] void ChangeAndPaint(GlobeWidget &g, Change change, double lat, double lon, double scale, bool &nudged,
                                      double &sunLongitude, QImage &target)
{
    switch (change) {
    case Change::View:
        // A thousandth of a degree apart, so nothing drawn is kept.
        nudged = !nudged;
        g.setCentre(lat, lon + (nudged ? 1e-3 : 0));
        g.redraw();
        break;
    case Change::Zoom:
        nudged = !nudged;
        g.setScaleFactor(scale * (nudged ? 1.001 : 1));
        g.redraw();
        break;
    case Change::Tick:
        // 40 seconds of the Earth's turn.
        sunLongitude -= 40.0 / 240.0;
        g.setSubSolarPoint(worldtime::GeoPoint{sunLongitude, 18.0});
        g.redraw();
        break;
    case Change::Sun:
        sunLongitude -= 1.0;
        g.setSubSolarPoint(worldtime::GeoPoint{sunLongitude, 18.0});
        g.redraw();
        break;
    case Change::Nothing: break;
    }
    g.render(&target);
}

void Redraw(benchmark::State &state, View view, Change change)
{
    globescene::app();
    if (const QString error = globescene::layerError(); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const globescene::Size &size = globescene::kSizes[state.range(0)];
    state.SetLabel(QStringLiteral("%1x%2").arg(size.globeWidth).arg(size.globeHeight).toStdString());
    GlobeWidget g(nullptr, QStringLiteral("Globe41"));
    double sunLongitude = -40.0;
    globescene::setUp(g, view, size, sunLongitude);
    QImage target(g.size(), QImage::Format_RGB32);
    g.render(&target);
    const double lat = g.centreLatitude(), lon = g.centreLongitude(), scale = g.scaleFactor();
    bool nudged = false;
    for (auto _ : state) {
        ChangeAndPaint(g, change, lat, lon, scale, nudged, sunLongitude, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void Sphere(benchmark::State &s) { Redraw(s, View::Sphere, Change::View); }
void FlatWorld(benchmark::State &s) { Redraw(s, View::FlatWorld, Change::View); }
void FlatEurope(benchmark::State &s) { Redraw(s, View::FlatEurope, Change::View); }
void FlatWorldZoom(benchmark::State &s) { Redraw(s, View::FlatWorld, Change::Zoom); }
void SphereTick(benchmark::State &s) { Redraw(s, View::Sphere, Change::Tick); }
void FlatWorldTick(benchmark::State &s) { Redraw(s, View::FlatWorld, Change::Tick); }
void SphereSun(benchmark::State &s) { Redraw(s, View::Sphere, Change::Sun); }
void FlatWorldSun(benchmark::State &s) { Redraw(s, View::FlatWorld, Change::Sun); }
void SphereRepaint(benchmark::State &s) { Redraw(s, View::Sphere, Change::Nothing); }
void FlatWorldRepaint(benchmark::State &s) { Redraw(s, View::FlatWorld, Change::Nothing); }
BENCHMARK(Sphere)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorld)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatEurope)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorldZoom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(SphereTick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorldTick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(SphereSun)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorldSun)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(SphereRepaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatWorldRepaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
