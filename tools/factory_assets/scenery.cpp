// Painted scenery: the three nature packs of seasonal month pictures with their templates, and
// the page pictures (Events seashore, Mars, clouds, planets, On This Day, About). Everything is
// drawn here from noise and simple shapes with fixed seeds. Where a page writes its texts over
// its picture, the picture is calm: plain or gently graded, with nothing drawn under the texts
// (no star, no bird, no planet), and dark enough that the page's white text stands 4.5:1 or
// more on it.
#include "assets.h"
#include "picture_files.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <functional>

namespace assets {

namespace {

// Used both as file names of the month pictures and as captions on the template.
// report_samples.cpp opens `June.JPG` by name, so a changed spelling breaks that lookup.
const char *const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// Blends from `a` at t = 0 to `b` at t = 1. `t` is clamped, so callers may pass a sum that runs
// past 1. Channels are cut to whole numbers (150 to 215 at one half gives 182), and the result is
// opaque whatever the alpha of the inputs.
QColor mix(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

}  // namespace

// Turns a rectangle measured on a 568 x 374 page into pixels of a 569 x 408 picture that is
// stretched over it. A text block at y = 302 with height 72 becomes y = 329.5 with height 78.5,
// which ends exactly at 408.
QRectF onStretchedPicture(const QRectF &onPage)
{
    const double sx = 569.0 / 568.0, sy = 408.0 / 374.0;
    return QRectF(onPage.left() * sx, onPage.top() * sy, onPage.width() * sx, onPage.height() * sy);
}

// Brightens a soft band along the line through the two points. Only the distance across the line
// counts, so the band runs on past both ends to the edges of the picture. The image must have 32
// bits a pixel, since its rows are read as `QRgb`.
void addGlowBand(QImage &img, QPointF from, QPointF to, double width, QColor light, std::uint32_t seed)
{
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Two equal points give no direction and a division by zero below. Written as a negated `>`,
    // the test also turns away NaN.
    if (!(length > 0) || !(width > 0))
        return;
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The distance from the line, across it.
            const double across = ((x - from.x()) * along.y() - (y - from.y()) * along.x()) / length;
            // The strength falls off as a bell curve: at a distance of `width` it is down to 37%.
            // The noise then takes away up to 45% of it, for a patchy, cloudy look. With red 12
            // the band adds 12 at most on its axis and 4 at that distance.
            const double k = std::exp(-across * across / (width * width)) *
                             (0.55 + 0.45 * fractalNoise(x / 60.0, y / 60.0, 4, seed));
            const QRgb c = line[x];
            line[x] =
                qRgb(std::min(255, qRed(c) + int(light.red() * k)), std::min(255, qGreen(c) + int(light.green() * k)),
                     std::min(255, qBlue(c) + int(light.blue() * k)));
        }
    }
}

// Grows each area by `margin` on all four sides before the test. An empty list gives false, so a
// star field without text areas loses no stars.
bool inAny(const std::vector<QRectF> &areas, QPointF point, double margin)
{
    return std::any_of(areas.begin(), areas.end(),
                       [&](const QRectF &a) { return a.adjusted(-margin, -margin, margin, margin).contains(point); });
}

