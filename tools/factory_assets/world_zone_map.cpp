// The Location page's time zone map: the world in a plate carree projection, 1032 x 516 pixels
// (the large map width), from the Natural Earth outlines in Data/world_outlines.txt. The land
// is tinted by nominal time zone, the 24 bands of 15 degrees of longitude centred on the
// multiples of 15 degrees, each named by its offset from UTC.
#include "assets.h"
#include "picture_files.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace assets {

namespace {

constexpr int kWidth = 1032, kHeight = 516;

QPointF project(double lon, double lat) { return {(lon + 180.0) / 360.0 * kWidth, (90.0 - lat) / 180.0 * kHeight}; }

struct Outlines {
    QPainterPath land;
    QList<QPolygonF> borders;
};

Outlines readOutlines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(file));
    Outlines out;
    out.land.setFillRule(Qt::OddEvenFill);
    int lineNo = 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 3 || (parts[0] != "L" && parts[0] != "B") || parts[1].toInt() != parts.size() - 2)
            fail(QStringLiteral("%1 line %2: not an outline").arg(file).arg(lineNo));
        QPolygonF poly;
        for (int i = 2; i < parts.size(); ++i) {
            const QList<QByteArray> xy = parts[i].split(',');
            bool okx = false, oky = false;
            const double lon = xy.value(0).toInt(&okx) / 100.0, lat = xy.value(1).toInt(&oky) / 100.0;
            if (xy.size() != 2 || !okx || !oky)
                fail(QStringLiteral("%1 line %2: bad point").arg(file).arg(lineNo));
            poly << project(lon, lat);
        }
        // Outlines that cross the 180th meridian run past the map's edge; their copies shifted
        // by a full turn fill in the other edge.
        for (const double shift : {-double(kWidth), 0.0, double(kWidth)}) {
            const QPolygonF shifted = poly.translated(shift, 0);
            if (shifted.boundingRect().right() < 0 || shifted.boundingRect().left() > kWidth)
                continue;
            if (parts[0] == "L")
                out.land.addPolygon(shifted);
            else
                out.borders.append(shifted);
        }
    }
    return out;
}

}  // namespace

void makeWorldZoneMap(const QString &root, const QString &outlinesFile)
{
    const Outlines world = readOutlines(outlinesFile);
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(168, 205, 232));
    // Alternate band shades over the sea too, faintly, so the zones read across the oceans.
    const double band = kWidth / 24.0;
    const QColor landShades[4] = {QColor(245, 225, 160), QColor(205, 230, 170), QColor(240, 200, 185),
                                  QColor(215, 210, 235)};
    for (int k = 0; k < 25; ++k) {
        const double x0 = (k - 0.5) * band;  // zone k - 12 is centred on longitude 15 (k - 12)
        p.fillRect(QRectF(x0, 0, band, kHeight), (k % 2) ? QColor(160, 198, 228) : QColor(174, 210, 236));
    }
    for (int k = 0; k < 25; ++k) {
        const double x0 = (k - 0.5) * band;
        p.save();
        p.setClipRect(QRectF(x0, 0, band, kHeight));
        p.setPen(Qt::NoPen);
        p.setBrush(k == 12 ? QColor(250, 245, 225) : landShades[k % 4]);
        p.drawPath(world.land);
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 130, 110), 0.6));
    for (const QPolygonF &b : world.borders)
        p.drawPolyline(b);
    p.setPen(QPen(QColor(70, 90, 110), 0.8));
    p.drawPath(world.land);
    // Band edges and the offsets along the top and the bottom.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    for (int k = 0; k <= 24; ++k) {
        const double x0 = (k - 0.5) * band;
        p.setPen(QPen(QColor(60, 80, 120, 150), 0.8, Qt::DashLine));
        p.drawLine(QPointF(x0, 16), QPointF(x0, kHeight - 16));
        const int offset = k - 12;
        const QString label =
            offset == 0 ? QStringLiteral("UTC") : QStringLiteral("%1%2").arg(offset > 0 ? "+" : "").arg(offset);
        for (double y : {0.0, double(kHeight - 16)}) {
            const QRectF box(x0 + 1, y, band - 2, 16);
            p.fillRect(box, offset == 0 ? QColor(180, 40, 40) : QColor(40, 60, 110));
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, label);
        }
    }
    // The date line and the prime meridian.
    p.setPen(QPen(QColor(180, 40, 40), 1.2));
    p.drawLine(project(0, 84), project(0, -84));
    p.end();
    writeBmp24(img, root + QStringLiteral("/Backgrounds/WorldZone.bmp"));
}

}  // namespace assets
