#include "worldtime/globe_widget.h"

#include "astronomy/lunar_dx/sub_solar_point.h"
#include "ui/win_color.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <system_error>
#include <thread>

using worldtime::GeoPoint;
using worldtime::GlobeLayer;
using worldtime::GlobeLayerKind;
using worldtime::GlobeProjection;
using worldtime::GlobeProjector;
using worldtime::GlobeView;
using worldtime::ProjectedPoint;

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// A projected outline keeps a point only when it lies this far (pixels) from the last one
// kept: the world view then draws a few thousand points instead of tens of thousands.
constexpr double kMinStep = 0.6;
// From this many pixels on, the sea and shapes are drawn in two bands at once.
constexpr double kBandsFrom = 200000;
// The night side darkens by this fraction; the twilight between the Sun at the horizon and 6
// degrees below it darkens by degrees.
constexpr double kNightDarkness = 0.55;
const double kTwilightDepth = std::sin(6.0 * kRad);

QColor winColour(std::uint32_t c) { return ui::winColor(int(c & 0xFFFFFFu)); }

// An edge along the 180th meridian or along a pole's parallel closes land cut there; it is
// filled across but is not coastline.
bool isCutEdge(const GeoPoint &a, const GeoPoint &b)
{
    const auto on = [](double v, double limit) { return std::abs(std::abs(v) - limit) < 1e-9; };
    return (on(a.lon, 180) && on(b.lon, 180) && (a.lon > 0) == (b.lon > 0)) ||
           (on(a.lat, 90) && on(b.lat, 90) && (a.lat > 0) == (b.lat > 0));
}

// rows(top, bottom) over rows 0..h-1: the rows from `split` on on a second thread at the same
// time, unless `split` leaves one band empty or no thread is to be had.
template <class Rows>
void inTwoBands(int h, int split, const Rows &rows)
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

bool sameView(const GlobeView &a, const GlobeView &b)
{
    return a.projection == b.projection && a.centreLatitude == b.centreLatitude &&
           a.centreLongitude == b.centreLongitude && a.scale == b.scale && a.width == b.width && a.height == b.height;
}

bool sameSun(const std::optional<GeoPoint> &a, const std::optional<GeoPoint> &b)
{
    return a.has_value() == b.has_value() && (!a || (a->lat == b->lat && a->lon == b->lon));
}

}  // namespace