namespace {

// What a month of the northern year looks like.
struct Season {
    // None of these has a default, and an unset `QColor` is invalid, so each branch of `seasonOf`
    // has to set all of them and `sun` as well.
    QColor skyTop, skyLow, ground, groundFar, foliage, accent;
    // `bare` leaves the broad-leaved trees without a crown. `snow` and `leavesFalling` also lower
    // the cloud threshold in `paintSky`, and `flowers` or `leavesFalling` sets how many dots are
    // strewn on the ground.
    bool snow = false, bare = false, blossom = false, flowers = false, leavesFalling = false;
    double sunHeight = 0.5;  // 0 at the horizon, 1 high
    QColor sun;
};

// Expects 1 to 12. The default branch serves October and November, and any other number would come
// out looking like November.
Season seasonOf(int month)
{
    Season s;
    switch (month) {
    case 1:
    case 2:
    case 12:
        s.skyTop = QColor(120, 150, 190);
        s.skyLow = QColor(225, 215, 215);
        s.ground = QColor(238, 242, 248);
        s.groundFar = QColor(205, 215, 230);
        s.foliage = QColor(40, 70, 55);
        s.accent = QColor(200, 60, 50);
        s.snow = true;
        s.bare = true;
        s.sunHeight = 0.15;
        s.sun = QColor(255, 220, 180);
        // February keeps the snow of the winter group but gets a bluer sky and a slightly higher
        // sun.
        if (month == 2) {
            s.skyTop = QColor(110, 150, 200);
            s.sunHeight = 0.25;
        }
        break;
    case 3:
        s.skyTop = QColor(95, 150, 215);
        s.skyLow = QColor(210, 225, 235);
        s.ground = QColor(120, 150, 70);
        s.groundFar = QColor(140, 160, 110);
        s.foliage = QColor(150, 185, 90);
        s.accent = QColor(250, 220, 60);
        // In March the trees are still bare while the first flowers are out, so both flags are
        // set.
        s.bare = true;
        s.flowers = true;
        s.sunHeight = 0.45;
        s.sun = QColor(255, 245, 220);
        break;
    case 4:
    case 5:
        s.skyTop = QColor(70, 140, 220);
        s.skyLow = QColor(200, 225, 245);
        s.ground = QColor(100, 165, 60);
        s.groundFar = QColor(130, 175, 100);
        // The April crown is painted in this pink, which makes the same blobs that serve as leaves
        // elsewhere read as blossom.
        s.foliage = month == 4 ? QColor(245, 200, 215) : QColor(110, 170, 60);
        s.accent = month == 4 ? QColor(255, 235, 80) : QColor(230, 60, 70);
        s.blossom = month == 4;
        s.flowers = true;
        s.sunHeight = 0.6;
        s.sun = QColor(255, 250, 230);
        break;
    case 6:
    case 7:
    case 8:
        s.skyTop = QColor(45, 120, 215);
        s.skyLow = QColor(185, 215, 245);
        // August uses dry, straw-coloured ground and drops the flowers; the sky and trees stay
        // those of June and July.
        s.ground = month == 8 ? QColor(170, 165, 70) : QColor(85, 150, 50);
        s.groundFar = month == 8 ? QColor(175, 170, 110) : QColor(115, 160, 95);
        s.foliage = QColor(55, 120, 40);
        s.accent = QColor(220, 40, 50);
        s.flowers = month != 8;
        s.sunHeight = 0.8;
        s.sun = QColor(255, 252, 235);
        break;
    case 9:
        s.skyTop = QColor(80, 135, 200);
        s.skyLow = QColor(225, 215, 190);
        s.ground = QColor(150, 150, 60);
        s.groundFar = QColor(160, 155, 110);
        s.foliage = QColor(150, 150, 40);
        s.accent = QColor(200, 110, 30);
        s.sunHeight = 0.5;
        s.sun = QColor(255, 235, 190);
        break;
    default:  // October, November
        s.skyTop = month == 10 ? QColor(90, 130, 190) : QColor(115, 125, 150);
        s.skyLow = month == 10 ? QColor(235, 205, 165) : QColor(200, 190, 180);
        s.ground = month == 10 ? QColor(140, 110, 50) : QColor(105, 95, 60);
        s.groundFar = QColor(150, 130, 100);
        s.foliage = month == 10 ? QColor(215, 110, 30) : QColor(170, 80, 35);
        s.accent = QColor(240, 170, 40);
        s.leavesFalling = true;
        // Only November loses its crowns; October keeps them in orange.
        s.bare = month == 11;
        s.sunHeight = 0.3;
        s.sun = QColor(255, 215, 160);
        break;
    }
    return s;
}

// Paints the sky in layers: gradient, glow, sun disc and clouds over everything. It fills one
// pixel past `horizon`, so that no gap shows where the land or water begins.
void paintSky(QPainter &p, const QSize &size, double horizon, const Season &s, std::uint32_t seed, double sunX)
{
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0, s.skyTop);
    g.setColorAt(1, s.skyLow);
    p.fillRect(QRectF(0, 0, size.width(), horizon + 1), g);
    // Maps the sun's height onto the sky, with 0 on the horizon and 1 at 15% from the top. With
    // the horizon at 165, June (0.8) puts the sun at y = 52.8 and January (0.15) at about 144.
    const double sy = horizon * (1.0 - 0.85 * s.sunHeight);
    QRadialGradient glow(QPointF(sunX, sy), size.width() * 0.35);
    glow.setColorAt(0, QColor(s.sun.red(), s.sun.green(), s.sun.blue(), 170));
    glow.setColorAt(0.12, QColor(s.sun.red(), s.sun.green(), s.sun.blue(), 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, size.width(), horizon + 1), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(s.sun);
    p.drawEllipse(QPointF(sunX, sy), size.width() * 0.028, size.width() * 0.028);
    // Clouds: noise thresholded into soft white masses, thinner towards the horizon.
    QImage clouds(size.width(), int(horizon), QImage::Format_ARGB32);
    // The noise level at which cloud begins, so a lower number means more cloud: winter is the
    // most overcast and autumn comes next.
    const double cover = s.snow ? 0.50 : (s.leavesFalling ? 0.52 : 0.58);
    for (int y = 0; y < clouds.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(clouds.scanLine(y));
        // Falls from 1 at the top of the sky to 0.4 at the horizon.
        const double fade = 1.0 - 0.6 * double(y) / horizon;
        for (int x = 0; x < clouds.width(); ++x) {
            // The larger divisor for x stretches the clouds sideways.
            const double n = fractalNoise(x / 90.0, y / 35.0, 5, seed);
            // A cloud reaches full strength 0.25 above the threshold. Noise of 0.70 against a
            // cover of 0.58 gives 0.48 before the fade.
            const double a = std::clamp((n - cover) * 4.0, 0.0, 1.0) * fade;
            // The denser the cloud the greyer it gets, from 255 down to 215, which gives the
            // masses some body.
            const int shade = int(255 - 40 * std::clamp((n - cover) * 2.0, 0.0, 1.0));
            // The colour isn't multiplied by the alpha, as `Format_ARGB32` expects; the
            // premultiplied format would need different values here.
            line[x] = qRgba(shade, shade, std::min(255, shade + 5), int(a * 230));
        }
    }
    p.drawImage(0, 0, clouds);
}

// A ridge line across the picture: a fractal profile between `top` and `bottom`.
QPainterPath ridge(const QSize &size, double top, double bottom, double roughness, std::uint32_t seed)
{
    // The path runs from the bottom left corner along the profile to the bottom right, so filling
    // it paints everything below the ridge line down to the foot of the picture. Callers rely on
    // this: they paint ridges from back to front, and they subtract one from the whole picture to
    // get the part above it.
    QPainterPath path;
    path.moveTo(0, size.height());
    for (int x = 0; x <= size.width(); x += 2) {
        // `roughness` is the share of the width that one step of the noise covers, so a smaller
        // value gives more and narrower peaks. At 0.8 a step is 320 pixels of a 400 pixel picture,
        // at 0.08 only 32.
        const double n = fractalNoise(x / (size.width() * roughness), 0.5, 5, seed);
        // Noise of 1 reaches `top` and 0 stays at `bottom`: between 135 and 165 a value of 0.5
        // gives y = 150.
        path.lineTo(x, top + (bottom - top) * (1.0 - n));
    }
    path.lineTo(size.width(), size.height());
    path.closeSubpath();
    return path;
}

// `base` is the foot of the trunk and the tree grows upwards from it. The conifer branch takes
// nothing from `rnd`; the other branch takes more numbers for a tree with a crown than for a bare
// one, so what a caller draws afterwards depends on the season.
void paintTree(QPainter &p, QPointF base, double height, const Season &s, Random &rnd, bool conifer)
{
    p.setPen(Qt::NoPen);
    const QColor trunk(80, 55, 35);
    if (conifer) {
        p.setBrush(trunk);
        p.drawRect(QRectF(base.x() - height * 0.03, base.y() - height * 0.15, height * 0.06, height * 0.15));
        const QColor green = s.snow ? QColor(35, 65, 50) : QColor(30, 85, 45);
        // Four triangles from the lowest up, each 0.36 of the height tall but set only 0.22 above
        // the last, so they overlap. The half widths shrink from 0.32 to 0.14. The tip ends at
        // 0.12 + 0.66 + 0.36 = 1.14 times `height`, a little taller than asked for.
        for (int k = 0; k < 4; ++k) {
            const double y0 = base.y() - height * (0.12 + 0.22 * k), w = height * (0.32 - 0.06 * k);
            QPolygonF tri(
                {QPointF(base.x() - w, y0), QPointF(base.x() + w, y0), QPointF(base.x(), y0 - height * 0.36)});
            p.setBrush(mix(green, QColor(10, 30, 20), 0.1 * k));
            p.drawPolygon(tri);
            if (s.snow) {
                p.setBrush(QColor(245, 248, 252));
                // Half the width at half the tier's height, so the white triangle lies exactly
                // along the slopes of the green one.
                p.drawPolygon(QPolygonF({QPointF(base.x() - w * 0.5, y0 - height * 0.18),
                                         QPointF(base.x() + w * 0.5, y0 - height * 0.18),
                                         QPointF(base.x(), y0 - height * 0.36)}));
            }
        }
        return;
    }
    QPen branch(trunk, std::max(1.0, height * 0.05), Qt::SolidLine, Qt::RoundCap);
    p.setPen(branch);
    const QPointF top(base.x(), base.y() - height * 0.55);
    p.drawLine(base, top);
    branch.setWidthF(std::max(0.8, height * 0.022));
    p.setPen(branch);
    for (int k = 0; k < 6; ++k) {
        // The y axis points down, so these negative angles all lead upwards, from about 137
        // degrees on the left to 40 on the right.
        const double a = rnd.range(-2.4, -0.7);
        const double len = height * rnd.range(0.25, 0.42);
        const QPointF from(base.x(), base.y() - height * rnd.range(0.3, 0.55));
        p.drawLine(from, from + QPointF(std::cos(a) * len, std::sin(a) * len));
    }
    p.setPen(Qt::NoPen);
    // A bare tree ends here with trunk and branches, plus a flat cap of snow in winter. Without
    // this return it would go on to get a crown.
    if (s.bare && !s.blossom) {
        if (s.snow) {
            p.setBrush(QColor(250, 250, 255, 200));
            p.drawEllipse(top + QPointF(0, height * 0.05), height * 0.2, height * 0.04);
        }
        return;
    }
    // The crown is a heap of 26 blobs. Each is darkened by a random amount and then gets a lighter
    // spot up and to the left, which makes the heap look round and lit.
    for (int k = 0; k < 26; ++k) {
        const QPointF c = top + QPointF(rnd.range(-0.32, 0.32) * height, rnd.range(-0.28, 0.12) * height);
        const double r = height * rnd.range(0.09, 0.16);
        p.setBrush(mix(s.foliage, QColor(20, 30, 10), rnd.range(0.0, 0.35)));
        p.drawEllipse(c, r, r * 0.85);
        p.setBrush(mix(s.foliage, QColor(255, 255, 220), 0.25));
        p.drawEllipse(c + QPointF(-r * 0.25, -r * 0.3), r * 0.4, r * 0.35);
    }
}

// `from` is the upper edge of the ground and limits only the flowers and leaves. Snowflakes are
// scattered over the full height of the picture.
void paintMeadowDetails(QPainter &p, const QSize &size, double from, const Season &s, Random &rnd)
{
    p.setPen(Qt::NoPen);
    if (s.flowers || s.leavesFalling) {
        const int count = s.flowers ? 260 : 140;
        for (int i = 0; i < count; ++i) {
            // 0 is the far edge of the ground and 1 the foot of the picture. The dot grows with
            // it, so one drawn at 0.5 has a radius of 1.7 and near flowers look larger than far
            // ones.
            const double depth = rnd.uniform();
            const double y = from + depth * (size.height() - from);
            const double r = 0.6 + 2.2 * depth;
            // About one dot in three is off-white; the others take the season's accent, tinted
            // towards the foliage by up to 30%.
            p.setBrush(rnd.below(3) == 0 ? QColor(250, 250, 245) : mix(s.accent, s.foliage, rnd.range(0, 0.3)));
            p.drawEllipse(QPointF(rnd.uniform() * size.width(), y), r, r);
        }
    }
    if (s.snow) {
        for (int i = 0; i < 320; ++i) {
            const double r = rnd.range(0.6, 2.0);
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawEllipse(QPointF(rnd.uniform() * size.width(), rnd.uniform() * size.height()), r, r);
        }
    }
}

// Replaces the rows from `waterTop` down with a rippled mirror image of the rows above. `scene` is
// only read and the result goes into a copy, so pixels already written can't feed back into the
// reflection. `waterTop` must be at least 1, or the clamp below would have an upper limit under
// its lower one.
QImage waterReflection(const QImage &scene, int waterTop, const QColor &tint, std::uint32_t seed)
{
    QImage out = scene;
    const int h = scene.height();
    for (int y = waterTop; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const double depth = double(y - waterTop) / std::max(1, h - waterTop);
        for (int x = 0; x < scene.width(); ++x) {
            // The shift grows from 30% of its size at the waterline to 130% at the foot, so near
            // water looks more restless.
            const double ripple = 6.0 * (valueNoise(x / 25.0, y / 2.0, seed) - 0.5) * (0.3 + depth);
            // Mirrors the row at the waterline: with `waterTop` at 174, row 200 shows row 148,
            // moved by the ripple. The clamp that follows keeps the source above the water,
            // because rows below it hold no scenery to reflect.
            int sy = 2 * waterTop - y + int(ripple);
            sy = std::clamp(sy, 0, waterTop - 1);
            const int sx = std::clamp(x + int(ripple * 0.5), 0, scene.width() - 1);
            // The tint takes 35% of the colour at the waterline and up to 70% at the foot, so the
            // mirror image fades into the water's own colour.
            const QColor c = mix(QColor(scene.pixel(sx, sy)), tint, 0.35 + 0.35 * depth);
            const double glint = valueNoise(x / 6.0, y / 1.5, seed + 5) > 0.8 ? 18 : 0;
            line[x] = qRgb(std::min(255, int(c.red() + glint)), std::min(255, int(c.green() + glint)),
                           std::min(255, int(c.blue() + glint)));
        }
    }
    return out;
}

// Pack 1: rolling farmland with broad-leaved trees.
QImage hillsPicture(QSize size, int month, std::uint32_t seed)
{
    // The layers go from back to front, and each ridge fills down to the foot of the picture, so a
    // nearer one has to be painted after those it hides.
    const Season s = seasonOf(month);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = size.height() * 0.55;
    paintSky(p, size, horizon, s, seed, size.width() * 0.72);
    p.setPen(Qt::NoPen);
    // Blending the farthest hills almost halfway into the low sky gives them the haze of distance.
    const QColor far = mix(s.groundFar, s.skyLow, 0.45);
    p.setBrush(far);
    p.drawPath(ridge(size, horizon - size.height() * 0.10, horizon, 0.8, seed + 1));
    p.setBrush(mix(s.groundFar, s.ground, 0.4));
    p.drawPath(ridge(size, horizon - 0.02 * size.height(), horizon + 0.10 * size.height(), 0.6, seed + 2));
    QLinearGradient g(0, horizon, 0, size.height());
    g.setColorAt(0, s.ground);
    g.setColorAt(1, mix(s.ground, QColor(20, 30, 10), s.snow ? 0.08 : 0.35));
    p.setBrush(g);
    p.drawPath(ridge(size, horizon + 0.08 * size.height(), horizon + 0.25 * size.height(), 0.5, seed + 3));
    // Hedgerows on the far fields.
    Random rnd(seed);
    for (int k = 0; k < 2; ++k) {
        const double y = horizon + size.height() * (0.04 + 0.07 * k);
        p.setBrush(mix(mix(s.foliage, s.ground, 0.5), QColor(30, 40, 20), s.bare ? 0.35 : 0.25));
        // Small ellipses 3 to 6 pixels apart run together into a hedge, and the sine keeps it from
        // being ruler-straight.
        for (double x = rnd.range(0, 40); x < size.width(); x += rnd.range(3, 6))
            p.drawEllipse(QPointF(x, y + 3 * std::sin(x / 40.0 + k)), 3.5 + 2 * k, 2.0 + k);
    }
    for (int k = 0; k < 5; ++k) {
        const double x = rnd.range(0.05, 0.95) * size.width();
        const double y = horizon + rnd.range(0.12, 0.38) * size.height();
        // The factor y / height makes trees lower in the picture larger. A draw of 0.27 at y = 210
        // of 300 gives 300 x 0.27 x 0.7, or 57 pixels.
        paintTree(p, QPointF(x, y), size.height() * rnd.range(0.18, 0.36) * (y / size.height()), s, rnd, false);
    }
    // One large tree frames the left side, away from the sun at 72% of the width.
    paintTree(p, QPointF(size.width() * 0.18, size.height() * 0.97), size.height() * 0.78, s, rnd, false);
    paintMeadowDetails(p, size, horizon + size.height() * 0.15, s, rnd);
    return img;
}

// Pack 2: mountains over a still lake, with conifers.
QImage lakePicture(QSize size, int month, std::uint32_t seed)
{
    const Season s = seasonOf(month);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double shore = size.height() * 0.58;
    paintSky(p, size, shore, s, seed, size.width() * 0.3);
    p.setPen(Qt::NoPen);
    const QColor rock(110, 110, 125);
    // Kept as a path because it is needed twice, for the fill and as the clip for snow and shadow.
    QPainterPath peaks = ridge(size, size.height() * 0.12, shore - size.height() * 0.05, 0.35, seed + 7);
    p.setBrush(mix(rock, s.skyLow, 0.35));
    p.drawPath(peaks);
    // Snow caps: the upper part of the peaks, more in winter.
    const double snowLine = size.height() * (s.snow ? 0.48 : (s.sunHeight > 0.7 ? 0.22 : 0.32));
    p.save();
    // Keeps the snow and the shaded flanks on the peaks; without the clip they would spill into
    // the sky and over the shore.
    p.setClipPath(peaks);
    // The snow ends along a ragged line: everything above it inside the peaks is white.
    QPainterPath below = ridge(size, snowLine - 12, snowLine + 12, 0.08, seed + 9);
    QPainterPath all;
    all.addRect(0, 0, size.width(), size.height());
    p.setBrush(QColor(245, 247, 252));
    // A ridge path covers what is below its line, so taking it away from the whole picture leaves
    // the part above.
    p.drawPath(all.subtracted(below));
    // Shadowed flanks give the peaks their shape.
    p.setBrush(QColor(60, 60, 80, 60));
    p.drawPath(ridge(size, size.height() * 0.2, shore, 0.18, seed + 11));
    // Lifts the clip again, as the forest below reaches outside the peaks.
    p.restore();
    p.setBrush(mix(s.foliage, QColor(20, 50, 35), s.bare ? 0.9 : 0.6));
    p.drawPath(ridge(size, shore - size.height() * 0.10, shore, 0.25, seed + 10));
    Random rnd(seed + 3);
    // A continuous row of small conifers along the waterline, 5 to 11 pixels apart. It is painted
    // before the reflection is taken, so the trees are mirrored in the lake.
    for (double x = 0; x < size.width(); x += rnd.range(5, 11))
        paintTree(p, QPointF(x, shore + 1), size.height() * rnd.range(0.07, 0.13), s, rnd, true);
    // The painter has to be finished with `img` before its pixels are read for the reflection.
    p.end();
    // The ridges above were filled down to the foot of the picture; the water now covers all of
    // that below the shore.
    QImage out = waterReflection(img, int(shore), s.snow ? QColor(170, 185, 205) : QColor(40, 80, 110), seed);
    QPainter q(&out);
    q.setRenderHint(QPainter::Antialiasing);
    // Near shore with rocks and two large pines.
    q.setPen(Qt::NoPen);
    q.setBrush(s.snow ? QColor(235, 240, 248) : mix(s.ground, QColor(40, 35, 20), 0.3));
    q.drawPath(ridge(size, size.height() * 0.88, size.height() * 0.98, 0.4, seed + 12));
    Random rnd2(seed + 4);
    // Painted on the finished water, so these near pines and the bank they stand on have no
    // reflection.
    paintTree(q, QPointF(size.width() * 0.88, size.height() * 0.97), size.height() * 0.75, s, rnd2, true);
    paintTree(q, QPointF(size.width() * 0.78, size.height() * 0.99), size.height() * 0.5, s, rnd2, true);
    if (s.snow)
        paintMeadowDetails(q, size, 0, s, rnd2);
    return out;
}

// Pack 3: a coast with cliffs, sea and a lighthouse.
QImage coastPicture(QSize size, int month, std::uint32_t seed)
{
    const Season s = seasonOf(month);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = size.height() * 0.5;
    paintSky(p, size, horizon, s, seed, size.width() * 0.55);
    p.end();
    // Only the sky has been painted so far, and the rows under it hold nothing useful yet. That is
    // enough, because `waterReflection` reads rows above the waterline and writes all those below.
    // Cliff and lighthouse come later and so are not mirrored.
    QImage sea = waterReflection(img, int(horizon), s.snow ? QColor(70, 95, 120) : QColor(30, 95, 140), seed + 1);
    QPainter q(&sea);
    q.setRenderHint(QPainter::Antialiasing);
    // Wave crests.
    Random rnd(seed + 2);
    q.setPen(QPen(QColor(245, 250, 255, 150), 1.2));
    for (int i = 0; i < 90; ++i) {
        const double depth = rnd.uniform();
        // Squaring the depth crowds the crests towards the horizon, as perspective would. With the
        // horizon at 150 of 300, a depth of 0.5 gives y = 191.5 and, by the line for `w`, a crest
        // 19 pixels long.
        const double y = horizon + 4 + depth * depth * (size.height() - horizon);
        const double x = rnd.uniform() * size.width();
        const double w = 4 + 30 * depth;
        q.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
    // Cliffs on the left with grass on top.
    QPainterPath cliff;
    cliff.moveTo(0, size.height() * 0.30);
    for (int x = 0; x <= int(size.width() * 0.48); x += 3) {
        const double t = x / (size.width() * 0.48);
        const double n = fractalNoise(x / 40.0, 1.5, 4, seed + 3);
        // The clifftop starts at 30% of the height and drops faster the farther it goes, to 42% at
        // its end; halfway it has only reached 33%. The noise roughens the edge by up to 8 pixels.
        cliff.lineTo(x, size.height() * (0.30 + 0.12 * t * t) + 8 * n);
    }
    cliff.lineTo(size.width() * 0.50, size.height());
    cliff.lineTo(0, size.height());
    cliff.closeSubpath();
    QLinearGradient cg(0, 0, size.width() * 0.5, 0);
    cg.setColorAt(0, QColor(150, 135, 115));
    cg.setColorAt(1, QColor(205, 195, 175));
    q.setPen(Qt::NoPen);
    q.setBrush(cg);
    q.drawPath(cliff);
    q.setBrush(s.snow ? QColor(240, 244, 250) : s.ground);
    QPainterPath everything;
    everything.addRect(0, 0, size.width(), size.height());
    // The grass is the part of the cliff above a ragged line, cut out in the same way as the snow
    // caps in `lakePicture`.
    q.drawPath(cliff.intersected(
        everything.subtracted(ridge(size, size.height() * 0.36, size.height() * 0.45, 0.3, seed + 4))));
    // Lighthouse.
    const double lx = size.width() * 0.16, ly = size.height() * 0.33;
    const double lh = size.height() * 0.22;
    QPolygonF tower({QPointF(lx - lh * 0.09, ly), QPointF(lx + lh * 0.09, ly), QPointF(lx + lh * 0.06, ly - lh),
                     QPointF(lx - lh * 0.06, ly - lh)});
    q.setBrush(QColor(250, 250, 250));
    q.drawPolygon(tower);
    q.setBrush(QColor(200, 40, 40));
    for (int b = 0; b < 2; ++b)
        q.drawRect(QRectF(lx - lh * 0.085, ly - lh * (0.3 + 0.35 * b), lh * 0.17, lh * 0.12));
    q.setBrush(QColor(40, 40, 40));
    q.drawRect(QRectF(lx - lh * 0.07, ly - lh * 1.12, lh * 0.14, lh * 0.12));
    q.setBrush(QColor(255, 230, 120));
    // The centre of the lantern box, which spans 1.00 to 1.12 tower heights above the foot.
    q.drawEllipse(QPointF(lx, ly - lh * 1.06), lh * 0.04, lh * 0.04);
    // Beach in the foreground.
    q.setBrush(s.snow ? QColor(225, 228, 232) : QColor(225, 205, 160));
    q.drawPath(ridge(size, size.height() * 0.86, size.height() * 0.95, 0.5, seed + 5));
    // Gulls.
    q.setPen(QPen(QColor(40, 40, 50), 1.3));
    q.setBrush(Qt::NoBrush);
    for (int g = 0; g < 4; ++g) {
        // Stays in the right half and the upper third, clear of the cliff and the lighthouse.
        const QPointF c(size.width() * rnd.range(0.5, 0.95), size.height() * rnd.range(0.1, 0.3));
        const double w = rnd.range(5, 9);
        QPainterPath gull;
        gull.moveTo(c + QPointF(-w, 0));
        gull.quadTo(c + QPointF(-w / 2, -w / 2), c);
        gull.quadTo(c + QPointF(w / 2, -w / 2), c + QPointF(w, 0));
        q.drawPath(gull);
    }
    // Comes last, so the flakes fall in front of everything. The 0 has no effect on them; it would
    // matter only for flowers or leaves, which the snowy months don't have.
    if (s.snow)
        paintMeadowDetails(q, size, 0, s, rnd);
    return sea;
}

// The Events page's picture: the sea at dusk. The page writes its fifty events in white over
// nearly all of it (two columns of 25 rows from y = 36 to 336 of its 374, the year line above
// and two lines below), so nothing is drawn on it: a sky graded from night blue to the
// afterglow over the horizon, the sea darkening towards the shore, a strip of wet sand. Its
// brightest part, the afterglow, leaves white 8:1 against it.
QImage seashoreAtDusk()
{
    const QSize size(569, 408);
    const double horizon = size.height() * 0.47, shore = size.height() * 0.89;
    // Each pixel is a blend of the colours named in this function and black, and a blend is no
    // brighter in any channel than its brightest part. These values therefore set the limit for
    // the contrast with the white text; lightening one of them means checking that contrast again.
    const QColor skyTop(12, 16, 44), skyLow(40, 40, 82), afterglow(118, 70, 74);
    const QColor seaFar(30, 40, 74), seaNear(10, 22, 38), glowOnSea(84, 58, 72);
    const QColor sandWet(46, 40, 36), sandNear(30, 27, 25);
    const double glowX = size.width() * 0.62;
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Distance from the glow's centre in units of 42% of the width, or 239 pixels. `wide`
            // is 1 at the centre and 0.37 one unit away.
            const double across = (x - glowX) / (size.width() * 0.42);
            const double wide = std::exp(-across * across);
            QColor c;
            if (y < horizon) {
                const double t = y / horizon;
                // Squaring holds the night blue longer: halfway down the sky only a quarter of the
                // lower colour is mixed in.
                c = mix(skyTop, skyLow, t * t);
                // The afterglow hangs low over the horizon, strongest above the sunken Sun, and
                // tints the whole sky a little on that side.
                const double low = std::exp(-(horizon - y) / (size.height() * 0.10));
                // Right at the horizon above the Sun the two parts add up to 0.67 of the
                // afterglow. Some 41 pixels higher, a tenth of the picture, about 0.39 is left.
                c = mix(c, afterglow, 0.22 * wide + 0.45 * low * wide);
            } else if (y < shore) {
                const double d = (y - horizon) / (shore - horizon);
                c = mix(seaFar, seaNear, std::pow(d, 0.8));
                // The afterglow's soft reflection, fading towards the shore, and a faint swell.
                const double narrow = std::exp(-across * across * 6);
                c = mix(c, glowOnSea, 0.45 * (1 - d) * narrow + 0.25 * wide);
                const double swell = fractalNoise(x / 160.0, (y - horizon) / 9.0, 3, 4243) - 0.5;
                // The swell is a shade of 0 to 12% black. It can only darken the sea, so it
                // doesn't lower the contrast of the text.
                c = mix(c, QColor(0, 0, 0), std::clamp(0.5 - swell, 0.0, 1.0) * 0.12);
            } else {
                // Runs from 0 at the water's edge to 1 at the foot. The seam below starts as pure
                // sea colour and is gone after 6 pixels.
                const double d = (y - shore) / (size.height() - shore);
                c = mix(mix(sandWet, sandNear, d), QColor(96, 70, 62), 0.4 * wide);
                // Where the sea meets the sand, a soft seam rather than a line.
                c = mix(c, seaNear, std::clamp(1 - (y - shore) / 6.0, 0.0, 1.0));
            }
            line[x] = c.rgb();
        }
    }
    return img;
}

