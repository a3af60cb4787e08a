/*
 * Converts between places on the Earth and pixels of a globe view, in Mercator or orthographic
 * projection, and supplies the distances, circles and texts that go with such a view.
 * GlobeProjector works in pixels from the view's centre, x to the east and y to the north, while
 * ScreenToGeo undoes the same formulas from window coordinates, where y runs down. GeoToScreen
 * builds a projector for a single point. Scale is pixels per globe unit throughout, and longitudes
 * are east positive.
 */
#include "worldtime/core/globe_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace worldtime {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;
// The Earth's radius in globe units: a full turn of the equator is 360 x 5,400,000 units.
constexpr double kRadiusUnits = 180.0 * kGlobeUnitsPerDegree / kPi;

// Longitude brought into -180 <= l < 180.
double wrapLongitude(double l)
{
    // fmod keeps the sign of its first argument, hence the correction below. 190 gives 10 and then
    // -170; -190 gives -10, then 350 and 170; 180 itself becomes -180.
    l = std::fmod(l + 180.0, 360.0);
    if (l < 0)
        l += 360.0;
    return l - 180.0;
}

double mercatorY(double latitude)
{
    // Without the clamp the value would run off towards infinity near the poles. Latitudes beyond
    // the limit share the limit's y.
    const double lat = std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit);
    return std::log(std::tan(kPi / 4 + lat * kRad / 2));
}

}  // namespace

double GlobeView::radiusPixels() const { return kRadiusUnits * scale; }

// The terms that depend only on the view's centre are worked out once here, so projecting many
// points with one projector does not repeat them.
GlobeProjector::GlobeProjector(const GlobeView &view)
    : view_(view), r_(view.radiusPixels()), cx_(view.width / 2), cy_(view.height / 2), turn_(2 * kPi * r_)
{
    sinLat0_ = std::sin(view.centreLatitude * kRad);
    cosLat0_ = std::cos(view.centreLatitude * kRad);
    yCentre_ = mercatorY(view.centreLatitude);
}

ProjectedPoint GlobeProjector::project(double latitude, double longitude) const
{
    const double dl = (longitude - view_.centreLongitude) * kRad;
    // The longitude is not wrapped: a point 350 degrees east of the centre lands that far to the
    // right. Callers choose the turn they want, as GeoToScreen does.
    if (view_.projection == GlobeProjection::Mercator)
        return {r_ * dl, r_ * (mercatorY(latitude) - yCentre_), std::abs(latitude) <= kMercatorLatitudeLimit};
    // Orthographic (Snyder, Map Projections: A Working Manual, eq. 20-3, 20-4, 5-3).
    const double sinLat = std::sin(latitude * kRad), cosLat = std::cos(latitude * kRad);
    const double cosDl = std::cos(dl);
    ProjectedPoint p{r_ * cosLat * std::sin(dl), r_ * (cosLat0_ * sinLat - sinLat0_ * cosLat * cosDl), true};
    // Cosine of the angle between the point and the view's centre; negative means more than 90
    // degrees away, on the far side.
    const double cosC = sinLat0_ * sinLat + cosLat0_ * cosLat * cosDl;
    if (cosC < 0) {
        p.visible = false;
        // A hidden point is pushed outwards to the rim in its own direction. With the centre at 0,
        // 0 and a point at longitude 120 on the equator, x grows from 0.87 r to r.
        const double rho = std::hypot(p.x, p.y);
        if (rho > 1e-9) {
            p.x *= r_ / rho;
            p.y *= r_ / rho;
        } else {
            // The point opposite the centre has no direction, so it gets a fixed place on the rim.
            p.y = r_;
        }
    }
    return p;
}

std::optional<QPointF> GeoToScreen(const GlobeView &view, double latitude, double longitude)
{
    const GlobeProjector projector(view);
    double lon = longitude;
    if (view.projection == GlobeProjection::Mercator)
        lon = view.centreLongitude + wrapLongitude(longitude - view.centreLongitude);
    const ProjectedPoint p = projector.project(latitude, lon);
    if (!p.visible)
        return std::nullopt;
    return projector.toScreen(p);
}