const QImage &GlobeWidget::composedMap()
{
    const GlobeView v = view();
    const QSize sz = size().expandedTo(QSize(1, 1));
    if (shapesDrawn_ != shapesGeneration_ || shapes_.size() != sz || !sameView(shapesView_, v)) {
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
    if (placesDrawn_ != placesGeneration_ || places_.size() != sz || !sameView(placesView_, v) ||
        placesMet(clear) != placesMet_) {
        keptClear_ = std::move(clear);
        if (places_.size() != sz) {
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
        shadeNight(shapes_, map_, sun);
        // Each run of tiles the places touch in a row of tiles, put on once: the tiles do not
        // overlap, so no name's antialiased edge is blended twice.
        QPainter p(&map_);
        forEachPlacesRun([&](const QRect &run) { p.drawImage(run.topLeft(), places_, run); });
        mapSun_ = sun;
        mapValid_ = true;
    }
    return map_;
}

void GlobeWidget::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // The view's sea and shapes stay (drawing them again is most of a redraw: a page switch back
    // would take twice as long); the flat map's whole world, as large as the screen for a
    // full-screen map, the names and the shaded map go.
    world_ = QImage();
    std::vector<QRgb>().swap(worldPixels_);
    places_ = QImage();
    placesTiles_.clear();
    map_ = QImage();
    // Drawn again at the next paint: the sizes no longer match, and no world is drawn for a view.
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

// ---- Composing the map ----------------------------------------------------------------------

int GlobeWidget::mercatorShifts(const GlobeProjector &projector, const GlobeView &v, double minX, double maxX,
                                double (&shifts)[5]) const
{
    if (projection_ != GlobeProjection::Mercator) {
        shifts[0] = 0;
        return 1;
    }
    const double turn = projector.turnPixels();
    const double half = v.width / 2.0 + 2;
    int n = 0;
    for (int k = -2; k <= 2; ++k)
        if (maxX + k * turn >= -half && minX + k * turn <= half)
            shifts[n++] = k * turn;
    return n;
}

std::optional<GlobeView> GlobeWidget::worldView(const GlobeView &v) const
{
    if (v.projection != GlobeProjection::Mercator)
        return std::nullopt;
    GlobeView w;
    w.projection = GlobeProjection::Mercator;
    w.scale = v.scale;
    const GlobeProjector projector(w);
    // A world of a few pixels is no gain, and copies of it would be many.
    if (!(projector.turnPixels() >= kWorldLeast))
        return std::nullopt;
    // A turn of longitude and a pixel more each side, the band between the latitude limits and
    // two rows of space above and below it.
    w.width = std::ceil(projector.turnPixels()) + 2;
    w.height = 2 * std::ceil(projector.project(worldtime::kMercatorLatitudeLimit, 0).y) + 4;
    // Zoomed in, the whole world would cost more to draw than the view and hold too much memory.
    const double area = w.width * w.height;
    if (!(area > 0) || area > kWorldAreaOfView * v.width * v.height || area > kWorldAreaMost)
        return std::nullopt;
    return w;
}

void GlobeWidget::copyWorld(QImage &img, const GlobeView &v, const GlobeView &w)
{
    if (worldDrawn_ != shapesGeneration_ || !sameView(worldView_, w)) {
        const QSize sz(int(w.width), int(w.height));
        if (world_.size() != sz) {
            // The pixels stay where they are while the world fits them: a zoom out or back in
            // asks no fresh memory of the system (whose every new page costs a fault), and a
            // zoom in by a step of 1.25 finds room made for it.
            const std::size_t need = std::size_t(sz.width()) * std::size_t(sz.height());
            if (worldPixels_.size() < need)
                worldPixels_.resize(std::max(need, std::min(std::size_t(kWorldAreaMost), need * 8 / 5)));
            world_ = QImage(reinterpret_cast<uchar *>(worldPixels_.data()), sz.width(), sz.height(),
                            qsizetype(sz.width()) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
        }
        composeShapes(world_, w);
        worldView_ = w;
        worldDrawn_ = shapesGeneration_;
    }
    // The view's pixel (x, y) shows the world's (x - dx, y - dy), to the nearest pixel, and the
    // world repeats every turn of longitude.
    const GlobeProjector viewProjector(v), worldProjector(w);
    const double turn = viewProjector.turnPixels();
    const ProjectedPoint origin = viewProjector.project(0, 0), world0 = worldProjector.project(0, 0);
    double dx = viewProjector.toScreen(origin).x() - worldProjector.toScreen(world0).x();
    dx -= std::floor(dx / turn) * turn;
    const int dy = int(std::lround(viewProjector.toScreen(origin).y() - worldProjector.toScreen(world0).y()));
    std::vector<int> columns;  // where each copy of the world starts, from the left
    for (int k = -1;; ++k) {
        const int at = int(std::lround(dx + k * turn));
        if (at >= img.width())
            break;
        columns.push_back(at);
    }
    const QRgb space = space_.rgb();
    // A large view is copied in two bands of rows at once.
    uchar *const bits = img.bits();
    const qsizetype bytesPerLine = img.bytesPerLine();
    const int h = img.height();
    inTwoBands(h, double(img.width()) * h >= kBandsFrom ? h / 2 : 0, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            auto *line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
            const int from = y - dy;
            if (from < 0 || from >= world_.height()) {
                std::fill(line, line + img.width(), space);
                continue;
            }
            const auto *source = reinterpret_cast<const QRgb *>(world_.constScanLine(from));
            // Each copy over the one before: they overlap by the world's spare pixel or two.
            for (const int at : columns) {
                const int x0 = std::max(0, at), x1 = std::min(img.width(), at + world_.width());
                if (x0 < x1)
                    std::memcpy(line + x0, source + (x0 - at), std::size_t(x1 - x0) * sizeof(QRgb));
            }
        }
    });
}

void GlobeWidget::composePlaces()
{
    const int columns = (places_.width() + kPlacesTile - 1) / kPlacesTile;
    const int rows = (places_.height() + kPlacesTile - 1) / kPlacesTile;
    if (placesTiles_.size() == std::size_t(columns * rows)) {
        // Only the tiles the names drawn last touched hold anything: those are cleared, rather
        // than the whole picture.
        forEachPlacesRun([&](const QRect &tiles) {
            const QRect run = tiles.intersected(places_.rect());
            for (int y = run.top(); y <= run.bottom(); ++y)
                std::memset(places_.scanLine(y) + std::size_t(run.left()) * sizeof(QRgb), 0,
                            std::size_t(run.width()) * sizeof(QRgb));
        });
    } else {
        places_.fill(Qt::transparent);
    }
    placesTiles_.assign(std::size_t(columns * rows), false);
    hits_.clear();
    placeRooms_.clear();
    placesMet_.clear();
    QPainter p(&places_);
    p.setRenderHint(QPainter::Antialiasing);
    const double pixelsPerDegree = view().scale * worldtime::kGlobeUnitsPerDegree;
    std::vector<QRectF> labels;
    for (LayerEntry &e : layers_)
        if (e.layer->kind == GlobeLayerKind::Points && pixelsPerDegree >= e.minPixelsPerDegree)
            drawPlaces(p, e, labels);
}

template <class Run>
void GlobeWidget::forEachPlacesRun(const Run &run) const
{
    const int columns = (places_.width() + kPlacesTile - 1) / kPlacesTile;
    const int rows = (places_.height() + kPlacesTile - 1) / kPlacesTile;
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

void GlobeWidget::coverPlaces(const QRect &r)
{
    const QRect on = r.intersected(places_.rect());
    if (on.isEmpty())
        return;
    const int columns = (places_.width() + kPlacesTile - 1) / kPlacesTile;
    for (int ty = on.top() / kPlacesTile; ty <= on.bottom() / kPlacesTile; ++ty)
        for (int tx = on.left() / kPlacesTile; tx <= on.right() / kPlacesTile; ++tx)
            placesTiles_[std::size_t(ty * columns + tx)] = true;
}

void GlobeWidget::composeShapes(QImage &img, const GlobeView &v)
{
    // Each layer's shapes in two parts of about as many points, projected at once on a large
    // picture (a part holds the shapes first..last-1 of its layer).
    struct Part {
        LayerEntry *entry;
        bool selectedOnly;
        std::size_t first, last;
    };
    std::vector<Part> parts;
    const auto halves = [&](LayerEntry &e, bool selectedOnly, std::size_t first, std::size_t last) {
        measureShapes(e);
        std::size_t points = 0, mid = first;
        for (std::size_t s = first; s < last; ++s)
            points += e.layer->shapes[s].size();
        for (std::size_t above = 0; mid < last && 2 * above < points; ++mid)
            above += e.layer->shapes[mid].size();
        parts.push_back({&e, selectedOnly, first, mid});
        parts.push_back({&e, selectedOnly, mid, last});
    };
    for (LayerEntry &e : layers_)
        if (e.layer->kind != GlobeLayerKind::Points)
            halves(e, false, 0, e.layer->shapes.size());
    if (selectedLayer_ >= 0 && selectedLayer_ < int(layers_.size())) {
        LayerEntry &e = layers_[std::size_t(selectedLayer_)];
        const std::size_t count = e.layer->shapes.size();
        const std::size_t ring = selectedRing_ < 0 ? count : std::min(std::size_t(selectedRing_), count);
        halves(e, true, ring, std::min(ring + 1, count));
    }
    const bool large = double(img.width()) * img.height() >= kBandsFrom;
    std::vector<ProjectedShapes> shapes(parts.size());
    inTwoBands(2, large ? 1 : 0, [&](int top, int bottom) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (int(i % 2) >= top && int(i % 2) < bottom) {
                const Part &part = parts[i];
                projectShapes(shapes[i], *part.entry, v, part.selectedOnly, part.first, part.last);
                // A layer's two parts are drawn as one.
                shapes[i].joinsNext = i % 2 == 0;
            }
    });
    // A large picture is drawn in two bands of rows at once, split where half the outline's
    // points lie above: the coastlines' strokes and the land's fill are most of the cost, and each
    // band's painter passes over what lies outside its rows. A small one is drawn whole, as a
    // thread would cost more than it saves.
    const int w = img.width(), h = img.height();
    int split = 0;
    if (large) {
        std::vector<long> perRow(std::size_t(h), 0);
        long total = 0;
        for (const ProjectedShapes &s : shapes)
            for (const QPointF &q : s.points)
                if (q.y() >= 0 && q.y() < h) {
                    ++perRow[std::size_t(q.y())];
                    ++total;
                }
        long above = 0;
        while (split < h && 2 * above < total)
            above += perRow[std::size_t(split++)];
        // Bands of at least a tenth of the rows each, so neither thread is left idle.
        split = std::clamp(split, h / 10, h - h / 10);
    }
    uchar *bits = img.bits();
    const qsizetype bytesPerLine = img.bytesPerLine();
    const auto draw = [&](int top, int bottom) {
        QImage band(bits + top * bytesPerLine, w, bottom - top, bytesPerLine, img.format());
        drawBand(band, top, bottom, v, shapes);
    };
    inTwoBands(h, split, draw);
}

void GlobeWidget::drawBand(QImage &band, int top, int bottom, const GlobeView &v,
                           const std::vector<ProjectedShapes> &shapes) const
{
    QPainter p(&band);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, -top);
    const GlobeProjector projector(v);
    // The surface: the sphere's disc, or the flat map's band between the latitude limits.
    p.setPen(Qt::NoPen);
    p.setBrush(surface_);
    if (isSpherical()) {
        band.fill(space_);
        const double r = v.radiusPixels();
        p.drawEllipse(QPointF(v.width / 2, v.height / 2), r, r);
    } else {
        const double seaTop = projector.toScreen(projector.project(worldtime::kMercatorLatitudeLimit, 0)).y();
        const double seaBottom = projector.toScreen(projector.project(-worldtime::kMercatorLatitudeLimit, 0)).y();
        const QRectF sea(0, seaTop, v.width, seaBottom - seaTop);
        // The rows wholly in the sea are filled with its colour and the rest with space's, and the
        // sea drawn over the rows of its two edges alone, rather than most of the picture filled
        // twice; a sea that lets space show through is drawn whole.
        const int inside = int(std::ceil(seaTop)), below = int(std::floor(seaBottom));
        if (surface_.alpha() == 255 && band.format() == QImage::Format_RGB32 && inside <= below &&
            v.width == band.width()) {
            const QRgb seaColour = surface_.rgba(), spaceColour = 0xff000000u | space_.rgba();
            for (int y = 0; y < band.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(band.scanLine(y));
                const bool wet = top + y >= inside && top + y < below;
                std::fill(line, line + band.width(), wet ? seaColour : spaceColour);
            }
            for (const int edge : {inside - 1, below}) {
                p.setClipRect(QRect(0, edge, band.width(), 1));
                p.drawRect(sea);
            }
            p.setClipping(false);
        } else {
            band.fill(space_);
            p.drawRect(sea);
        }
    }
    // A piece whose points all lie more than this (pixels) above or below the band leaves it
    // untouched: its antialiased outline reaches a pixel past them.
    constexpr double kReach = 2;
    QPainterPath fill, lines;
    QPolygonF poly;
    for (std::size_t part = 0; part < shapes.size(); ++part) {
        const ProjectedShapes &s = shapes[part];
        const bool polygons = s.entry->layer->kind == GlobeLayerKind::Polygons;
        if (fill.isEmpty() && lines.isEmpty()) {
            // Room for every point of the layer at once, rather than the paths growing step by step.
            qsizetype points = 0;
            for (std::size_t i = part; i < shapes.size(); ++i) {
                points += qsizetype(shapes[i].points.size());
                if (!shapes[i].joinsNext)
                    break;
            }
            fill.setFillRule(Qt::OddEvenFill);
            if (polygons)
                fill.reserve(points);
            lines.reserve(points);
        }
        for (const ProjectedShapes::Piece &piece : s.pieces) {
            if (piece.bottom < top - kReach || piece.top > bottom + kReach)
                continue;
            const QPointF *pts = s.points.data() + piece.first;
            const char *outline = s.outline.data() + piece.first;
            const std::size_t n = piece.count;
            if (piece.polygon) {
                poly.resize(qsizetype(n));
                std::copy(pts, pts + n, poly.begin());
                fill.addPolygon(poly);
                fill.closeSubpath();
            }
            bool open = false;
            for (std::size_t i = 0; i < n; ++i) {
                if (!outline[i]) {
                    open = false;
                    continue;
                }
                if (!open)
                    lines.moveTo(pts[i]);
                lines.lineTo(pts[(i + 1) % n]);
                open = true;
            }
        }
        if (s.joinsNext)
            continue;
        const worldtime::GlobeLayerStyle &st = s.entry->layer->style;
        if (s.selectedOnly) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 220, 0), 2));
            p.drawPath(lines);
            fill = lines = QPainterPath();
            continue;
        }
        if (polygons && st.hasBrush) {
            p.setPen(Qt::NoPen);
            p.setBrush(winColour(st.brushColour));
            // Filled with antialiasing, the world's coastlines cost several times the rest of the
            // map (the rasteriser walks the whole outline again for each band of lines it fits in
            // memory); the antialiased outline drawn over the edge smooths it as well.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawPath(fill);
            p.setRenderHint(QPainter::Antialiasing, true);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(winColour(st.penColour), std::max(1, st.penWidth) * 0.8));
        p.drawPath(lines);
        fill = lines = QPainterPath();
    }
}