using Painter = std::function<QImage(QSize, int, std::uint32_t)>;

// `months` has to hold twelve pictures, January first, as the loop indexes it without checking the
// size.
QImage templatePicture(const QList<QImage> &months, const QString &title)
{
    const QSize size(400, 300);
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(30, 40, 55));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(240, 230, 200));
    p.drawText(QRect(0, 4, size.width(), 26), Qt::AlignCenter, title);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(9);
    p.setFont(small);
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows, 97 and 88 pixels apart. July (i = 6) is in column 2 of row
        // 1, at x = 202 and y = 122. The last caption ends at y = 293, just inside the 300 of the
        // sheet, so larger cells would push it out.
        const QRect cell(8 + (i % 4) * 97, 34 + (i / 4) * 88, 91, 68);
        p.drawImage(cell, months[i]);
        p.setPen(QColor(255, 255, 255, 90));
        // A pen outline drawn by `drawRect` falls one pixel outside the right and bottom edges;
        // the adjustment brings it back onto the picture.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(QColor(230, 225, 210));
        p.drawText(QRect(cell.left(), cell.bottom() + 2, cell.width(), 14), Qt::AlignCenter, QLatin1String(kMonths[i]));
    }
    return img;
}

// Shades a ball pixel by pixel. For each point of the disc it finds the height of the sphere,
// turns the position into latitude and longitude in radians, and asks `surface` for the colour
// there. y points down, so without a tilt positive latitudes are in the lower half. It works on
// the pixels directly, so end any painter on `img` first.
void paintPlanet(QImage &img, QPointF c, double r, const std::function<QColor(double, double)> &surface,
                 double tilt = 0)
{
    const int x0 = int(c.x() - r - 2), y0 = int(c.y() - r - 2), x1 = int(c.x() + r + 2), y1 = int(c.y() + r + 2);
    // The direction to the light, nearly of unit length: from the left, a little above, and mostly
    // from the viewer's side.
    const double lx = -0.55, ly = -0.35, lz = 0.76;
    // Clipping the box to the image lets a planet hang over an edge.
    for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(img.width() - 1, x1); ++x) {
            const double dx = (x + 0.5 - c.x()) / r, dy = (y + 0.5 - c.y()) / r;
            const double r2 = dx * dx + dy * dy;
            if (r2 > 1)
                continue;
            const double z = std::sqrt(1 - r2);
            const double ty = dy * std::cos(tilt) + dx * std::sin(tilt);
            const double tx = dx * std::cos(tilt) - dy * std::sin(tilt);
            // Only the near side is passed on, so both angles stay within a quarter turn either
            // way.
            const QColor s = surface(std::asin(std::clamp(ty, -1.0, 1.0)), std::atan2(tx, z));
            // 0.08 is the glimmer left on the night side. At the centre of the disc this comes to
            // 0.08 + 1.05 x 0.76 = 0.88; where it goes above 1 the channels are capped at 255.
            const double light = std::clamp(0.08 + 1.05 * (dx * lx + dy * ly + z * lz), 0.0, 1.1);
            // The distance from the rim in pixels, times 1.5: the planet is fully opaque two
            // thirds of a pixel inside, which smooths the outline against the background.
            const double edge = std::clamp((1 - std::sqrt(r2)) * r * 1.5, 0.0, 1.0);
            const QColor bg(img.pixel(x, y));
            const QColor lit(std::min(255, int(s.red() * light)), std::min(255, int(s.green() * light)),
                             std::min(255, int(s.blue() * light)));
            img.setPixel(x, y, mix(bg, lit, edge).rgb());
        }
}

