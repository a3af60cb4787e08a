// The globe's arithmetic: the two projections (orthographic for the sphere, Mercator for the
// flat map), the scale factor in the globe's own angle units, screen <-> latitude/longitude,
// small circles of a given radius, the distance one screen inch covers, and the texts the
// globes write (the angle format of the cursor readouts, the scale bar's distance).
//
// Angles are degrees, latitude north positive and longitude EAST positive, as the globe takes
// them (the program's tables keep longitudes west positive; callers negate them).
//
// The scale factor is screen pixels per globe unit, where a degree of arc on the Earth's
// surface is 5,400,000 units (1500 to a second of arc): at the factor 2.9e-7 the flat map's
// 360 degrees of longitude span 564 pixels, the width of the Sundial page's globe, and the
// sphere's radius is 89.7 pixels.
#pragma once

#include "worldtime/core/globe_layer.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace worldtime {

inline constexpr double kGlobeUnitsPerDegree = 5400000.0;
// The Earth's mean radius (IUGG), which the distance circles and the scale bar use.
inline constexpr double kEarthRadiusKm = 6371.0088;

enum class GlobeProjection { Spherical, Mercator };

// The Mercator map stops short of the poles, where it runs to infinity.
inline constexpr double kMercatorLatitudeLimit = 85.0;

struct GlobeView {
    GlobeProjection projection = GlobeProjection::Spherical;
    double centreLatitude = 0;
    double centreLongitude = 0;
    double scale = 2.9e-7;  // pixels per globe unit
    double width = 0;       // of the drawing surface, pixels
    double height = 0;

    // The Earth's radius in pixels at this scale.
    double radiusPixels() const;
};

// The screen point of a place, or nothing when it lies on the far side of the sphere (or, on
// the flat map, beyond the latitude limit). On the flat map the longitude is taken within half
// a turn of the centre's.
std::optional<QPointF> GeoToScreen(const GlobeView &view, double latitude, double longitude);

// The place under a screen point, or nothing when the point is off the sphere's disc (or, on
// the flat map, beyond the latitude limit). Longitudes come back in -180..180.
std::optional<GeoPoint> ScreenToGeo(const GlobeView &view, QPointF point);

// Projection coordinates before the screen's offset, in pixels from the view's centre (x right,
// y up), for drawing many points. On the sphere `visible` is false for the far side and the
// point is then the direction it lies in, pushed out to the disc's rim (so a filled outline
// that passes behind runs along the rim). On the flat map x follows the longitude difference
// from the centre WITHOUT wrapping it into half a turn, so a shape stays in one piece.
struct ProjectedPoint {
    double x = 0, y = 0;
    bool visible = true;
};
class GlobeProjector {
public:
    explicit GlobeProjector(const GlobeView &view);
    ProjectedPoint project(double latitude, double longitude) const;
    QPointF toScreen(const ProjectedPoint &p) const { return {cx_ + p.x, cy_ - p.y}; }
    // On the flat map: pixels for a full turn of longitude.
    double turnPixels() const { return turn_; }

private:
    GlobeView view_;
    double r_ = 0, cx_ = 0, cy_ = 0, turn_ = 0, yCentre_ = 0;
    double sinLat0_ = 0, cosLat0_ = 1;
};

// The scale at which the whole Earth fits the surface: the sphere's disc inside it, or the flat
// map's full turn of longitude across it (the view of altitude 0).
double WholeEarthScale(GlobeProjection projection, double width, double height);

// The points of the circle of `radiusKm` around a place (a small circle on the sphere), in
// order; `count` points.
std::vector<GeoPoint> SmallCircle(double latitude, double longitude, double radiusKm, int count = 72);

// Kilometres one screen inch covers at the centre of the view, with `pixelsPerInch` pixels to
// the inch (on the flat map along the centre's parallel, where the map's scale is
// 1 / cos(latitude) of the equator's).
double KmPerInch(const GlobeView &view, double pixelsPerInch);

// The scale bar's distance: in kilometres, or in metres under 10 km, or in centimetres under
// 10 m, rounded, with the unit's name "KM", "M" or "CM": "13 KM", "7400 M".
QString ScaleBarText(double km);

// The cursor readout's angle: whole degrees, the degree sign, a blank, two-digit minutes, an
// apostrophe, a blank, two-digit seconds, a double quote, a blank and the hemisphere letter:
// 51° 30' 26" N. Seconds are rounded; a carry moves into the minutes and degrees.
QString FormatGlobeAngle(double degrees, bool latitude);

// The great-circle distance between two places, km.
double GreatCircleKm(double lat1, double lon1, double lat2, double lon2);

}  // namespace worldtime