namespace {

std::array<double, 3> unitVector(double lat, double lon)
{
    return {std::cos(lat * kRad) * std::cos(lon * kRad), std::cos(lat * kRad) * std::sin(lon * kRad),
            std::sin(lat * kRad)};
}

}  // namespace

bool GlobeWidget::mayShow(const LayerEntry::Extent &e, const GlobeProjector &projector, const GlobeView &v) const
{
    if (isSpherical()) {
        // Every point lies farther than a right angle from the view's centre (all on the far
        // side) when the cap's middle lies farther than a right angle and the cap's radius.
        if (e.sinReach > 1)
            return true;
        const std::array<double, 3> c = unitVector(v.centreLatitude, v.centreLongitude);
        return c[0] * e.x + c[1] * e.y + c[2] * e.z >= -e.sinReach - 1e-6;
    }
    // The flat map: the box of the shape's points, above, below or beside the map.
    if (e.minLat > worldtime::kMercatorLatitudeLimit || e.maxLat < -worldtime::kMercatorLatitudeLimit)
        return false;
    const ProjectedPoint low = projector.project(e.minLat, e.minLon), high = projector.project(e.maxLat, e.maxLon);
    if (high.y < -v.height / 2 - 2 || low.y > v.height / 2 + 2)
        return false;
    double shifts[5];
    return mercatorShifts(projector, v, low.x, high.x, shifts) > 0;
}