// A night sky graded from `top` to `bottom`, with stars outside the areas `clear` (where a
// page writes its texts).
QImage starField(QSize size, int stars, std::uint64_t seed, QColor top = QColor(3, 4, 12),
                 QColor bottom = QColor(8, 10, 26), const std::vector<QRectF> &clear = {})
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    Random rnd(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < stars; ++i) {
        // The fourth power makes bright stars rare. A draw of 0.5 gives 0.06, a star of grey 119
        // and radius 0.46; only draws near 1 come close to the full 255 and 1.4.
        const double m = std::pow(rnd.uniform(), 4.0);
        const int v = 110 + int(145 * m);
        const QPointF at(rnd.uniform() * size.width(), rnd.uniform() * size.height());
        // The position is drawn before this test, so a skipped star uses up its random numbers too
        // and the others stay put when the areas change. The margin of 3 is more than the largest
        // radius, so no star's edge reaches into a text. Fewer than `stars` may be painted.
        if (inAny(clear, at, 3))
            continue;
        p.setBrush(QColor(v, v, std::min(255, v + 10)));
        p.drawEllipse(at, 0.4 + m, 0.4 + m);
    }
    return img;
}

// Stripes along the latitude: `bands` is the factor inside the sine, so 14 gives seven light and
// dark pairs from pole to pole. The noise shifts the phase by up to 0.75 either way, which makes
// the stripes waver.
QColor banded(double lat, double lon, QColor a, QColor b, double bands, std::uint32_t seed)
{
    const double n = valueNoise(lon * 2.0, lat * 12.0, seed);
    const double t = 0.5 + 0.5 * std::sin(lat * bands + 1.5 * (n - 0.5));
    return mix(a, b, t);
}

