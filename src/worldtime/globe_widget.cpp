// The globe widget itself: its layers, view and selection, the sub-solar point, the map it
// composes of the sea and shapes, the night and the places (each drawn in a file of its own:
// globe_widget_shapes.cpp, globe_widget_night.cpp, globe_widget_places.cpp), its paint, and
// what the render handlers draw over the map.
#include "worldtime/globe_widget.h"

#include "astronomy/lunar_dx/sub_solar_point.h"
#include "worldtime/globe_widget_drawing.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool containsPoint(const std::vector<GeoPoint> &ring, double lat, double lon)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const GeoPoint &a = ring[i], &b = ring[j];
        if ((a.lat > lat) != (b.lat > lat) && lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon)
            inside = !inside;
    }
    return inside;
}

}  // namespace

GlobeWidget::GlobeWidget(QWidget *parent, const QString &name)
    : QWidget(parent), Control(this, name, Click::FromMouse, ui::clBlack)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    showOnShownParent();
}

void GlobeWidget::clearLayers()
{
    layers_.clear();
    selectedLayer_ = selectedRing_ = -1;
    invalidateShapes();
    invalidatePlaces();
}

void GlobeWidget::addLayer(const GlobeLayer *layer, double minPixelsPerDegree)
{
    if (!layer)
        return;
    LayerEntry entry;
    entry.layer = layer;
    entry.minPixelsPerDegree = minPixelsPerDegree;
    layers_.push_back(std::move(entry));
    invalidateShapes();
    invalidatePlaces();
}

void GlobeWidget::setProjection(GlobeProjection projection)
{
    if (projection_ == projection)
        return;
    projection_ = projection;
    update();
}

void GlobeWidget::setCentre(double latitude, double longitude)
{
    centreLatitude_ = std::clamp(latitude, -90.0, 90.0);
    centreLongitude_ = longitude;
    update();
}

void GlobeWidget::setScaleFactor(double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    scale_ = scale;
    wholeEarth_ = false;
    update();
}

double GlobeWidget::scaleFactor() const
{
    return wholeEarth_ ? worldtime::WholeEarthScale(projection_, width(), height()) : scale_;
}

void GlobeWidget::setAltitude(double km)
{
    if (km <= 0) {
        wholeEarth_ = true;
    } else {
        // Farther away, the whole Earth looks smaller by the ratio of the distances.
        scale_ = worldtime::WholeEarthScale(projection_, width(), height()) * worldtime::kEarthRadiusKm /
                 (worldtime::kEarthRadiusKm + km);
        wholeEarth_ = false;
    }
    update();
}

GlobeView GlobeWidget::view() const
{
    GlobeView v;
    v.projection = projection_;
    v.centreLatitude = centreLatitude_;
    v.centreLongitude = centreLongitude_;
    v.scale = scaleFactor();
    v.width = width();
    v.height = height();
    return v;
}

void GlobeWidget::redraw()
{
    ++redraws_;
    update();
}

void GlobeWidget::invalidateShapes()
{
    ++shapesGeneration_;
    update();
}

void GlobeWidget::invalidatePlaces()
{
    ++placesGeneration_;
    update();
}

std::optional<GeoPoint> GlobeWidget::screenToLatLon(QPointF point) const
{
    return worldtime::ScreenToGeo(view(), point);
}

std::optional<QPointF> GlobeWidget::latLonToScreen(double latitude, double longitude) const
{
    return worldtime::GeoToScreen(view(), latitude, longitude);
}

QString GlobeWidget::titleAt(QPointF point) const
{
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->box.contains(point))
            return it->title;
    return QString();
}

bool GlobeWidget::selectObjectAt(double latitude, double longitude)
{
    selectedLayer_ = selectedRing_ = -1;
    for (int l = int(layers_.size()) - 1; l >= 0 && selectedLayer_ < 0; --l) {
        const GlobeLayer &layer = *layers_[std::size_t(l)].layer;
        if (layer.kind != GlobeLayerKind::Polygons)
            continue;
        for (std::size_t r = 0; r < layer.shapes.size(); ++r) {
            if (layer.shapes[r].size() >= 3 && containsPoint(layer.shapes[r], latitude, longitude)) {
                selectedLayer_ = l;
                selectedRing_ = int(r);
                break;
            }
        }
    }
    invalidateShapes();
    return selectedLayer_ >= 0;
}

void GlobeWidget::setSubSolarPoint(std::optional<GeoPoint> point)
{
    sun_ = point;
    update();
}

