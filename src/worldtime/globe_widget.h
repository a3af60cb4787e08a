// Our globe: the world drawn with QPainter on a sphere (orthographic projection) or a flat
// Mercator map, from the map layers of Data\*.lyr, with an optional day and night shading
// around the sub-solar point. The view is a projection, a centre, a scale factor (pixels per
// globe unit, see worldtime/core/globe_projection.h) or the whole Earth ("altitude 0").
//
// Drawing: the map is composed of three pictures, each kept for as long as what it shows stays:
// the sea and the layers' shapes (the costly part) for the view and the layers; the place marks
// and names, on a transparent picture, for the view and the layers; and the map itself, the
// shapes with the night side shaded and the names put over them, for those two and the Sun.
// The Sun counts as moved only when the night's edge would move by a pixel: the Sundial's
// redraw every 40 seconds then often finds nothing to do, and otherwise only shades the night
// again. The flat map, unless zoomed in far, draws its sea and shapes once for the whole world
// at its scale, a fourth picture, and takes the part a centre shows from that, to the nearest
// pixel: moving the map round costs a copy. On a large picture the sea and shapes, the night and
// the copy are each done in two bands of rows at once, on a second thread, and the paint waits
// for both: no change of the view meets a picture half drawn. Each paint puts the map on the
// screen and then runs OnRender, whose handler draws its marks through Canvas() and the
// helpers below, and then OnPaint. Qt paints widgets through a back buffer, so a redraw never
// flickers.
#pragma once

#include "ui/control.h"
#include "worldtime/core/globe_layer.h"
#include "worldtime/core/globe_projection.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

class GlobeWidget : public QWidget, public ui::Control {
    Q_OBJECT
public:
    GlobeWidget(QWidget *parent, const QString &name);

    // Run on each paint after the map: OnRender draws the program's marks, OnPaint follows.
    ui::TNotifyEvent OnRender;
    ui::TNotifyEvent OnPaint;

    // ---- Layers: drawn in the order added, the last on top; the layers stay the caller's. A
    // layer of points shows from `minPixelsPerDegree` of the map's scale on, so the world view
    // is not buried under names.
    void clearLayers();
    void addLayer(const worldtime::GlobeLayer *layer, double minPixelsPerDegree = 0);
    int layerCount() const { return int(layers_.size()); }

    // ---- The view.
    void setProjection(worldtime::GlobeProjection projection);
    worldtime::GlobeProjection projection() const { return projection_; }
    bool isSpherical() const { return projection_ == worldtime::GlobeProjection::Spherical; }
    void setCentre(double latitude, double longitude);
    double centreLatitude() const { return centreLatitude_; }
    double centreLongitude() const { return centreLongitude_; }
    void setScaleFactor(double scale);
    double scaleFactor() const;
    // The viewer's height above the surface; 0 frames the whole Earth (the only height the
    // program asks for, and the one it means by "altitude 0").
    void setAltitude(double km);
    bool wholeEarth() const { return wholeEarth_; }
    worldtime::GlobeView view() const;

    // Everything drawn again (RedrawLayers): the map composed afresh where what it shows changed
    // (the view, the layers, the Sun), then painted with the marks; repaint() only paints again
    // with the marks.
    void redraw();
    int redrawCount() const { return redraws_; }

    // ---- Conversions.
    std::optional<worldtime::GeoPoint> screenToLatLon(QPointF point) const;
    std::optional<QPointF> latLonToScreen(double latitude, double longitude) const;
    // The title of the named place drawn under a screen point (its mark or its name), topmost
    // layer first; empty when there is none.
    QString titleAt(QPointF point) const;
    // The shape of a polygon layer that contains a place, topmost layer first, becomes the only
    // selected object (outlined); false when none contains it, and the selection is cleared.
    bool selectObjectAt(double latitude, double longitude);
    bool hasSelection() const { return selectedLayer_ >= 0; }

    // ---- The Sun: the night side shaded round the sub-solar point; nothing clears it.
    void setSubSolarPoint(std::optional<worldtime::GeoPoint> point);
    std::optional<worldtime::GeoPoint> subSolarPoint() const { return sun_; }
    // The sub-solar point at a UTC instant, from the program's own Sun engine.
    static worldtime::GeoPoint SubSolarPointAt(const QDateTime &utc);

    // ---- Room for the marks OnRender draws: the places keep clear of these boxes. A place
    // whose mark falls in one is left out; a name that would run into one stands on the other
    // side of its mark, or is left out. Asked at each paint, so that the boxes follow the marks
    // (the Sun's moves with the Sun); the names are written again only when that changes which
    // places a box meets.
    struct KeptClear {
        std::optional<worldtime::GeoPoint> at;  // the box is placed from this place's point; none: on the screen
        QRectF box;
    };
    std::function<std::vector<KeptClear>()> KeepClearOf;