void GlobeWidget::measureShapes(LayerEntry &entry)
{
    const GlobeLayer &layer = *entry.layer;
    if (entry.extents.size() != layer.shapes.size()) {
        entry.extents.clear();
        for (const std::vector<GeoPoint> &shape : layer.shapes) {
            LayerEntry::Extent e{90, -90, 180, -180, 0, 0, 0, 2};
            std::array<double, 3> sum{};
            for (const GeoPoint &g : shape) {
                e.minLat = std::min(e.minLat, g.lat);
                e.maxLat = std::max(e.maxLat, g.lat);
                e.minLon = std::min(e.minLon, g.lon);
                e.maxLon = std::max(e.maxLon, g.lon);
                const std::array<double, 3> u = unitVector(g.lat, g.lon);
                for (int i = 0; i < 3; ++i)
                    sum[std::size_t(i)] += u[std::size_t(i)];
            }
            const double length = std::hypot(sum[0], sum[1], sum[2]);
            if (length > 1e-6) {
                e.x = sum[0] / length;
                e.y = sum[1] / length;
                e.z = sum[2] / length;
                // The smallest cosine of the angle between the middle and a point.
                double leastCos = 1;
                for (const GeoPoint &g : shape) {
                    const std::array<double, 3> u = unitVector(g.lat, g.lon);
                    leastCos = std::min(leastCos, e.x * u[0] + e.y * u[1] + e.z * u[2]);
                }
                if (leastCos > 1e-6)
                    e.sinReach = std::sqrt(1 - leastCos * leastCos) + 1e-6;
            }
            entry.extents.push_back(e);
        }
    }
}

