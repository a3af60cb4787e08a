// The night side of the globe: each pixel darkened by the Sun's depth below the horizon there,
// the twilight by degrees, row by row as the map is copied; the Sun placed on a grid a pixel
// fine, so that a redraw after it moved less than the night's edge can show paints the same.
#include "worldtime/globe_widget_drawing.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The night side darkens by this fraction; the twilight between the Sun at the horizon and 6
// degrees below it darkens by degrees.
constexpr double kNightDarkness = 0.55;
const double kTwilightDepth = std::sin(6.0 * globedraw::kRad);

}  // namespace

std::optional<GeoPoint> GlobeWidget::shadedSun(const GlobeView &v) const
{
    const double r = v.radiusPixels();
    if (!sun_ || !(r > 0))
        return sun_;
    // A degree of arc is r * kRad pixels on the sphere and at the flat map's equator: the Sun on
    // a grid of the angle of one pixel moves the night's edge by less than that.
    const double step = 1 / (r * globedraw::kRad);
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

void GlobeWidget::shadeNight(QSize size, const std::function<void(int, QRgb *)> &dayRow, QImage &img,
                             const std::optional<GeoPoint> &sun) const
{
    // Row by row, each copied and then darkened while it is at hand: one pass over the picture.
    const int w = size.width(), h = size.height();
    if (img.size() != size || img.format() != QImage::Format_RGB32)
        img = QImage(size, QImage::Format_RGB32);
    // A large picture is shaded in two bands of rows at once; the rows are found from the first
    // pixel, as asking the picture for a row from two threads is not safe.
    uchar *const bits = img.bits();
    const qsizetype bytesPerLine = img.bytesPerLine();
    const int split = double(w) * h >= globedraw::kBandsFrom ? h / 2 : 0;
    const auto copyRow = [&](int y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
        dayRow(y, line);
        return line;
    };
    const GlobeView v = view();
    const double r = v.radiusPixels();
    if (!sun || r <= 0) {
        globedraw::inTwoBands(h, split, [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                copyRow(y);
        });
        return;
    }
    const NightRow shade;
    const double d = sun->lat * globedraw::kRad, L = sun->lon * globedraw::kRad;
    const double sinD = std::sin(d), cosD = std::cos(d);
    const double cx = v.width / 2, cy = v.height / 2;
    if (isSpherical()) {
        // The Sun's direction in the view's frame: east, north and out of the screen at the
        // centre; a point of the disc at (x, y) in radii lies at (x, y, sqrt(1 - x2 - y2)).
        const double lat0 = v.centreLatitude * globedraw::kRad, lon0 = v.centreLongitude * globedraw::kRad;
        const double sx = cosD * std::cos(L), sy = cosD * std::sin(L), sz = sinD;
        const double east = -std::sin(lon0) * sx + std::cos(lon0) * sy;
        const double north =
            -std::sin(lat0) * std::cos(lon0) * sx - std::sin(lat0) * std::sin(lon0) * sy + std::cos(lat0) * sz;
        const double out =
            std::cos(lat0) * std::cos(lon0) * sx + std::cos(lat0) * std::sin(lon0) * sy + std::sin(lat0) * sz;
        const double reach = std::hypot(east, out);
        globedraw::inTwoBands(h, split, [&](int top, int bottom) {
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
    const double angle0 = v.centreLongitude * globedraw::kRad - L;
    for (int x = 0; x < w; ++x)
        column[std::size_t(x)] = std::cos(angle0 + ((x + 0.5) - cx) / r);
    std::vector<int> turns;
    if (w > 0) {
        const double first = angle0 + (0.5 - cx) / r, last = angle0 + ((w - 0.5) - cx) / r;
        for (double k = std::ceil(first / std::numbers::pi); k * std::numbers::pi <= last; ++k)
            turns.push_back(std::clamp(int(std::floor((k * std::numbers::pi - angle0) * r + cx - 0.5)) + 1, 0, w));
    }
    turns.push_back(w);
    const double yCentre = std::log(std::tan(std::numbers::pi / 4 + v.centreLatitude * globedraw::kRad / 2));
    const double limit = worldtime::kMercatorLatitudeLimit * globedraw::kRad;
    globedraw::inTwoBands(h, split, [&](int top, int bottom) {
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