    // ---- Drawing for OnRender (valid only while it runs).
    QPainter *Canvas() const { return painter_; }
    // A circle of `radiusKm` on the ground round a place, with the painter's pen.
    void drawCircle(double latitude, double longitude, double radiusKm);
    // A text with its top-left corner at a place, with the painter's pen and font; nothing
    // when the place is not in view.
    void drawText(double latitude, double longitude, const QString &text);
    // The distance one screen inch covers at the view's centre, km; and the inch in pixels.
    double kmPerInch() const;
    int pixelsPerInch() const;

    // The surface (sea) and the space around the sphere.
    void setSurfaceColour(const QColor &c);

    // The composed picture of the map as the next paint shows it (layers, night, names);
    // composes it first when something changed.
    const QImage &composedMap();
    // The bytes the globe's pictures hold (the map's, the sea and shapes', the names', the flat
    // map's whole world), packed or not.
    std::size_t pictureBytes() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    // Hidden (its page left), the globe lets go of its pictures but the view's sea and shapes
    // and its names, which it keeps packed: its next paint shades the night afresh.
    void hideEvent(QHideEvent *e) override;

private:
    struct LayerEntry {
        const worldtime::GlobeLayer *layer = nullptr;
        double minPixelsPerDegree = 0;
        // The widths of the places' names in the layer's font, measured on first use, and the
        // places' mark drawn once to be stamped at each place.
        std::vector<double> nameWidths;
        QImage mark;
        // Each shape's extent, worked out on first use: a shape wholly off the view is passed
        // over before its points are projected.
        struct Extent {
            double minLat, maxLat, minLon, maxLon;
            // The cap of the sphere holding the shape: its middle's direction and the sine of
            // its angular radius (above 1: more than a hemisphere).
            double x, y, z, sinReach;
        };
        std::vector<Extent> extents;
    };
    struct Hit {
        QRectF box;
        QString title;
    };
    // The layers, the selection or the sea's colour changed: the shapes are drawn again.
    void invalidateShapes();
    // The layers changed: the places are written again.
    void invalidatePlaces();
    // A layer's shapes as a view shows them: each piece (a shape, on the flat map once for each
    // turn of longitude it shows at) with its screen points, the edges of its outline, and the
    // rows it spans; drawn band by band.
    struct ProjectedShapes {
        struct Piece {
            std::size_t first = 0, count = 0;
            double top = 0, bottom = 0;
            bool polygon = false;
        };
        const LayerEntry *entry = nullptr;
        bool selectedOnly = false;
        // The layer's next part follows: the two are drawn as one.
        bool joinsNext = false;
        std::vector<QPointF> points;
        // Per point: the edge from it to the piece's next point is outline (seen whole, not a cut).
        std::vector<char> outline;
        std::vector<Piece> pieces;
    };
    // The sea and the shapes for the view `v` (the widget's, or the flat map's whole world).
    void composeShapes(QImage &img, const worldtime::GlobeView &v);
    // Each shape's extent worked out, once per layer.
    void measureShapes(LayerEntry &entry);
    // The shapes first..last-1 of a measured layer (all of them, or only its outlines when
    // `selectedOnly`) as the view `v` shows them.
    void projectShapes(ProjectedShapes &out, const LayerEntry &entry, const worldtime::GlobeView &v, bool selectedOnly,
                       std::size_t first, std::size_t last) const;
    // The sea and the projected shapes on rows top..bottom-1 of the view `v`, on `band`, which holds
    // those rows alone.
    void drawBand(QImage &band, int top, int bottom, const worldtime::GlobeView &v,
                  const std::vector<ProjectedShapes> &shapes) const;
    // False when no point of the shape can show in the view.
    bool mayShow(const LayerEntry::Extent &e, const worldtime::GlobeProjector &projector,
                 const worldtime::GlobeView &v) const;
    void composePlaces();
    // The flat map's whole world at the view's scale, centred on 0 N 0 E, when it is drawn once
    // and moved for each centre (not zoomed in too far).
    std::optional<worldtime::GlobeView> worldView(const worldtime::GlobeView &v) const;
    // `img` := the part of the whole world `w` (drawn first if need be) the view `v` shows.
    void copyWorld(QImage &img, const worldtime::GlobeView &v, const worldtime::GlobeView &w);
    // The places' tiles under `r` will be put on the map.
    void coverPlaces(const QRect &r);
    // run(r) for each run of the places' tiles to be put on the map in a row of tiles, `r` the
    // run's pixels (reaching past the picture's edge at its last tiles).
    template <class Run>
    void forEachPlacesRun(const Run &run) const;
    void drawPlaces(QPainter &p, LayerEntry &entry, std::vector<QRectF> &labels);
    // The boxes of KeepClearOf on the screen of the view `v`.
    std::vector<QRectF> keptClearBoxes(const worldtime::GlobeView &v) const;
    // Which of the places of the last writing of the names the boxes meet (their marks, or the
    // room for their names on either side).
    std::vector<char> placesMet(const std::vector<QRectF> &boxes) const;
    // The Sun where the night is shaded for the view: placed on a grid a pixel of the map fine.
    std::optional<worldtime::GeoPoint> shadedSun(const worldtime::GlobeView &v) const;
    // `img` := the day, a picture of `size` whose rows `dayRow(y, line)` gives, with the night
    // side darkened for the Sun at `sun` (none: the day as it is).
    void shadeNight(QSize size, const std::function<void(int, QRgb *)> &dayRow, QImage &img,
                    const std::optional<worldtime::GeoPoint> &sun) const;
    // The shifts by whole turns at which a flat-map shape spanning minX..maxX shows.
    int mercatorShifts(const worldtime::GlobeProjector &projector, const worldtime::GlobeView &v, double minX,
                       double maxX, double (&shifts)[5]) const;