QImage planetsPicture()
{
    // Shown at 342 x 342 from y = 32 of the Planets page, whose left column of texts (a name and
    // four lines beside each planet of the left column, from x = 85) stands on this sky.
    std::vector<QRectF> texts;
    // The page shows the 384 pixel picture at 342, so the text areas are enlarged by 1.123: x = 85
    // becomes 95.4. The row tops are measured from the top of the picture, not of the page.
    const double scale = 384.0 / 342.0;
    for (const int rowTop : {8, 92, 177, 261})
        texts.push_back(QRectF(85 * scale, rowTop * scale, 172 * scale, 68 * scale));
    QImage img = starField(QSize(384, 384), 260, 5, QColor(3, 4, 12), QColor(8, 10, 26), texts);
    // Centres inside the hit rectangles of the Planets page: left column x <= 92, right 285..383.
    const double lx = 46, rx = 334, ys[4] = {48.5, 142.5, 238.5, 332.5}, r = 36;
    paintPlanet(img, {lx, ys[0]}, r * 0.7, [](double la, double lo) {
        const double n = fractalNoise(lo * 4 + 9, la * 4 + 9, 4, 61);
        return mix(QColor(120, 115, 110), QColor(190, 185, 178), n);
    });
    paintPlanet(img, {lx, ys[1]}, r * 0.92, [](double la, double lo) {
        return mix(QColor(225, 200, 140), QColor(245, 230, 190), fractalNoise(lo * 2 + 3, la * 5, 3, 62));
    });
    paintPlanet(img, {lx, ys[2]}, r * 0.8, [](double la, double lo) {
        const double n = fractalNoise(lo * 2.5 + 1, la * 2.5 + 1, 4, 63);
        QColor c = mix(QColor(150, 60, 30), QColor(215, 120, 70), n);
        // Latitude grows downwards, so this white cap sits at the lower rim, from about 95% of the
        // radius outwards.
        if (la > 1.25)
            c = QColor(240, 235, 230);
        return c;
    });
    paintPlanet(img, {lx, ys[3]}, r, [](double la, double lo) {
        QColor c = banded(la, lo, QColor(200, 160, 120), QColor(240, 225, 200), 14, 64);
        // An oval spot right of the centre and, the latitude being negative, above it. The 4 makes
        // it half as high as it is wide.
        const double sx = lo - 0.5, sy = la + 0.38;
        if (sx * sx + sy * sy * 4 < 0.02)
            c = QColor(190, 95, 60);
        return c;
    });
    {
        // Saturn with its rings, tilted.
        QPainter p(&img);
        // The order makes the rings go round the planet: whole rings first, then the ball over
        // them, then the front half once more on top.
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(rx, ys[0]);
        p.rotate(-18);
        p.setPen(QPen(QColor(200, 180, 130, 220), 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), r * 1.25, r * 0.36);
        p.setPen(QPen(QColor(170, 150, 110, 200), 2));
        p.drawEllipse(QPointF(0, 0), r * 1.05, r * 0.29);
        p.end();
        QImage planet = img.copy();
        paintPlanet(planet, {rx, ys[0]}, r * 0.68, [](double la, double lo) {
            return banded(la, lo, QColor(200, 170, 110), QColor(235, 215, 160), 10, 65);
        });
        // The front half of the rings passes over the planet.
        QPainter q(&planet);
        q.setRenderHint(QPainter::Antialiasing);
        q.translate(rx, ys[0]);
        q.rotate(-18);
        // The clip is set in the turned coordinates, so it cuts along the long axis of the rings
        // and lets only their lower, nearer half through.
        q.setClipRect(QRectF(-2 * r, 0, 4 * r, r));
        q.setPen(QPen(QColor(200, 180, 130, 230), 4));
        q.drawEllipse(QPointF(0, 0), r * 1.25, r * 0.36);
        q.setPen(QPen(QColor(170, 150, 110, 210), 2));
        q.drawEllipse(QPointF(0, 0), r * 1.05, r * 0.29);
        q.end();
        img = planet;
    }
    // The tilt of 1.4 radians, about 80 degrees, turns the stripes almost upright.
    paintPlanet(
        img, {rx, ys[1]}, r * 0.72,
        [](double la, double lo) { return banded(la, lo, QColor(150, 210, 215), QColor(175, 225, 230), 6, 66); }, 1.4);
    paintPlanet(img, {rx, ys[2]}, r * 0.7,
                [](double la, double lo) { return banded(la, lo, QColor(50, 90, 200), QColor(80, 130, 230), 8, 67); });
    paintPlanet(img, {rx, ys[3]}, r * 0.42, [](double la, double lo) {
        const double n = fractalNoise(lo * 3 + 5, la * 3 + 5, 4, 68);
        return mix(QColor(150, 120, 95), QColor(235, 215, 190), n);
    });
    return img;
}

