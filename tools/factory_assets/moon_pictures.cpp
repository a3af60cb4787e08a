// The Moon: the discs of the Calendar page's moon panel, the phase pictures of the Moon Phases
// page, the printed phase symbols and the Lunar Surface page picture. The disc is our own
// rendering: a sphere lit by the Sun, with the large maria and bright rayed craters placed at
// their selenographic positions (approximate centres and sizes from the IAU nomenclature).
#include "assets.h"
#include "picture_files.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace assets {

namespace {

constexpr double kDeg = M_PI / 180.0;
// Outside the disc the panel's rotation fills with this blue; the pictures use it as background.
const QColor kMoonBlue(37, 37, 99);

struct Patch {
    double lat, lon, radLat, radLon, depth;
};

// Dark maria (negative albedo change) and bright crater halos (positive).
const Patch kPatches[] = {
    {33, -16, 11, 14, 0.42},      // Mare Imbrium
    {28, 17, 7, 8, 0.40},         // Mare Serenitatis
    {8.5, 31, 8, 10, 0.42},       // Mare Tranquillitatis
    {17, 59, 5, 6, 0.45},         // Mare Crisium
    {-8, 51, 8, 6, 0.36},         // Mare Fecunditatis
    {-15, 35, 4, 4, 0.36},        // Mare Nectaris
    {18, -57, 22, 14, 0.38},      // Oceanus Procellarum
    {-10, -40, 10, 10, 0.30},     // Oceanus Procellarum, south
    {-21, -17, 7, 8, 0.34},       // Mare Nubium
    {-24, -39, 4, 4, 0.36},       // Mare Humorum
    {56, 1, 4, 28, 0.30},         // Mare Frigoris
    {13, 4, 3, 4, 0.32},          // Mare Vaporum
    {-10, -23, 4, 5, 0.30},       // Mare Cognitum
    {7, -31, 5, 6, 0.28},         // Mare Insularum
    {-43, -11, 2.5, 2.5, -0.35},  // Tycho
    {10, -20, 2.2, 2.2, -0.28},   // Copernicus
    {8, -38, 1.5, 1.5, -0.25},    // Kepler
    {24, -47, 1.2, 1.2, -0.40},   // Aristarchus
};

// Albedo of the surface at a selenographic latitude and longitude (degrees), 0..1.
double moonAlbedo(double lat, double lon)
{
    double a = 0.80 + 0.10 * (fractalNoise(lon / 9.0 + 20, lat / 9.0 + 20, 4, 7) - 0.5);
    for (const Patch &p : kPatches) {
        const double dy = (lat - p.lat) / p.radLat, dx = (lon - p.lon) / p.radLon;
        // Ragged shore lines: the edge of each patch wanders with noise; inside, the mare is flat.
        const double r = std::sqrt(dx * dx + dy * dy) / (1.0 + 0.45 * (valueNoise(lon / 5.0, lat / 5.0, 11) - 0.5));
        const double t = std::clamp((r - 0.75) / 0.45, 0.0, 1.0);
        a -= p.depth * (1.0 - t * t * (3.0 - 2.0 * t));
    }
    // Tycho's rays run far over the southern highlands.
    const double tLat = (lat + 43) * kDeg, tLon = (lon + 11) * kDeg;
    const double dist = std::sqrt(tLat * tLat + tLon * tLon);
    if (dist > 0.05 && dist < 0.9) {
        const double ang = std::atan2(tLat, tLon);
        const double ray = std::pow(std::max(0.0, std::cos(ang * 9.0 + 1.3)), 30.0);
        a += 0.10 * ray * (1.0 - dist / 0.9);
    }
    // Small craters: bright rims and darker floors from cellular noise.
    const double c = fractalNoise(lon / 2.0, lat / 2.0, 3, 23);
    a += 0.06 * (c > 0.75 ? (c - 0.75) * 4 : 0) - 0.03 * (c < 0.22 ? (0.22 - c) * 4 : 0);
    return std::clamp(a, 0.05, 1.0);
}

// The disc as seen from Earth. `phase` is the Sun-Moon-Earth angle in degrees (0 full, 180
// new); the Sun stands to the right when `waxing`. `earthshine` lights the night side faintly.
QImage renderMoon(int size, double cx, double cy, double radius, double phase, bool waxing, QColor background,
                  double brightness = 1.0, double earthshine = 0.07)
{
    const int ss = 4;  // supersampling
    QImage big(size * ss, size * ss, QImage::Format_RGB32);
    big.fill(background);
    const double sx = std::sin(phase * kDeg) * (waxing ? 1 : -1), sz = std::cos(phase * kDeg);
    for (int py = 0; py < big.height(); ++py) {
        QRgb *line = reinterpret_cast<QRgb *>(big.scanLine(py));
        for (int px = 0; px < big.width(); ++px) {
            const double x = ((px + 0.5) / ss - cx) / radius;
            const double y = -((py + 0.5) / ss - cy) / radius;
            const double r2 = x * x + y * y;
            if (r2 > 1.0)
                continue;
            const double z = std::sqrt(1.0 - r2);
            const double lat = std::asin(y) / kDeg, lon = std::atan2(x, z) / kDeg;
            const double albedo = moonAlbedo(lat, lon);
            const double mu0 = x * sx + z * sz;
            double light = mu0 > 0 ? 2.0 * mu0 / (mu0 + z + 1e-9) : 0.0;
            light = std::min(light, 1.15) * brightness;
            const double night = earthshine * (0.6 + 0.4 * z);
            const double v = albedo * std::max(light, 0.0);
            const double n = albedo * night;
            const int r = int(std::clamp(255 * (v * 0.98 + n * 0.75), 0.0, 255.0));
            const int g = int(std::clamp(255 * (v * 0.96 + n * 0.80), 0.0, 255.0));
            const int b = int(std::clamp(255 * (v * 0.90 + n * 1.05), 0.0, 255.0));
            // A soft limb blends the disc into the background over the outermost pixel.
            const double edge = std::clamp((1.0 - std::sqrt(r2)) * radius * 1.5, 0.0, 1.0);
            const QColor bg(line[px]);
            line[px] = qRgb(int(bg.red() + (r - bg.red()) * edge), int(bg.green() + (g - bg.green()) * edge),
                            int(bg.blue() + (b - bg.blue()) * edge));
        }
    }
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Two halves of a 103 x 103 picture: black where the Moon is dark before the terminator ellipse
// is drawn over it. Waxing, the dark half is on the left.
QImage halfMask(bool darkLeft)
{
    QImage img(103, 103, QImage::Format_RGB32);
    for (int y = 0; y < 103; ++y)
        for (int x = 0; x < 103; ++x) {
            const bool left = x <= 50;
            img.setPixel(x, y, (left == darkLeft) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return img;
}

// Stars over `area`, none in the areas `clear` (where a page writes its texts).
void addStars(QImage &img, int count, std::uint64_t seed, const QRect &area, const std::vector<QRectF> &clear = {})
{
    Random rnd(seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const double x = area.left() + rnd.uniform() * area.width();
        const double y = area.top() + rnd.uniform() * area.height();
        const double m = std::pow(rnd.uniform(), 3.0);
        const int v = 120 + int(135 * m);
        const int tint = rnd.below(3);
        if (inAny(clear, QPointF(x, y), 3))
            continue;
        QColor c(v - (tint == 0 ? 20 : 0), v - (tint == 2 ? 15 : 0), v + (tint == 0 ? 0 : -5));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double r = 0.35 + 0.9 * m;
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// The almanac symbols of the printed reports: black on white, drawn at their printed size.
QImage phaseSymbol(int kind)
{
    const int n = 40, ss = 4;
    QImage img(n * ss, n * ss, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ss, ss);
    const QRectF disc(4.5, 4.5, 31, 31);
    p.setPen(QPen(Qt::black, 2.0));
    switch (kind) {
    case 0:  // new moon: filled disc
        p.setBrush(Qt::black);
        p.drawEllipse(disc);
        break;
    case 1:    // first quarter: right half lit, left half dark
    case 3: {  // last quarter: left half lit
        p.setBrush(Qt::white);
        p.drawEllipse(disc);
        QPainterPath half;
        half.moveTo(disc.center());
        half.arcTo(disc, 90, kind == 1 ? 180 : -180);
        half.closeSubpath();
        p.setBrush(Qt::black);
        p.drawPath(half);
        break;
    }
    default:  // full moon: open circle
        p.setBrush(Qt::white);
        p.drawEllipse(disc);
        break;
    }
    p.end();
    return img.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The Moon Phases page's picture: the Earth over a lunar landscape. The page writes over it in
// white: the clock line and the view buttons along the top, the fifteen phase windows between
// x = 125 and 450 from y = 24 to 318, and three lines across its foot from y = 324 (of its 568 x
// 374, which this picture is stretched over). The windows stand on the black sky, the foot
// lines on the near ground in shadow; the stars, the Earth and the sunlit hills keep to the
// strips beside the windows.
QImage lunarSurface()
{
    const int w = 569, h = 408;
    const std::vector<QRectF> texts = {onStretchedPicture(QRectF(0, 0, 568, 26)),
                                       onStretchedPicture(QRectF(120, 0, 334, 374)),
                                       onStretchedPicture(QRectF(0, 320, 568, 54))};
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(2, 2, 8));
    addGlowBand(img, QPointF(0, -40), QPointF(569, 216), 70, QColor(10, 10, 18), 92);
    addStars(img, 420, 91, QRect(0, 0, w, 330), texts);
    {
        // The Earth, half lit, in the strip right of the windows.
        QImage earth(104, 104, QImage::Format_ARGB32);
        earth.fill(Qt::transparent);
        const double cx = 52, cy = 52, r = 46;
        for (int y = 0; y < 104; ++y)
            for (int x = 0; x < 104; ++x) {
                const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
                const double r2 = dx * dx + dy * dy;
                if (r2 > 1)
                    continue;
                const double z = std::sqrt(1 - r2);
                const double lightv = std::max(0.0, 0.8 * (-dx) * 0.7 + z * 0.55 + dy * -0.2);
                const double land = fractalNoise(x / 16.0, y / 12.0, 4, 5);
                const double cloud = fractalNoise(x / 8.0 + 7, y / 4.5, 4, 9);
                QColor c = land > 0.58 ? QColor(92, 120, 60) : QColor(28, 70, 150);
                if (cloud > 0.55)
                    c = QColor(235, 238, 245);
                // The rim blends into the sky behind it (the glow's light, a star).
                const double edge = std::clamp((1 - std::sqrt(r2)) * r, 0.0, 1.0);
                const double k = std::min(1.0, lightv);
                earth.setPixel(
                    x, y, qRgba(int(2 + c.red() * k), int(2 + c.green() * k), int(8 + c.blue() * k), int(255 * edge)));
            }
        QPainter p(&img);
        p.drawImage(QPoint(460, 62), earth);
    }
    // The ground: a low horizon across the foot, rising into sunlit hills at both sides, beside
    // the windows. Below the horizon the near ground lies in the hills' shadow.
    const QRectF windows = onStretchedPicture(QRectF(120, 0, 334, 374));
    const double low = onStretchedPicture(QRectF(0, 319, 1, 1)).top();
    const auto horizonAt = [&](int x) {
        // How far the hills rise at this column: nothing over the windows, most at the edges.
        const double fromWindows =
            x < windows.left() ? windows.left() - x : (x > windows.right() ? x - windows.right() : 0.0);
        const double rise = std::min(1.0, fromWindows / 70.0);
        const double ridge = 6 * fractalNoise(x / 50.0, 3.0, 3, 41);
        return low - ridge - rise * rise * (3 - 2 * rise) * (48 + 22 * fractalNoise(x / 90.0, 5.0, 3, 42));
    };
    for (int x = 0; x < w; ++x) {
        const double top = horizonAt(x);
        for (int y = int(std::ceil(top)); y < h; ++y) {
            const double depth = (y - top) / (h - top);
            const double n = fractalNoise(x / 14.0, y / (3 + 10 * depth), 5, 43);
            // Sunlit on the hills above the low horizon, passing into shadow over its last
            // pixels: below it the ground is dark enough for white to stand 8:1 and more.
            const double sun = std::clamp((low - 2 - y) / 14.0, 0.0, 1.0);
            const double lit = (30 + 22 * n - 8 * depth) * (1 - sun) + (118 + 70 * n) * sun;
            const int v = int(std::clamp(lit, 8.0, 255.0));
            img.setPixel(x, y, qRgb(v, v - 3, std::max(0, v - 8)));
        }
    }
    // Craters on the sunlit hills only.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Random rnd(77);
    for (int i = 0; i < 60; ++i) {
        const double x = rnd.range(0, w);
        const double y = rnd.range(low - 60, low - 6);
        const double rx = rnd.range(4, 12), ry = rx * rnd.range(0.25, 0.4);
        if (y - ry < horizonAt(int(x)) + 2 || inAny(texts, QPointF(x, y), rx) || y + ry > low - 3)
            continue;
        QRadialGradient g(QPointF(x - rx * 0.2, y - ry * 0.3), rx);
        g.setColorAt(0, QColor(40, 38, 36, 200));
        g.setColorAt(0.8, QColor(70, 68, 64, 120));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(x, y), rx, ry);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(215, 212, 205, 170), 1.0));
        p.drawArc(QRectF(x - rx, y - ry, 2 * rx, 2 * ry), 200 * 16, 140 * 16);
    }
    p.end();
    return img;
}

}  // namespace

void makeMoonPictures(const QString &root)
{
    const QString moons = root + QStringLiteral("/Moons/");
    writeBmp24(halfMask(true), moons + QStringLiteral("Leftmoon.bmp"));
    writeBmp24(halfMask(false), moons + QStringLiteral("Rightmoon.bmp"));
    // The panel's rotation turns about pixel 50.5, so the disc is centred there.
    writeBmp24(renderMoon(103, 50.5, 50.5, 49.0, 0, true, kMoonBlue), moons + QStringLiteral("Dark_Blue_Moon.bmp"));
    writeBmp24(renderMoon(103, 50.5, 50.5, 49.0, 180, true, kMoonBlue, 0.0, 0.16),
               moons + QStringLiteral("Dark_Blue_Moon_Dark.bmp"));

    // Phase windows: MOON1 first quarter, MOON2 last quarter, MOON3 full, MOON4 new moon; the
    // "b" variants sit on the black of the Calendar page's moon panel; MOON5 is the empty window.
    const QString bg = root + QStringLiteral("/Backgrounds/");
    struct Phase {
        const char *name;
        double angle;
        bool waxing;
        QColor background;
    };
    const Phase phases[] = {
        {"MOON1.BMP", 90, true, kMoonBlue},   {"MOON1b.BMP", 90, true, Qt::black}, {"MOON2.BMP", 90, false, kMoonBlue},
        {"MOON2b.BMP", 90, false, Qt::black}, {"MOON3.BMP", 0, true, kMoonBlue},   {"MOON4.BMP", 180, true, kMoonBlue},
        {"MOON4b.BMP", 180, true, Qt::black},
    };
    for (const Phase &ph : phases)
        writeBmp24(renderMoon(40, 20, 20, 17.5, ph.angle, ph.waxing, ph.background, 1.0, 0.10),
                   bg + QLatin1String(ph.name));
    {
        QImage empty(40, 40, QImage::Format_RGB32);
        empty.fill(kMoonBlue);
        QPainter p(&empty);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(70, 70, 130), 1.0, Qt::DotLine));
        p.drawEllipse(QPointF(20, 20), 17, 17);
        p.end();
        writeBmp24(empty, bg + QStringLiteral("MOON5.BMP"));
    }
    const char *symbols[] = {"NM3.BMP", "FQ3.BMP", "FM3.BMP", "LQ3.BMP"};
    for (int k = 0; k < 4; ++k)
        writeBmp24(phaseSymbol(k), bg + QLatin1String(symbols[k]));
    writeJpeg(lunarSurface(), bg + QStringLiteral("Lunar Surface.JPG"));
}

}  // namespace assets