void GlobeWidget::projectShapes(ProjectedShapes &out, const LayerEntry &entry, const GlobeView &v, bool selectedOnly,
                                std::size_t first, std::size_t last) const
{
    const GlobeLayer &layer = *entry.layer;
    out.entry = &entry;
    out.selectedOnly = selectedOnly;
    const GlobeProjector projector(v);
    const bool polygons = layer.kind == GlobeLayerKind::Polygons;
    std::vector<ProjectedPoint> pts;
    std::vector<const GeoPoint *> geo;
    for (std::size_t s = first; s < last && s < layer.shapes.size(); ++s) {
        const std::vector<GeoPoint> &shape = layer.shapes[s];
        if (!mayShow(entry.extents[s], projector, v))
            continue;
        pts.clear();
        geo.clear();
        bool anyVisible = false;
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (const GeoPoint &g : shape) {
            const ProjectedPoint q = projector.project(g.lat, g.lon);
            // Points closer than a fraction of a pixel add nothing; the shape's turns and every
            // change between seen and hidden are kept.
            if (!pts.empty() && q.visible == pts.back().visible && &g != &shape.back() &&
                std::abs(q.x - pts.back().x) < kMinStep && std::abs(q.y - pts.back().y) < kMinStep &&
                !isCutEdge(*geo.back(), g))
                continue;
            pts.push_back(q);
            geo.push_back(&g);
            anyVisible |= q.visible;
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        if (!anyVisible || pts.size() < 2)
            continue;
        if (maxY < -v.height / 2 - 2 || minY > v.height / 2 + 2)
            continue;
        double shifts[5];
        const int shiftCount = mercatorShifts(projector, v, minX, maxX, shifts);
        const std::size_t n = pts.size();
        // The outline: only edges seen whole, and no cut edges.
        const std::size_t edges = polygons ? n : n - 1;
        for (int k = 0; k < shiftCount; ++k) {
            ProjectedShapes::Piece piece;
            piece.first = out.points.size();
            piece.count = n;
            piece.polygon = polygons && n >= 3;
            piece.top = projector.toScreen(ProjectedPoint{0, maxY, true}).y();
            piece.bottom = projector.toScreen(ProjectedPoint{0, minY, true}).y();
            for (std::size_t i = 0; i < n; ++i) {
                out.points.push_back(projector.toScreen(pts[i]) + QPointF(shifts[k], 0));
                const std::size_t j = (i + 1) % n;
                out.outline.push_back(i < edges && pts[i].visible && pts[j].visible && !isCutEdge(*geo[i], *geo[j]));
            }
            out.pieces.push_back(piece);
        }
    }
}

std::vector<QRectF> GlobeWidget::keptClearBoxes(const GlobeView &v) const
{
    std::vector<QRectF> boxes;
    if (!KeepClearOf)
        return boxes;
    for (const KeptClear &k : KeepClearOf()) {
        if (!k.at)
            boxes.push_back(k.box);
        else if (const std::optional<QPointF> at = worldtime::GeoToScreen(v, k.at->lat, k.at->lon))
            boxes.push_back(k.box.translated(*at));
    }
    return boxes;
}

std::vector<char> GlobeWidget::placesMet(const std::vector<QRectF> &boxes) const
{
    std::vector<char> met(placeRooms_.size(), 0);
    for (std::size_t i = 0; i < placeRooms_.size(); ++i)
        met[i] = std::any_of(boxes.begin(), boxes.end(), [&](const QRectF &b) { return b.intersects(placeRooms_[i]); });
    return met;
}

void GlobeWidget::drawPlaces(QPainter &p, LayerEntry &entry, std::vector<QRectF> &labels)
{
    const GlobeLayer &layer = *entry.layer;
    const GlobeView v = view();
    const GlobeProjector projector(v);
    const worldtime::GlobeLayerStyle &st = layer.style;
    QFont font(st.fontName.isEmpty() ? QStringLiteral("Arial") : st.fontName);
    font.setPointSize(std::clamp(st.fontSize, 4, 48));
    const QFontMetricsF fm(font, &places_);
    p.setFont(font);
    if (entry.nameWidths.size() != layer.places.size()) {
        entry.nameWidths.clear();
        for (const worldtime::GlobePlace &place : layer.places)
            entry.nameWidths.push_back(fm.horizontalAdvance(place.name) + 1);
    }
    const double d = std::max(2, st.pointSize);
    // The mark's picture: an even number of pixels, the mark centred on the middle corner.
    const int stampSize = (int(std::ceil(d)) + std::max(1, st.penWidth) + 3) & ~1;
    if (entry.mark.isNull()) {
        entry.mark = QImage(stampSize, stampSize, QImage::Format_ARGB32_Premultiplied);
        entry.mark.fill(Qt::transparent);
        QPainter m(&entry.mark);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(QPen(winColour(st.penColour), std::max(1, st.penWidth)));
        m.setBrush(st.hasBrush ? QBrush(winColour(st.brushColour)) : QBrush(Qt::NoBrush));
        m.drawEllipse(QPointF(stampSize / 2.0, stampSize / 2.0), d / 2, d / 2);
    }
    const QRectF area(-d, -d, v.width + 2 * d, v.height + 2 * d);
    const double lineHeight = fm.height();
    // Every box here has a width and height above 0, where QRectF::intersects comes to this;
    // inline, it is a fraction of the cost of the call for each name against every name kept.
    const auto overlap = [](const QRectF &a, const QRectF &b) {
        return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
    };
    const double r = v.radiusPixels();
    const auto onDisc = [&](QPointF q) { return std::hypot(q.x() - v.width / 2, q.y() - v.height / 2) <= r; };
    const auto insideMap = [&](const QRectF &box) {
        if (isSpherical())
            return onDisc(box.topRight()) && onDisc(box.bottomRight());
        return box.right() <= v.width;
    };
    for (std::size_t i = 0; i < layer.places.size(); ++i) {
        const worldtime::GlobePlace &place = layer.places[i];
        const std::optional<QPointF> at = worldtime::GeoToScreen(v, place.at.lat, place.at.lon);
        if (!at || !area.contains(*at))
            continue;
        const QRectF mark(at->x() - d / 2, at->y() - d / 2, d, d);
        QRectF label(mark.right() + 2, at->y() - lineHeight / 2, entry.nameWidths[i], lineHeight);
        // A name that would run off the sphere (into the black of space, where its dark letters
        // vanish) or off the map's right edge goes to the left of its mark.
        if (!insideMap(label))
            label.moveRight(mark.left() - 2);
        // The marks the program draws over the map keep their room: a place under one is left
        // out, a name that would run into one goes to the other side of its mark.
        QRectF otherSide = label;
        if (label.left() > mark.left())
            otherSide.moveRight(mark.left() - 2);
        else
            otherSide.moveLeft(mark.right() + 2);
        placeRooms_.push_back(mark.united(label).united(otherSide));
        const auto kept = [&](const QRectF &box) {
            return std::any_of(keptClear_.begin(), keptClear_.end(),
                               [&](const QRectF &k) { return k.intersects(box); });
        };
        const bool met = kept(placeRooms_.back());
        placesMet_.push_back(met);
        if (met && kept(mark))
            continue;
        bool named = true;
        if (met && kept(label)) {
            label = otherSide;
            named = insideMap(label) && label.left() >= 0 && !kept(label);
        }
        // The mark's middle on the pixel corner nearest the place.
        const QPoint stampAt(int(std::lround(at->x())) - stampSize / 2, int(std::lround(at->y())) - stampSize / 2);
        p.drawImage(stampAt, entry.mark);
        coverPlaces(QRect(stampAt, entry.mark.size()));
        const bool clear = named && std::none_of(labels.begin(), labels.end(), [&](const QRectF &o) {
                               return overlap(o, label) || overlap(o, mark);
                           });
        hits_.push_back({mark.adjusted(-2, -2, 2, 2), place.name});
        if (!clear)
            continue;
        labels.push_back(label);
        labels.push_back(mark);
        p.setPen(winColour(st.fontColour));
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, place.name);
        // The letters' antialiased edges may reach a pixel or two past the box.
        coverPlaces(label.toAlignedRect().adjusted(-2, -2, 2, 2));
        hits_.push_back({label, place.name});
    }
}

