// The Sundial globe as the benchmarks draw it: the nine factory layers, the three views and the
// four sizes, the Sun and the render marks (the home circles and name, the "S", a scale bar).
//   Sphere: the whole Earth centred on the home place (3-D home view).
//   FlatWorld: the flat home view at the layout's scale.
//   FlatEurope: the Europe preset, where the capitals and cities show.
// Sizes: the page's globe (567 x 220), 1024 x 768, and the globe of the full-screen layout on
// screens of 1920 x 1080 (1906 x 992) and 800 x 600 (786 x 488).
#pragma once

#include "astronomy/astronomy_module.h"
#include "worldtime/core/globe_layer.h"
#include "worldtime/core/globe_projection.h"
#include "worldtime/core/globe_views.h"
#include "worldtime/globe_widget.h"

#include <QApplication>
#include <QPainter>

#include <memory>
#include <vector>

namespace globescene {

inline QApplication &app()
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

inline const std::vector<worldtime::GlobeLayer> &layers()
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

// The first layer that failed to load, or an empty text.
inline QString layerError()
{
    for (const worldtime::GlobeLayer &l : layers())
        if (!l.ok())
            return l.error;
    return QString();
}

enum class View { Sphere, FlatWorld, FlatEurope };

struct Size {
    int globeWidth, globeHeight;
    int screenWidth, screenHeight;  // 0: the normal layout
};
inline constexpr Size kSizes[] = {
    {567, kSundialGlobeHeight, 0, 0}, {1024, 768, 1024, 768}, {1906, 992, 1920, 1080}, {786, 488, 800, 600}};

// The globe `g` set up with every layer, the view at the size and the Sun at `sunLongitude`.
inline void setUp(GlobeWidget &g, View view, const Size &size, double sunLongitude)
{
    app();
    const bool full = size.screenWidth > 0;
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
}

}  // namespace globescene