    std::vector<LayerEntry> layers_;
    worldtime::GlobeProjection projection_ = worldtime::GlobeProjection::Spherical;
    double centreLatitude_ = 0, centreLongitude_ = 0;
    double scale_ = 2.9e-7;
    bool wholeEarth_ = false;
    std::optional<worldtime::GeoPoint> sun_;
    int selectedLayer_ = -1, selectedRing_ = -1;
    QColor surface_{40, 80, 170};
    QColor space_{0, 0, 0};

    // The sea and the shapes, drawn for `shapesView_` and the layers of `shapesDrawn_`.
    QImage shapes_;
    // Once hidden, the sea and shapes and the names as each row's runs of one colour: a page's
    // map holds a few thousand runs, a fifth of the picture or less, and the names fewer still.
    // Shown again, the map is shaded and the names put on it from the runs, pixel for pixel as
    // from the pictures, which are made afresh only when the view or the names change: neither
    // is drawn again (the shapes are most of a redraw, and the names cost their text), and no
    // memory beyond the map's is asked of the system.
    struct PackedRuns {
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        std::vector<QRgb> colours;
        std::vector<quint16> lengths;
        std::vector<quint32> rowStarts;  // each row's first run
        bool empty() const { return colours.empty(); }
        std::size_t bytes() const
        {
            return colours.size() * sizeof(QRgb) + lengths.size() * sizeof(quint16) +
                   rowStarts.size() * sizeof(quint32);
        }
        // `line` := row y's pixels.
        void row(int y, QRgb *line) const;
    };
    PackedRuns packedShapes_, packedPlaces_;
    // `img` packed into `packed` and let go of, unless the runs would take half its room or more.
    static void pack(QImage &img, PackedRuns &packed);
    // The size of the places' picture, packed or not.
    QSize placesSize() const { return packedPlaces_.empty() ? places_.size() : packedPlaces_.size; }
    worldtime::GlobeView shapesView_;
    int shapesGeneration_ = 1, shapesDrawn_ = 0;
    // The flat map's whole world, drawn for `worldView_` and the layers of `worldDrawn_`: a new
    // centre on the flat map only moves it. At most twice the view's area: the full-screen maps'
    // worlds are about their size, while the Sundial page's world map (2.6 times its area) is
    // drawn for its view alone, so that page's first paint costs what it did.
    static constexpr double kWorldAreaOfView = 2, kWorldAreaMost = 8e6, kWorldLeast = 32;
    // The picture lies on `worldPixels_`, which only grows.
    QImage world_;
    std::vector<QRgb> worldPixels_;
    worldtime::GlobeView worldView_;
    int worldDrawn_ = 0;
    // The place marks and names over transparency, drawn for `placesView_` and the layers of
    // `placesDrawn_`; the tiles of kPlacesTile pixels square they touch (row by row); their
    // titles under the mouse.
    static constexpr int kPlacesTile = 16;
    QImage places_;
    std::vector<bool> placesTiles_;
    std::vector<Hit> hits_;
    worldtime::GlobeView placesView_;
    int placesGeneration_ = 1, placesDrawn_ = 0;
    // The boxes the names were written clear of; each place then in view with its mark and the
    // room for its name on both sides; which of those the boxes met.
    std::vector<QRectF> keptClear_;
    std::vector<QRectF> placeRooms_;
    std::vector<char> placesMet_;
    // The map: the shapes and places above, with the night shaded for `mapSun_`.
    QImage map_;
    std::optional<worldtime::GeoPoint> mapSun_;
    bool mapValid_ = false;
    QPainter *painter_ = nullptr;
    int redraws_ = 0;
};