GeoPoint GlobeWidget::SubSolarPointAt(const QDateTime &utc)
{
    // The engine's day count: days since 30 December 1899 00:00 UT.
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    const double count = double(epoch.msecsTo(utc)) / 86400000.0;
    const lunar_dx::SubSolarPoint p = lunar_dx::SubSolarPointAt(count);
    return {p.longitude, p.latitude};
}

double GlobeWidget::kmPerInch() const { return worldtime::KmPerInch(view(), pixelsPerInch()); }

int GlobeWidget::pixelsPerInch() const { return logicalDpiX(); }

void GlobeWidget::setSurfaceColour(const QColor &c)
{
    surface_ = c;
    invalidateShapes();
}

namespace {

bool sameSun(const std::optional<GeoPoint> &a, const std::optional<GeoPoint> &b)
{
    return a.has_value() == b.has_value() && (!a || (a->lat == b->lat && a->lon == b->lon));
}

}  // namespace

const QImage &GlobeWidget::composedMap()
{
    const GlobeView v = view();
    const QSize sz = size().expandedTo(QSize(1, 1));
    const QSize shapesSize = packedShapes_.empty() ? shapes_.size() : packedShapes_.size;
    if (shapesDrawn_ != shapesGeneration_ || shapesSize != sz || !globedraw::sameView(shapesView_, v)) {
        packedShapes_ = PackedRuns();
        if (shapes_.size() != sz)
            shapes_ = QImage(sz, QImage::Format_RGB32);
        if (const std::optional<GlobeView> world = worldView(v))
            copyWorld(shapes_, v, *world);
        else
            composeShapes(shapes_, v);
        shapesView_ = v;
        shapesDrawn_ = shapesGeneration_;
        mapValid_ = false;
    }
    std::vector<QRectF> clear = keptClearBoxes(v);
    if (placesDrawn_ != placesGeneration_ || placesSize() != sz || !globedraw::sameView(placesView_, v) ||
        placesMet(clear) != placesMet_) {
        keptClear_ = std::move(clear);
        if (!packedPlaces_.empty() || places_.size() != sz) {
            packedPlaces_ = PackedRuns();
            places_ = QImage(sz, QImage::Format_ARGB32_Premultiplied);
            // A new picture is cleared whole.
            placesTiles_.clear();
        }
        composePlaces();
        placesView_ = v;
        placesDrawn_ = placesGeneration_;
        mapValid_ = false;
    }
    const std::optional<GeoPoint> sun = shadedSun(v);
    if (!mapValid_ || !sameSun(sun, mapSun_)) {
        // The shapes stay as they are; the map is their copy with the night shaded and the
        // names put over it where they are.
        if (packedShapes_.empty())
            shadeNight(
                shapes_.size(),
                [&](int y, QRgb *line) {
                    std::memcpy(line, shapes_.constScanLine(y), std::size_t(shapes_.width()) * sizeof(QRgb));
                },
                map_, sun);
        else
            shadeNight(
                packedShapes_.size, [&](int y, QRgb *line) { packedShapes_.row(y, line); }, map_, sun);
        // Each run of tiles the places touch in a row of tiles, put on once: the tiles do not
        // overlap, so no name's antialiased edge is blended twice.
        QPainter p(&map_);
        if (packedPlaces_.empty()) {
            forEachPlacesRun([&](const QRect &run) { p.drawImage(run.topLeft(), places_, run); });
        } else {
            // Each row of tiles made from the runs when it is first put on.
            QImage tiles(packedPlaces_.size.width(), kPlacesTile, packedPlaces_.format);
            int made = -1;
            forEachPlacesRun([&](const QRect &run) {
                if (run.top() != made) {
                    made = run.top();
                    for (int y = 0; y < kPlacesTile && made + y < packedPlaces_.size.height(); ++y)
                        packedPlaces_.row(made + y, reinterpret_cast<QRgb *>(tiles.scanLine(y)));
                }
                p.drawImage(run.topLeft(), tiles, run.translated(0, -made));
            });
        }
        mapSun_ = sun;
        mapValid_ = true;
    }
    return map_;
}

std::size_t GlobeWidget::pictureBytes() const
{
    const auto bytes = [](const QImage &img) { return img.isNull() ? 0 : std::size_t(img.sizeInBytes()); };
    return bytes(map_) + bytes(shapes_) + bytes(places_) + worldPixels_.size() * sizeof(QRgb) + packedShapes_.bytes() +
           packedPlaces_.bytes();
}