std::optional<GeoPoint> GlobeWidget::shadedSun(const GlobeView &v) const
{
    const double r = v.radiusPixels();
    if (!sun_ || !(r > 0))
        return sun_;
    // A degree of arc is r * kRad pixels on the sphere and at the flat map's equator: the Sun on
    // a grid of the angle of one pixel moves the night's edge by less than that.
    const double step = 1 / (r * kRad);
    return GeoPoint{std::round(sun_->lon / step) * step, std::round(sun_->lat / step) * step};
}

namespace {

// The night's darkening of the row's pixels, by the Sun's depth below the horizon.
class NightRow {
public:
    NightRow()
    {
        for (int i = 0; i <= kSteps; ++i)
            keep_[std::size_t(i)] = unsigned(std::lround(256 * (1 - kNightDarkness * i / double(kSteps))));
    }

    // 0 (day) to kSteps (full night) for the sine of the Sun's altitude.
    static int step(double sinAltitude)
    {
        if (sinAltitude >= 0)
            return 0;
        return std::min(kSteps, int(-sinAltitude / kTwilightDepth * kSteps));
    }

    // Pixels x0..x1-1 of `line`, over which the Sun's altitude `sinAltitude(x)` rises or falls
    // steadily: only the twilight between day and full night is worked out pixel by pixel; its
    // two ends are found by halving, the day is left and the full night darkened alike.
    template <class Altitude>
    void shade(QRgb *line, int x0, int x1, const Altitude &sinAltitude) const
    {
        if (x0 >= x1)
            return;
        const auto stepAt = [&](int x) { return step(sinAltitude(x)); };
        // The first x of lo..hi-1 where `pred` holds, which holds from some x on; hi if none.
        const auto first = [](int lo, int hi, const auto &pred) {
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (pred(mid))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        const int s0 = stepAt(x0), s1 = stepAt(x1 - 1);
        if (s0 <= s1) {
            // Towards the night: day, twilight, night.
            const int dusk = first(x0, x1, [&](int x) { return stepAt(x) > 0; });
            const int dark = first(dusk, x1, [&](int x) { return stepAt(x) >= kSteps; });
            twilight(line, dusk, dark, stepAt);
            night(line, dark, x1);
        } else {
            // Towards the day: night, twilight, day.
            const int dawn = first(x0, x1, [&](int x) { return stepAt(x) < kSteps; });
            const int day = first(dawn, x1, [&](int x) { return stepAt(x) == 0; });
            night(line, x0, dawn);
            twilight(line, dawn, day, stepAt);
        }
    }

private:
    static constexpr int kSteps = 64;

    // c with each colour scaled by k / 256 (k <= 256), red and blue in one product.
    static QRgb scaled(QRgb c, unsigned k)
    {
        return 0xff000000u | (((c & 0xff00ffu) * k >> 8) & 0xff00ffu) | (((c & 0x00ff00u) * k >> 8) & 0x00ff00u);
    }
    template <class StepAt>
    void twilight(QRgb *line, int x0, int x1, const StepAt &stepAt) const
    {
        for (int x = x0; x < x1; ++x)
            line[x] = scaled(line[x], keep_[std::size_t(stepAt(x))]);
    }
    // The map is mostly runs of the sea's and the land's colours: the last pixel's darkened
    // colour serves the next while it is the same.
    void night(QRgb *line, int x0, int x1) const
    {
        const unsigned k = keep_[kSteps];
        QRgb from = 0, to = scaled(0, k);
        for (int x = x0; x < x1; ++x) {
            if (line[x] != from) {
                from = line[x];
                to = scaled(from, k);
            }
            line[x] = to;
        }
    }

    std::array<unsigned, kSteps + 1> keep_{};
};

}  // namespace

void GlobeWidget::shadeNight(const QImage &day, QImage &img, const std::optional<GeoPoint> &sun) const
{
    // Row by row, each copied and then darkened while it is at hand: one pass over the picture.
    const int w = day.width(), h = day.height();
    if (img.size() != day.size() || img.format() != day.format())
        img = QImage(day.size(), day.format());
    // A large picture is shaded in two bands of rows at once; the rows are found from the first
    // pixel, as asking the picture for a row from two threads is not safe.
    uchar *const bits = img.bits();
    const qsizetype bytesPerLine = img.bytesPerLine();
    const int split = double(w) * h >= kBandsFrom ? h / 2 : 0;
    const auto copyRow = [&](int y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
        std::memcpy(line, day.constScanLine(y), std::size_t(w) * sizeof(QRgb));
        return line;
    };
    const GlobeView v = view();
    const double r = v.radiusPixels();
    if (!sun || r <= 0) {
        inTwoBands(h, split, [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                copyRow(y);
        });
        return;
    }
    const NightRow shade;
    const double d = sun->lat * kRad, L = sun->lon * kRad;
    const double sinD = std::sin(d), cosD = std::cos(d);
    const double cx = v.width / 2, cy = v.height / 2;
    if (isSpherical()) {
        // The Sun's direction in the view's frame: east, north and out of the screen at the
        // centre; a point of the disc at (x, y) in radii lies at (x, y, sqrt(1 - x2 - y2)).
        const double lat0 = v.centreLatitude * kRad, lon0 = v.centreLongitude * kRad;
        const double sx = cosD * std::cos(L), sy = cosD * std::sin(L), sz = sinD;
        const double east = -std::sin(lon0) * sx + std::cos(lon0) * sy;
        const double north =
            -std::sin(lat0) * std::cos(lon0) * sx - std::sin(lat0) * std::sin(lon0) * sy + std::cos(lat0) * sz;
        const double out =
            std::cos(lat0) * std::cos(lon0) * sx + std::cos(lat0) * std::sin(lon0) * sy + std::sin(lat0) * sz;
        const double reach = std::hypot(east, out);
        inTwoBands(h, split, [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                QRgb *line = copyRow(y);
                const double ny = (cy - (y + 0.5)) / r;
                const double rest = 1 - ny * ny;
                if (rest <= 0)
                    continue;
                const double half = std::sqrt(rest) * r;
                const double rowPart = north * ny;
                const auto nxAt = [&](int x) { return ((x + 0.5) - cx) / r; };
                const auto onDisc = [&](int x) { return rest - nxAt(x) * nxAt(x) >= 0; };
                int x0 = std::max(0, int(std::floor(cx - half))), x1 = std::min(w, int(std::ceil(cx + half)) + 1);
                while (x0 < x1 && !onDisc(x0))
                    ++x0;
                while (x1 > x0 && !onDisc(x1 - 1))
                    --x1;
                const auto altitude = [&](int x) {
                    const double nx = nxAt(x);
                    return east * nx + rowPart + out * std::sqrt(std::max(0.0, rest - nx * nx));
                };
                // Along the row (a circle of the sphere) the altitude rises to one turning point and
                // falls after it, or the other way: where the row's direction east * nx + out * z
                // points at the Sun's or away from it.
                int turn = x1;
                if (reach > 0 && out != 0) {
                    const double nx = std::sqrt(rest) * east / reach * (out > 0 ? 1 : -1);
                    turn = std::clamp(int(std::floor(cx + nx * r - 0.5)) + 1, x0, x1);
                }
                shade.shade(line, x0, turn, altitude);
                shade.shade(line, turn, x1, altitude);
            }
        });
        return;
    }
    // The flat map: the Sun's altitude is sin(lat) sin(d) + cos(lat) cos(d) cos(lon - L), the
    // longitude term by column, the latitude terms by row. The column's term turns at each
    // multiple of half a turn of lon - L.
    std::vector<double> column(std::size_t(std::max(w, 0)));
    const double angle0 = v.centreLongitude * kRad - L;
    for (int x = 0; x < w; ++x)
        column[std::size_t(x)] = std::cos(angle0 + ((x + 0.5) - cx) / r);
    std::vector<int> turns;
    if (w > 0) {
        const double first = angle0 + (0.5 - cx) / r, last = angle0 + ((w - 0.5) - cx) / r;
        for (double k = std::ceil(first / std::numbers::pi); k * std::numbers::pi <= last; ++k)
            turns.push_back(std::clamp(int(std::floor((k * std::numbers::pi - angle0) * r + cx - 0.5)) + 1, 0, w));
    }
    turns.push_back(w);
    const double yCentre = std::log(std::tan(std::numbers::pi / 4 + v.centreLatitude * kRad / 2));
    const double limit = worldtime::kMercatorLatitudeLimit * kRad;
    inTwoBands(h, split, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            QRgb *line = copyRow(y);
            const double lat = 2 * std::atan(std::exp((cy - (y + 0.5)) / r + yCentre)) - std::numbers::pi / 2;
            if (std::abs(lat) > limit)
                continue;
            const double a = std::sin(lat) * sinD, b = std::cos(lat) * cosD;
            // A row the Sun lights from end to end (its lowest altitude is a - |b|) is only copied.
            if (a - std::abs(b) >= 0)
                continue;
            const auto altitude = [&](int x) { return a + b * column[std::size_t(x)]; };
            int from = 0;
            for (const int to : turns) {
                shade.shade(line, from, to, altitude);
                from = to;
            }
        }
    });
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
