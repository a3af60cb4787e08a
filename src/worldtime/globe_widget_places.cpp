// The places of the globe's point layers: each mark stamped and its name written beside it
// where no other name or kept-clear box stands, on a picture of their own that is cleared and
// put on the map by the tiles they touch; and the titles the pointer finds there.
#include "worldtime/globe_widget_drawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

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
        m.setPen(QPen(globedraw::winColour(st.penColour), std::max(1, st.penWidth)));
        m.setBrush(st.hasBrush ? QBrush(globedraw::winColour(st.brushColour)) : QBrush(Qt::NoBrush));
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
        p.setPen(globedraw::winColour(st.fontColour));
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, place.name);
        // The letters' antialiased edges may reach a pixel or two past the box.
        coverPlaces(label.toAlignedRect().adjusted(-2, -2, 2, 2));
        hits_.push_back({label, place.name});
    }
}