std::optional<GeoPoint> ScreenToGeo(const GlobeView &view, QPointF point)
{
    const double r = view.radiusPixels();
    if (r <= 0)
        return std::nullopt;
    const double x = point.x() - view.width / 2, y = view.height / 2 - point.y();
    if (view.projection == GlobeProjection::Mercator) {
        const double my = y / r + mercatorY(view.centreLatitude);
        const double lat = (2 * std::atan(std::exp(my)) - kPi / 2) / kRad;
        if (std::abs(lat) > kMercatorLatitudeLimit)
            return std::nullopt;
        return GeoPoint{wrapLongitude(view.centreLongitude + x / r / kRad), lat};
    }
    // Inverse orthographic (Snyder eq. 20-14, 20-15, 20-16).
    const double rho = std::hypot(x, y);
    // Outside the disc there is no place on the Earth, and asin below would have no value.
    if (rho > r)
        return std::nullopt;
    const double lat0 = view.centreLatitude * kRad;
    // The formulas below divide by rho, so the centre itself is answered directly.
    if (rho < 1e-12)
        return GeoPoint{wrapLongitude(view.centreLongitude), view.centreLatitude};
    const double c = std::asin(rho / r);
    const double sinC = std::sin(c), cosC = std::cos(c);
    const double lat = std::asin(std::clamp(cosC * std::sin(lat0) + y * sinC * std::cos(lat0) / rho, -1.0, 1.0));
    const double lon = std::atan2(x * sinC, rho * std::cos(lat0) * cosC - y * std::sin(lat0) * sinC);
    return GeoPoint{wrapLongitude(view.centreLongitude + lon / kRad), lat / kRad};
}

double WholeEarthScale(GlobeProjection projection, double width, double height)
{
    if (projection == GlobeProjection::Mercator)
        return width / (360.0 * kGlobeUnitsPerDegree);
    // The disc stands clear of the edges by a few pixels.
    const double radius = std::max(1.0, std::min(width, height) / 2 - 3);
    return radius / kRadiusUnits;
}

std::vector<GeoPoint> SmallCircle(double latitude, double longitude, double radiusKm, int count)
{
    // Destination of a great-circle course from the centre: the spherical triangle of the pole,
    // the centre and the point (e.g. Snyder eq. 5-5, 5-6).
    std::vector<GeoPoint> points;
    points.reserve(std::size_t(std::max(count, 0)));
    const double d = radiusKm / kEarthRadiusKm;
    const double lat1 = latitude * kRad, sinLat1 = std::sin(lat1), cosLat1 = std::cos(lat1);
    for (int i = 0; i < count; ++i) {
        // Courses start at north and turn clockwise; a count of 4 gives 0, 90, 180 and 270
        // degrees. The first point is not repeated at the end.
        const double course = 2 * kPi * i / count;
        const double sinLat2 = sinLat1 * std::cos(d) + cosLat1 * std::sin(d) * std::cos(course);
        const double lat2 = std::asin(std::clamp(sinLat2, -1.0, 1.0));
        const double dl = std::atan2(std::sin(course) * std::sin(d) * cosLat1, std::cos(d) - sinLat1 * sinLat2);
        // Left unwrapped, so a longitude may pass 180 when the centre lies near that meridian.
        points.push_back({longitude + dl / kRad, lat2 / kRad});
    }
    return points;
}

double KmPerInch(const GlobeView &view, double pixelsPerInch)
{
    if (view.scale <= 0)
        return 0;
    const double degrees = pixelsPerInch / view.scale / kGlobeUnitsPerDegree;
    double km = degrees * kRad * kEarthRadiusKm;
    // Mercator stretches distances by 1 / cos(latitude), so an inch at latitude 60 covers half of
    // what it does on the equator.
    if (view.projection == GlobeProjection::Mercator)
        km *= std::cos(std::clamp(view.centreLatitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit) * kRad);
    return km;
}

QString ScaleBarText(double km)
{
    double value = km;
    const char *unit = "KM";
    // Small distances change unit to keep digits: 0.5 km reads "500 M" and 0.005 km reads "500
    // CM".
    if (km < 10) {
        value = km * 1000;
        unit = "M";
        if (value < 10) {
            value *= 100;
            unit = "CM";
        }
    }
    // Halves to even, as the rest of the program rounds.
    return QStringLiteral("%1 %2").arg(qint64(std::nearbyint(value))).arg(QLatin1String(unit));
}

QString FormatGlobeAngle(double degrees, bool latitude)
{
    const QChar hemisphere = latitude ? (degrees < 0 ? u'S' : u'N') : (degrees < 0 ? u'W' : u'E');
    // Rounded to whole seconds before splitting, so 60 never shows up as minutes or seconds:
    // 12.9999 degrees is 46800 seconds and reads 13 degrees, 00 and 00.
    const qint64 seconds = qint64(std::llround(std::abs(degrees) * 3600));
    return QStringLiteral("%1\u00B0 %2' %3\" %4")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(hemisphere);
}

double GreatCircleKm(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * kRad, p2 = lat2 * kRad;
    const double a = std::pow(std::sin((p2 - p1) / 2), 2) +
                     std::cos(p1) * std::cos(p2) * std::pow(std::sin((lon2 - lon1) * kRad / 2), 2);
    // Rounding can lift the root just above 1 for opposite points, where asin would give NaN.
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace worldtime
