// What the globe widget's drawing files share (not part of its interface): the core's types by
// their short names, a degree in radians, the size from which a picture is drawn in two bands of
// rows at once and the way it is, the colours of the layers' styles, whether two views are one,
// and the runs of the places' tiles that the composed map puts over the shapes.
#pragma once

#include "ui/win_color.h"
#include "worldtime/globe_widget.h"

#include <QColor>
#include <QRect>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <system_error>
#include <thread>

// The core's types, by the names the drawing files use.
using worldtime::GeoPoint;
using worldtime::GlobeLayer;
using worldtime::GlobeLayerKind;
using worldtime::GlobeProjection;
using worldtime::GlobeProjector;
using worldtime::GlobeView;
using worldtime::ProjectedPoint;

namespace globedraw {

// Radians a degree.
inline constexpr double kRad = std::numbers::pi / 180.0;
// From this many pixels on, the sea and shapes are drawn in two bands at once.
inline constexpr double kBandsFrom = 200000;

inline QColor winColour(std::uint32_t c) { return ui::winColor(int(c & 0xFFFFFFu)); }

// rows(top, bottom) over rows 0..h-1: the rows from `split` on on a second thread at the same
// time, unless `split` leaves one band empty or no thread is to be had.
template <class Rows>
inline void inTwoBands(int h, int split, const Rows &rows)
{
    if (split <= 0 || split >= h) {
        rows(0, h);
        return;
    }
    std::thread lower;
    try {
        lower = std::thread([&] { rows(split, h); });
    } catch (const std::system_error &) {}
    rows(0, split);
    if (lower.joinable())
        lower.join();
    else
        rows(split, h);
}

inline bool sameView(const GlobeView &a, const GlobeView &b)
{
    return a.projection == b.projection && a.centreLatitude == b.centreLatitude &&
           a.centreLongitude == b.centreLongitude && a.scale == b.scale && a.width == b.width && a.height == b.height;
}

}  // namespace globedraw

template <class Run>
void GlobeWidget::forEachPlacesRun(const Run &run) const
{
    const QSize size = placesSize();
    const int columns = (size.width() + kPlacesTile - 1) / kPlacesTile;
    const int rows = (size.height() + kPlacesTile - 1) / kPlacesTile;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < columns;) {
            if (!placesTiles_[std::size_t(ty * columns + tx)]) {
                ++tx;
                continue;
            }
            const int from = tx;
            while (tx < columns && placesTiles_[std::size_t(ty * columns + tx)])
                ++tx;
            run(QRect(from * kPlacesTile, ty * kPlacesTile, (tx - from) * kPlacesTile, kPlacesTile));
        }
}