QImage marsPicture()
{
    // The Astronomy page writes its lines over the left of the page (to x = 415 of its 568) and
    // its foot, and the Julian date at the top right: Mars and the stars keep to the right.
    const std::vector<QRectF> texts = {onStretchedPicture(QRectF(0, 0, 415, 374)),
                                       onStretchedPicture(QRectF(0, 0, 568, 24)),
                                       onStretchedPicture(QRectF(0, 302, 568, 72))};
    QImage img = starField(QSize(569, 408), 380, 13, QColor(3, 4, 12), QColor(8, 10, 26), texts);
    // Comes after the stars and crosses the text areas as well, so its colour is very faint: it
    // adds at most 12, 11 and 18 to the channels under the white text.
    addGlowBand(img, QPointF(120, 408), QPointF(569, 0), 70, QColor(12, 11, 18), 14);
    // With a radius of 70 the disc runs from x = 424 to 564, between the text area that ends at
    // 415.7 and the picture's edge at 569. There is little room to move or enlarge it.
    paintPlanet(
        img, {494, 180}, 70,
        [](double la, double lo) {
            const double n = fractalNoise(lo * 2.2 + 4, la * 2.2 + 4, 6, 71);
            QColor c = mix(QColor(140, 55, 25), QColor(220, 125, 70), n);
            // A band that follows a sine curve, 0.07 to 0.12 wide on either side and cut off in
            // longitude at both ends.
            if (std::abs(la + 0.15 - 0.25 * std::sin(lo * 2)) < 0.07 + 0.05 * n && lo > -0.9 && lo < 0.8)
                c = mix(c, QColor(90, 40, 25), 0.6);  // a long canyon
            // The noise moves the edge of the cap between 1.22 and 1.32, so it isn't a clean
            // circle.
            if (la > 1.22 + 0.1 * n)
                c = QColor(245, 240, 235);  // polar cap
            return c;
        },
        0.25);
    return img;
}

