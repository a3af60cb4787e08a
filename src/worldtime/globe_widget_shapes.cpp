// The globe's sea and shapes: the layers' outlines projected for the view (the far side and
// what lies off the map passed over, points closer than a fraction of a pixel joined) and drawn
// in two bands of rows at once on a large picture; the flat map's whole world drawn once at its
// scale and moved for each centre.
#include "worldtime/globe_widget_drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// A projected outline keeps a point only when it lies this far (pixels) from the last one
// kept: the world view then draws a few thousand points instead of tens of thousands.
constexpr double kMinStep = 0.6;

// An edge along the 180th meridian or along a pole's parallel closes land cut there; it is
// filled across but is not coastline.
bool isCutEdge(const GeoPoint &a, const GeoPoint &b)
{
    const auto on = [](double v, double limit) { return std::abs(std::abs(v) - limit) < 1e-9; };
    return (on(a.lon, 180) && on(b.lon, 180) && (a.lon > 0) == (b.lon > 0)) ||
           (on(a.lat, 90) && on(b.lat, 90) && (a.lat > 0) == (b.lat > 0));
}

std::array<double, 3> unitVector(double lat, double lon)
{
    return {std::cos(lat * globedraw::kRad) * std::cos(lon * globedraw::kRad),
            std::cos(lat * globedraw::kRad) * std::sin(lon * globedraw::kRad), std::sin(lat * globedraw::kRad)};
}

}  // namespace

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
    if (worldDrawn_ != shapesGeneration_ || !globedraw::sameView(worldView_, w)) {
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
    globedraw::inTwoBands(h, double(img.width()) * h >= globedraw::kBandsFrom ? h / 2 : 0, [&](int top, int bottom) {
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
    const bool large = double(img.width()) * img.height() >= globedraw::kBandsFrom;
    std::vector<ProjectedShapes> shapes(parts.size());
    globedraw::inTwoBands(2, large ? 1 : 0, [&](int top, int bottom) {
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
    globedraw::inTwoBands(h, split, draw);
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
            p.setBrush(globedraw::winColour(st.brushColour));
            // Filled with antialiasing, the world's coastlines cost several times the rest of the
            // map (the rasteriser walks the whole outline again for each band of lines it fits in
            // memory); the antialiased outline drawn over the edge smooths it as well.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawPath(fill);
            p.setRenderHint(QPainter::Antialiasing, true);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(globedraw::winColour(st.penColour), std::max(1, st.penWidth) * 0.8));
        p.drawPath(lines);
        fill = lines = QPainterPath();
    }
}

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