void GlobeWidget::pack(QImage &img, PackedRuns &packed)
{
    if (img.isNull() || img.depth() != 32)
        return;
    const int w = img.width(), h = img.height();
    constexpr int kLongest = std::numeric_limits<quint16>::max();
    // Counted first, so that the runs take no more room than they need.
    const auto forEachRun = [&](const auto &run) {
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < w;) {
                const QRgb c = line[x];
                const int from = x;
                while (x < w && line[x] == c && x - from < kLongest)
                    ++x;
                run(y, c, x - from);
            }
        }
    };
    std::size_t runs = 0;
    forEachRun([&](int, QRgb, int) { ++runs; });
    if (runs * (sizeof(QRgb) + sizeof(quint16)) + std::size_t(h) * sizeof(quint32) >=
        std::size_t(img.sizeInBytes()) / 2)
        return;
    packed.size = img.size();
    packed.format = img.format();
    packed.colours.reserve(runs);
    packed.lengths.reserve(runs);
    packed.rowStarts.reserve(std::size_t(h));
    forEachRun([&](int y, QRgb c, int n) {
        if (std::size_t(y) == packed.rowStarts.size())
            packed.rowStarts.push_back(quint32(packed.colours.size()));
        packed.colours.push_back(c);
        packed.lengths.push_back(quint16(n));
    });
    img = QImage();
}

void GlobeWidget::PackedRuns::row(int y, QRgb *line) const
{
    const std::size_t end = std::size_t(y) + 1 < rowStarts.size() ? rowStarts[std::size_t(y) + 1] : colours.size();
    for (std::size_t i = rowStarts[std::size_t(y)]; i < end; ++i)
        line = std::fill_n(line, lengths[i], colours[i]);
}

void GlobeWidget::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // The view's sea and shapes and the names stay, packed (drawing the shapes again is most of
    // a redraw: a page switch back would take twice as long); the flat map's whole world, as
    // large as the screen for a full-screen map, and the shaded map go.
    pack(shapes_, packedShapes_);
    pack(places_, packedPlaces_);
    if (!places_.isNull()) {
        // Names too many to pack are written again.
        places_ = QImage();
        placesTiles_.clear();
    }
    world_ = QImage();
    std::vector<QRgb>().swap(worldPixels_);
    map_ = QImage();
    // Drawn again at the next paint: no world is drawn for a view.
    worldDrawn_ = 0;
    mapValid_ = false;
}

void GlobeWidget::paintEvent(QPaintEvent *)
{
    const QImage &map = composedMap();
    QPainter p(this);
    p.drawImage(0, 0, map);
    p.setRenderHint(QPainter::Antialiasing);
    painter_ = &p;
    if (OnRender) {
        ui::TNotifyEvent h = OnRender;
        h(this);
    }
    painter_ = nullptr;
    p.end();
    if (OnPaint) {
        ui::TNotifyEvent h = OnPaint;
        h(this);
    }
}
// ---- Drawing for the render handlers ------------------------------------------------------------

void GlobeWidget::drawCircle(double latitude, double longitude, double radiusKm)
{
    if (!painter_)
        return;
    const GlobeProjector projector(view());
    const std::vector<GeoPoint> ring = worldtime::SmallCircle(latitude, longitude, radiusKm, 90);
    // On the flat map the circle is drawn where its centre is seen.
    double base = longitude;
    if (!isSpherical())
        base = centreLongitude_ + std::remainder(longitude - centreLongitude_, 360.0);
    QPainterPath path;
    bool open = false;
    for (std::size_t i = 0; i <= ring.size(); ++i) {
        const GeoPoint &g = ring[i % ring.size()];
        const ProjectedPoint q = projector.project(g.lat, g.lon - longitude + base);
        if (!q.visible) {
            open = false;
            continue;
        }
        if (!open)
            path.moveTo(projector.toScreen(q));
        else
            path.lineTo(projector.toScreen(q));
        open = true;
    }
    painter_->save();
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPath(path);
    painter_->restore();
}

void GlobeWidget::drawText(double latitude, double longitude, const QString &text)
{
    if (!painter_)
        return;
    const std::optional<QPointF> at = latLonToScreen(latitude, longitude);
    if (!at)
        return;
    const QFontMetricsF fm(painter_->font(), this);
    painter_->drawText(*at + QPointF(0, (fm.ascent() - fm.descent()) / 2), text);
}