QImage cloudsPicture()
{
    const QSize size(569, 408);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(40, 110, 205));
    g.setColorAt(1, QColor(170, 205, 240));
    p.fillRect(img.rect(), g);
    p.end();
    for (int y = 0; y < size.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double n = fractalNoise(x / 140.0, y / 70.0, 6, 81);
            // The same method as the clouds in `paintSky`, but blended straight into the pixels:
            // cloud starts at a noise of 0.48 and hides the sky from about 0.79.
            const double a = std::clamp((n - 0.48) * 3.2, 0.0, 1.0);
            const double shade = std::clamp((n - 0.48) * 1.8, 0.0, 1.0);
            // The grey grows with the density of the cloud and, from 0.3 at the top to 1.3 at the
            // foot, with its place in the picture, so low clouds look heavier.
            const QColor cloud =
                mix(QColor(255, 255, 255), QColor(160, 170, 190), shade * (double(y) / size.height() + 0.3));
            line[x] = mix(QColor(line[x]), cloud, a).rgb();
        }
    }
    return img;
}

QImage onThisDayPicture()
{
    // Four framed vignettes on parchment: an hourglass, an open book, a globe and a quill.
    const QSize size(230, 400);
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double n = fractalNoise(x / 40.0, y / 40.0, 5, 91);
            img.setPixel(x, y, mix(QColor(205, 180, 135), QColor(240, 225, 190), n).rgb());
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(75, 50, 30);
    for (int k = 0; k < 4; ++k) {
        // Frames are 97 apart and 88 high, and the last ends at 389 of 400. The drawings are laid
        // out from the centre `c`, so they have to stay within 44 above and below it.
        const QRectF frame(25, 10 + k * 97, 180, 88);
        p.setPen(QPen(QColor(120, 85, 40), 3));
        p.setBrush(QColor(235, 218, 180));
        p.drawRoundedRect(frame, 10, 10);
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        const QPointF c = frame.center();
        switch (k) {
        case 0: {  // hourglass
            p.drawLine(c + QPointF(-22, -34), c + QPointF(22, -34));
            p.drawLine(c + QPointF(-22, 34), c + QPointF(22, 34));
            QPainterPath glass;
            glass.moveTo(c + QPointF(-17, -32));
            // The four curves trace the left side down through the neck and the right side back
            // up, mirrored, with the neck 6 pixels wide at the centre.
            glass.cubicTo(c + QPointF(-17, -8), c + QPointF(-3, -4), c + QPointF(-3, 0));
            glass.cubicTo(c + QPointF(-3, 4), c + QPointF(-17, 8), c + QPointF(-17, 32));
            glass.lineTo(c + QPointF(17, 32));
            glass.cubicTo(c + QPointF(17, 8), c + QPointF(3, 4), c + QPointF(3, 0));
            glass.cubicTo(c + QPointF(3, -4), c + QPointF(17, -8), c + QPointF(17, -32));
            glass.closeSubpath();
            p.drawPath(glass);
            p.setBrush(QColor(180, 130, 60));
            // The sand: a heap on the floor of the lower bulb, then what is left in the upper one,
            // pointing at the neck.
            p.drawPolygon(QPolygonF({c + QPointF(-14, 31), c + QPointF(14, 31), c + QPointF(0, 18)}));
            p.drawPolygon(QPolygonF({c + QPointF(-9, -14), c + QPointF(9, -14), c + QPointF(0, -2)}));
            break;
        }
        case 1: {  // open book
            QPainterPath book;
            book.moveTo(c + QPointF(0, -18));
            book.quadTo(c + QPointF(-30, -28), c + QPointF(-58, -20));
            book.lineTo(c + QPointF(-58, 24));
            book.quadTo(c + QPointF(-30, 16), c + QPointF(0, 26));
            book.quadTo(c + QPointF(30, 16), c + QPointF(58, 24));
            book.lineTo(c + QPointF(58, -20));
            book.quadTo(c + QPointF(30, -28), c + QPointF(0, -18));
            p.setBrush(QColor(250, 240, 215));
            p.drawPath(book);
            p.drawLine(c + QPointF(0, -18), c + QPointF(0, 26));
            p.setPen(QPen(ink, 1));
            for (int l = 0; l < 5; ++l) {
                // The lines of print dip towards the spine, in keeping with the curved pages.
                p.drawLine(c + QPointF(-50, -10 + l * 7), c + QPointF(-8, -6 + l * 7));
                p.drawLine(c + QPointF(8, -6 + l * 7), c + QPointF(50, -10 + l * 7));
            }
            break;
        }
        case 2: {  // globe on a stand
            p.setBrush(QColor(200, 185, 140));
            p.drawEllipse(c + QPointF(0, -6), 30, 30);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c + QPointF(0, -6), 12, 30);
            p.drawLine(c + QPointF(-30, -6), c + QPointF(30, -6));
            // Qt takes angles in sixteenths of a degree, anticlockwise from three o'clock, so this
            // is a cradle under the globe from 200 to 340 degrees. Its lowest point is at +32,
            // where the stem begins.
            p.drawArc(QRectF(c.x() - 38, c.y() - 44, 76, 76), 200 * 16, 140 * 16);
            p.drawLine(c + QPointF(0, 32), c + QPointF(0, 38));
            p.drawLine(c + QPointF(-16, 38), c + QPointF(16, 38));
            break;
        }
        default: {  // quill and ink pot
            p.setBrush(QColor(60, 45, 35));
            p.drawRoundedRect(QRectF(c.x() - 34, c.y() + 8, 30, 26), 5, 5);
            QPainterPath quill;
            quill.moveTo(c + QPointF(-16, 10));
            quill.cubicTo(c + QPointF(10, -10), c + QPointF(30, -30), c + QPointF(48, -38));
            quill.cubicTo(c + QPointF(30, -18), c + QPointF(20, -4), c + QPointF(-16, 10));
            p.setBrush(QColor(245, 240, 230));
            p.drawPath(quill);
            break;
        }
        }
    }
    return img;
}

QImage aboutPicture()
{
    // The About page: the night sky over a quiet landscape, with the program's name.
    const QSize size(569, 408);
    // The About page's lines: the description and the version beside each other under the
    // title, and four lines low on the page (the page shows this picture unstretched).
    const std::vector<QRectF> texts = {QRectF(44, 154, 524, 18), QRectF(8, 288, 560, 66)};
    QImage img = starField(size, 500, 21, QColor(2, 6, 28), QColor(30, 50, 100), texts);
    {
        // The block ends this painter before `paintPlanet` changes the pixels of the same image.
        // The glow comes first so that the Moon's disc covers its centre; both use the centre
        // (455, 95) and have to move together.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(QPointF(455, 95), 120);
        glow.setColorAt(0, QColor(255, 250, 220, 90));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(img.rect(), glow);
    }
    paintPlanet(img, {455, 95}, 38, [](double la, double lo) {
        const double n = fractalNoise(lo * 3 + 2, la * 3 + 2, 4, 25);
        return mix(QColor(170, 170, 165), QColor(245, 243, 235), n);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 18, 35));
    // The two ridges come after the sky and hide any stars behind them. They are nearly black, so
    // the lower lines of text also stand on a dark ground.
    p.drawPath(ridge(size, 300, 350, 0.5, 27));
    p.setBrush(QColor(4, 8, 18));
    p.drawPath(ridge(size, 345, 380, 0.4, 28));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    QLinearGradient tg(0, 40, 0, 110);
    tg.setColorAt(0, QColor(255, 235, 170));
    tg.setColorAt(1, QColor(215, 160, 70));
    QPainterPath text;
    // The title is drawn as a path because it needs both a gradient fill and an outline. The 110
    // is the baseline, and the gradient runs from 40 down to it, over the height of the letters.
    text.addText(40, 110, title, QStringLiteral("Velmiro"));
    p.setPen(QPen(QColor(60, 30, 10, 160), 2));
    p.setBrush(tg);
    p.drawPath(text);
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(QColor(215, 225, 245));
    p.drawText(QPointF(46, 140), QStringLiteral("Calendar  \u2022  Almanac  \u2022  World Time"));
    return img;
}

}  // namespace

// Writes the three packs and then the page pictures. Run it before `makeReportPictures` with the
// same `root`, as the report samples read the June picture of the first pack.
void makeScenery(const QString &root)
{
    // The order counts: the index picks the painter, the title and, plus one, the number of the
    // folder.
    const Painter packs[3] = {hillsPicture, lakePicture, coastPicture};
    const char *titles[3] = {"Nature 1: Hills and Fields", "Nature 2: Mountains and Lakes", "Nature 3: Coast and Sea"};
    for (int pack = 0; pack < 3; ++pack) {
        const QString dir = root + QStringLiteral("/Seasons_Nature_0%1/").arg(pack + 1);
        QList<QImage> months;
        for (int m = 1; m <= 12; ++m) {
            // The seed is fixed by pack and month, for example 1006 for June of the first pack, so
            // a picture keeps its layout from run to run while no two months share a starting
            // seed.
            const QImage img = packs[pack](QSize(400, 300), m, std::uint32_t(1000 * (pack + 1) + m));
            writeJpeg(img, dir + QLatin1String(kMonths[m - 1]) + QStringLiteral(".JPG"));
            // Kept for the template, which shows the twelve pictures as painted rather than
            // reading the JPEG files back.
            months.append(img);
        }
        writeJpeg(templatePicture(months, QLatin1String(titles[pack])), dir + QStringLiteral("Template.jpg"));
    }
    const QString bg = root + QStringLiteral("/Backgrounds/");
    // The names are spelled as in the other calls, some with `.JPG` and some with `.jpg`. Keep the
    // case, as it matters on file systems that tell the two apart.
    writeJpeg(seashoreAtDusk(), bg + QStringLiteral("Seashore.JPG"));
    writeJpeg(marsPicture(), bg + QStringLiteral("Mars.JPG"));
    writeJpeg(cloudsPicture(), bg + QStringLiteral("Clouds.jpg"));
    writeJpeg(planetsPicture(), bg + QStringLiteral("Planets.jpg"));
    writeJpeg(onThisDayPicture(), bg + QStringLiteral("On This Day 2.jpg"));
    writeJpeg(aboutPicture(), bg + QStringLiteral("VL 2001 About.JPG"));
}

}  // namespace assets
