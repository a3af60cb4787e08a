// The twenty event category pictures: small pictograms on the pure red that the event lists
// draw as transparent. Each is drawn large and reduced, so that its edges are smooth; the
// edge pixels are blended with white, never with the red key.
#include "assets.h"
#include "picture_files.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace assets {

namespace {

// Draws twenty pictograms in a grid 16 wide and 15 high and writes them as bitmaps.
// makeCategoryPictures hands each entry of kPictures to keyedPicture, which gives the drawing a
// painter on a transparent canvas four times as large (64 x 60), shrinks the result and turns the
// coverage of each pixel into either the key red or an opaque colour. The drawings therefore never
// paint the red themselves; they just leave pixels untouched. An entry's position in kPictures
// selects its file name in kNames, so the two tables must stay in the same order.
constexpr int kW = 16, kH = 15, kScale = 4;

// Starts at the bottom tip, climbs the left side to the notch and comes back down the right side
// with mirrored control points, so the outline closes on itself. `s` is a scale, not a width: with
// c = (6, 6.5) and s = 4.6 the tip lies at y = 6.5 + 4.14 = 10.64, the notch at 6.5 - 2.07 = 4.43,
// and the sides bulge to about 0.83 s, or 3.8, from the middle.
QPainterPath heart(QPointF c, double s)
{
    QPainterPath p;
    p.moveTo(c + QPointF(0, s * 0.9));
    p.cubicTo(c + QPointF(-s * 1.3, 0), c + QPointF(-s * 0.9, -s * 1.1), c + QPointF(0, -s * 0.45));
    p.cubicTo(c + QPointF(s * 0.9, -s * 1.1), c + QPointF(s * 1.3, 0), c + QPointF(0, s * 0.9));
    return p;
}

using Draw = std::function<void(QPainter &)>;

// Coordinates below are in the 16 x 15 pixel grid; the painter is scaled.
const Draw kPictures[20] = {
    [](QPainter &p) {  // 0 Anniversary: two hearts
        // Pen widths are grid units too: 0.6 becomes 2.4 pixels on the enlarged canvas, half of it
        // on each side of the outline.
        p.setPen(QPen(QColor(120, 0, 30), 0.6));
        p.setBrush(QColor(235, 120, 160));
        // The paler heart goes first, because the darker one must cover it where they overlap,
        // from about x = 7 to 9.8.
        p.drawPath(heart({10.5, 8.5}, 4.2));
        p.setBrush(QColor(200, 20, 60));
        p.drawPath(heart({6, 6.5}, 4.6));
    },
    [](QPainter &p) {  // 1 Astronomy: crescent moon and a star
        QPainterPath moon;
        moon.addEllipse(QPointF(7, 7.5), 6, 6);
        QPainterPath bite;
        bite.addEllipse(QPointF(9.6, 5.8), 5.2, 5.2);
        p.setPen(QPen(QColor(120, 90, 0), 0.6));
        p.setBrush(QColor(250, 210, 40));
        // The cutting disc sits 3.1 units up and to the right of the moon's centre. That leaves a
        // crescent 6 + 3.1 - 5.2 = 3.9 thick at the lower left and nothing at the upper right.
        p.drawPath(moon.subtracted(bite));
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            // Ten corners 36 degrees apart, even ones at radius 2.9 and odd ones at 1.2, give five
            // points. The start at -90 degrees points upwards because y grows downwards: corner 0
            // is (12.2, 7.6).
            const double a = -M_PI / 2 + k * M_PI / 5, r = (k % 2) ? 1.2 : 2.9;
            star << QPointF(12.2 + r * std::cos(a), 10.5 + r * std::sin(a));
        }
        p.drawPolygon(star);
    },
    [](QPainter &p) {  // 2 Birthday: cake with candles
        p.setPen(QPen(QColor(90, 50, 20), 0.6));
        p.setBrush(QColor(240, 200, 150));
        p.drawRect(QRectF(2, 8, 12, 6));
        p.setBrush(QColor(250, 250, 255));
        p.drawRect(QRectF(2, 8, 12, 2));
        p.setBrush(QColor(60, 130, 220));
        for (double x : {5.0, 8.0, 11.0}) {
            p.drawRect(QRectF(x - 0.6, 4, 1.2, 4));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 0));
        // A flame reaches from y = 1.5 to 4.1, so it just touches its candle, whose top is at 4.
        // The x values must match those of the candle loop.
        for (double x : {5.0, 8.0, 11.0})
            p.drawEllipse(QPointF(x, 2.8), 0.9, 1.3);
    },
    [](QPainter &p) {  // 3 Calculated: calculator
        p.setPen(QPen(QColor(40, 40, 50), 0.6));
        p.setBrush(QColor(110, 115, 130));
        p.drawRoundedRect(QRectF(3, 0.8, 10, 13.6), 1.2, 1.2);
        p.setBrush(QColor(190, 230, 190));
        p.drawRect(QRectF(4.3, 2, 7.4, 3));
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // The key at the bottom right is the orange one. Keys are 1.9 wide at a pitch of
                // 2.6, so the last column ends at 4.3 + 5.2 + 1.9 = 11.4, still under the display,
                // which ends at 11.7.
                p.setBrush(c == 2 && r == 2 ? QColor(240, 140, 40) : QColor(235, 235, 240));
                p.drawRect(QRectF(4.3 + c * 2.6, 6.3 + r * 2.6, 1.9, 1.9));
            }
    },
    [](QPainter &p) {  // 4 Cinema: clapperboard
        p.setPen(QPen(QColor(20, 20, 20), 0.6));
        p.setBrush(QColor(40, 40, 45));
        p.drawRect(QRectF(1.5, 6, 13, 8));
        p.save();
        // Moving the origin to the upper left corner of the board makes that corner the hinge: the
        // negative angle then lifts the right end of the bar while its left end stays in place.
        p.translate(1.5, 6);
        p.rotate(-18);
        p.drawRect(QRectF(0, -3, 13, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int k = 0; k < 4; ++k)
            p.drawPolygon(QPolygonF({QPointF(1 + 3.2 * k, -3), QPointF(2.6 + 3.2 * k, -3), QPointF(1.6 + 3.2 * k, 0),
                                     QPointF(0 + 3.2 * k, 0)}));
        // Drops the tilt; without this the two lines of writing below would be turned along with
        // the bar.
        p.restore();
        p.setPen(QPen(QColor(220, 220, 220), 0.7));
        p.drawLine(QPointF(3, 9), QPointF(13, 9));
        p.drawLine(QPointF(3, 11.5), QPointF(10, 11.5));
    },
    [](QPainter &p) {  // 5 Coffee: cup with steam
        p.setPen(QPen(QColor(70, 40, 20), 0.7));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 6, 9, 7), 2, 2);
        // The handle is an unfilled ring from x = 10 to 14. A brush here would paint over the
        // right edge of the cup, which ends at 11.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 9), 2, 1.8);
        p.setBrush(QColor(110, 60, 25));
        p.drawEllipse(QRectF(2.6, 5.4, 7.8, 1.8));
        p.setPen(QPen(QColor(130, 130, 140), 0.7));
        p.setBrush(Qt::NoBrush);
        for (double x : {4.8, 7.8}) {
            QPainterPath s;
            s.moveTo(x, 4.5);
            // Control points on opposite sides of x bend the line into an S that starts and ends
            // at the same x.
            s.cubicTo(x - 1.2, 3.3, x + 1.2, 2.3, x, 0.8);
            p.drawPath(s);
        }
    },
    [](QPainter &p) {  // 6 Concert: two beamed notes
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 120));
        p.drawEllipse(QPointF(4.3, 12), 2.3, 1.7);
        p.drawEllipse(QPointF(11.3, 10.5), 2.3, 1.7);
        p.drawRect(QRectF(5.7, 2.5, 1.1, 9.5));
        p.drawRect(QRectF(12.7, 1, 1.1, 9.5));
        // The corners of the beam use the outer edges of the stems, 5.7 and 13.8. The whole second
        // note stands 1.5 higher than the first, and the beam rises by the same 1.5, so all of
        // them must be moved together.
        p.drawPolygon(QPolygonF({QPointF(5.7, 2.5), QPointF(13.8, 1), QPointF(13.8, 3.2), QPointF(5.7, 4.7)}));
    },
    [](QPainter &p) {  // 7 Date: calendar page
        p.setPen(QPen(QColor(60, 60, 70), 0.6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 2, 12, 12));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(2, 2, 12, 3.5));
        QFont f(QStringLiteral("DejaVu Sans"));
        // The size is set in pixels, which the painter's scale turns into 28 canvas pixels; a size
        // in points would depend on the resolution of the image. If the font is not installed Qt
        // takes another, and the digits change their look.
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRectF(2, 5.5, 12, 8.5), Qt::AlignCenter, QStringLiteral("31"));
    },
    [](QPainter &p) {  // 8 Day Out: sun over a hill
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 190, 20));
        p.drawEllipse(QPointF(10.5, 5), 3, 3);
        p.setPen(QPen(QColor(255, 170, 0), 0.8));
        for (int k = 0; k < 8; ++k) {
            // Eight rays, 45 degrees apart, run from radius 3.8 to 5 and so leave a gap around the
            // disc of radius 3.
            const double a = k * M_PI / 4;
            p.drawLine(QPointF(10.5 + 3.8 * std::cos(a), 5 + 3.8 * std::sin(a)),
                       QPointF(10.5 + 5 * std::cos(a), 5 + 5 * std::sin(a)));
        }
        p.setPen(QPen(QColor(30, 90, 30), 0.6));
        p.setBrush(QColor(70, 160, 60));
        QPainterPath hill;
        hill.moveTo(0.5, 14.5);
        // The curve goes only half way towards its control point: the crest is at y = 10.25, not
        // 6. The path is left open, so the base gets no outline although the hill is filled.
        hill.quadTo(6, 6, 15.5, 14.5);
        p.drawPath(hill);
    },
    [](QPainter &p) {  // 9 Doctors: red cross
        p.setPen(QPen(QColor(120, 120, 120), 0.6));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1, 0.8, 14, 13.4), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 20, 30));
        // Both bars are centred on (8, 7.5), the middle of the plate, with length and thickness
        // swapped.
        p.drawRect(QRectF(6.3, 2.8, 3.4, 9.4));
        p.drawRect(QRectF(3.3, 5.8, 9.4, 3.4));
    },
    [](QPainter &p) {  // 10 Drinks: cocktail glass
        p.setPen(QPen(QColor(40, 60, 80), 0.7));
        p.setBrush(QColor(150, 210, 240));
        p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(14, 2), QPointF(8, 8)}));
        p.drawLine(QPointF(8, 8), QPointF(8, 13));
        p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
        p.setBrush(QColor(40, 160, 40));
        p.drawEllipse(QPointF(11.5, 3), 1.3, 1.3);
    },
    [](QPainter &p) {  // 11 Fixed Event: pushpin
        p.setPen(QPen(QColor(100, 100, 100), 0.8));
        p.drawLine(QPointF(7, 9), QPointF(3, 14));
        p.setPen(QPen(QColor(110, 0, 0), 0.6));
        p.setBrush(QColor(220, 40, 40));
        p.save();
        p.translate(9.5, 5.5);
        // The head is laid out upright around its own origin and then turned clockwise. The needle
        // runs 4 to the left and 5 down, about 39 degrees off the vertical, so 40 degrees brings
        // the head into line with it.
        p.rotate(40);
        p.drawRect(QRectF(-2, -4, 4, 5));
        p.drawRoundedRect(QRectF(-3.8, 1, 7.6, 2), 0.8, 0.8);
        p.drawRoundedRect(QRectF(-3.3, -5.5, 6.6, 1.8), 0.8, 0.8);
        p.restore();
    },
    [](QPainter &p) {  // 12 Meal: plate with knife and fork
        p.setPen(QPen(QColor(90, 90, 100), 0.6));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 7.5), 5, 5);
        p.drawEllipse(QPointF(8, 7.5), 3.2, 3.2);
        p.setPen(QPen(QColor(80, 80, 90), 1.0));
        p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 13.5));
        p.drawLine(QPointF(14.5, 1.5), QPointF(14.5, 13.5));
        p.setPen(QPen(QColor(80, 80, 90), 0.5));
        // These short strokes on either side of the long line at x = 1.5 make it a fork; the line
        // at 14.5 stays plain as the knife.
        p.drawLine(QPointF(0.7, 1.5), QPointF(0.7, 4.5));
        p.drawLine(QPointF(2.3, 1.5), QPointF(2.3, 4.5));
    },
    [](QPainter &p) {  // 13 Meeting: two people
        // The right-hand figure is drawn second and covers the left one where the shoulders
        // overlap, from x = 6.8 to 9.2.
        for (int k = 0; k < 2; ++k) {
            const double x = k ? 10.8 : 5.2;
            p.setPen(QPen(QColor(30, 40, 80), 0.6));
            p.setBrush(k ? QColor(80, 140, 220) : QColor(50, 90, 170));
            QPainterPath body;
            body.moveTo(x - 4, 14.5);
            body.quadTo(x - 4, 8, x, 8);
            body.quadTo(x + 4, 8, x + 4, 14.5);
            body.closeSubpath();
            p.drawPath(body);
            p.setBrush(QColor(245, 205, 165));
            p.drawEllipse(QPointF(x, 4.6), 2.4, 2.6);
        }
    },
    [](QPainter &p) {  // 14 Public Holiday: flag
        p.setPen(QPen(QColor(70, 50, 30), 1.0));
        p.drawLine(QPointF(3, 1), QPointF(3, 14.5));
        p.setPen(QPen(QColor(20, 60, 120), 0.5));
        p.setBrush(QColor(40, 110, 210));
        QPainterPath flag;
        flag.moveTo(3.5, 1.5);
        flag.cubicTo(7, 0, 10, 3, 14.5, 1.5);
        flag.lineTo(14.5, 8);
        // The lower edge repeats the wave of the upper one in the opposite direction, 6.5 lower,
        // so the cloth keeps the same height throughout. A change to one curve needs the same
        // change in the other.
        flag.cubicTo(10, 9.5, 7, 6.5, 3.5, 8);
        flag.closeSubpath();
        p.drawPath(flag);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 220, 40));
        p.drawEllipse(QPointF(9, 4.8), 1.6, 1.6);
    },
    [](QPainter &p) {  // 15 Religious: a lit candle
        p.setPen(QPen(QColor(150, 120, 60), 0.6));
        p.setBrush(QColor(250, 240, 210));
        p.drawRect(QRectF(5.8, 6, 4.4, 8.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 40));
        QPainterPath flame;
        flame.moveTo(8, 0.8);
        // Two curves between the same top and bottom points give the flame its pointed ends. Each
        // reaches half way to its control point, so the flame is 2.2 wide.
        flame.quadTo(10.2, 3.5, 8, 5.3);
        flame.quadTo(5.8, 3.5, 8, 0.8);
        p.drawPath(flame);
        p.setBrush(QColor(255, 120, 0));
        p.drawEllipse(QPointF(8, 4.1), 0.7, 1.0);
    },
    [](QPainter &p) {  // 16 Sports: football
        p.setPen(QPen(QColor(30, 30, 30), 0.6));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 7.5), 6.5, 6.5);
        p.setBrush(QColor(30, 30, 30));
        QPolygonF pent;
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            pent << QPointF(8 + 2.3 * std::cos(a), 7.5 + 2.3 * std::sin(a));
        }
        p.drawPolygon(pent);
        for (int k = 0; k < 5; ++k) {
            // The same angles as the corners above, so that each seam starts exactly on a corner
            // of the pentagon. It stops at radius 5.3, short of the ball's edge at 6.5.
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            p.drawLine(QPointF(8 + 2.3 * std::cos(a), 7.5 + 2.3 * std::sin(a)),
                       QPointF(8 + 5.3 * std::cos(a), 7.5 + 5.3 * std::sin(a)));
        }
    },
    [](QPainter &p) {  // 17 Travel: aeroplane
        p.setPen(QPen(QColor(40, 50, 70), 0.5));
        p.setBrush(QColor(225, 230, 240));
        p.save();
        p.translate(8, 7.5);
        // The aeroplane is laid out flying to the right along the x axis, with the wings mirrored
        // about y = 0; the turn then raises its nose to the upper right.
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-7, -1.1, 14, 2.2), 1.1, 1.1);
        p.drawPolygon(QPolygonF({QPointF(-1, -1), QPointF(2, -1), QPointF(-2, -7), QPointF(-3.5, -7)}));
        p.drawPolygon(QPolygonF({QPointF(-1, 1), QPointF(2, 1), QPointF(-2, 7), QPointF(-3.5, 7)}));
        p.drawPolygon(QPolygonF({QPointF(-6, -1), QPointF(-4.5, -1), QPointF(-6.5, -3.5), QPointF(-7.3, -3.5)}));
        p.restore();
    },
    [](QPainter &p) {  // 18 Vacation: palm tree on an island
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 210, 140));
        // The ellipse reaches down to y = 16, one unit below the canvas, so the island is cut off
        // flat at the bottom edge.
        p.drawEllipse(QRectF(1, 11, 14, 5));
        p.setPen(QPen(QColor(120, 80, 40), 1.2));
        QPainterPath trunk;
        trunk.moveTo(7, 13);
        trunk.quadTo(7.5, 8, 9.5, 4);
        p.drawPath(trunk);
        p.setPen(QPen(QColor(20, 120, 40), 1.3, Qt::SolidLine, Qt::RoundCap));
        const QPointF top(9.5, 4);
        for (const QPointF &tip :
             {QPointF(4, 5), QPointF(5.5, 1.5), QPointF(11, 0.5), QPointF(14.5, 3), QPointF(14, 7)}) {
            QPainterPath leaf;
            leaf.moveTo(top);
            // The control point is the middle of the leaf raised by 1.5, which makes every leaf
            // arch upwards. For the tip (14, 7) the middle is (11.75, 5.5) and the control point
            // (11.75, 4).
            leaf.quadTo((top + tip) / 2 + QPointF(0, -1.5), tip);
            p.drawPath(leaf);
        }
    },
    [](QPainter &p) {  // 19 Wedding: two rings
        p.setBrush(Qt::NoBrush);
        // Each ring is stroked twice on the same line: a dark stroke of 2.2, then a gold one of
        // 1.2, which leaves a dark rim of 0.5 on both sides. Both dark strokes come first, so that
        // neither cuts through the gold where the rings cross.
        p.setPen(QPen(QColor(150, 110, 10), 2.2));
        p.drawEllipse(QPointF(5.8, 8.5), 3.6, 3.6);
        p.drawEllipse(QPointF(10.2, 8.5), 3.6, 3.6);
        p.setPen(QPen(QColor(250, 215, 70), 1.2));
        p.drawEllipse(QPointF(5.8, 8.5), 3.6, 3.6);
        p.drawEllipse(QPointF(10.2, 8.5), 3.6, 3.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 235, 255));
        p.drawPolygon(QPolygonF({QPointF(10.2, 2.2), QPointF(12, 3.8), QPointF(10.2, 5.2), QPointF(8.4, 3.8)}));
    },
};

// File names without their extension, picked by the same index as kPictures; the leading number
// repeats that index. Both arrays have a fixed size of 20, so a forgotten entry still compiles but
// leaves a null name or an empty function, and calling an empty function throws.
const char *const kNames[20] = {"00 - Anniversary", "01 - Astronomy", "02 - Birthday",       "03 - Calculated",
                                "04 - Cinema",      "05 - Coffee",    "06 - Concert",        "07 - Date",
                                "08 - Day Out",     "09 - Doctors",   "10 - Drinks",         "11 - Fixed Event",
                                "12 - Meal",        "13 - Meeting",   "14 - Public Holiday", "15 - Religious",
                                "16 - Sports",      "17 - Travel",    "18 - Vacation",       "19 - Wedding"};

}  // namespace

// `draw` works in coordinates of the final size, since the painter is already scaled, and it gets
// a fresh painter with a black pen and no brush. `scale` must be at least 1, or there is no canvas
// to draw on. The result has no alpha channel; transparency survives only as the key colour.
QImage keyedPicture(const std::function<void(QPainter &)> &draw, QSize size, int scale)
{
    // The premultiplied format lets the reduction average partly covered pixels without the colour
    // of empty ones leaking into the edges.
    QImage big(size * scale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw(p);
    // The painter has to let go of the canvas before the image is read.
    p.end();
    const QImage small =
        big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // pixel() returns the colour with the alpha no longer multiplied in, which is what the
            // blending below expects.
            const QRgb s = small.pixel(x, y);
            const int a = qAlpha(s);
            QRgb o;
            // Pixels less than about 38 percent covered (96 of 255) count as background. A higher
            // limit thins out fine lines, a lower one leaves more pale fringe pixels.
            if (a < 96) {
                o = qRgb(255, 0, 0);  // the transparent key
            } else {
                // Mixes the colour with white according to its coverage: black at alpha 128
                // becomes (0 + 255 * 127) / 255 = 127, while at alpha 255 the colour is unchanged.
                const auto over = [a](int c) { return std::min(255, (c * a + 255 * (255 - a)) / 255); };
                o = qRgb(over(qRed(s)), over(qGreen(s)), over(qBlue(s)));
                // Only a fully covered pixel that was drawn in pure red can get here, as any lower
                // coverage mixes some white into green and blue.
                if (o == qRgb(255, 0, 0))
                    o = qRgb(254, 0, 0);  // never the key colour by accident
            }
            out.setPixel(x, y, o);
        }
    return out;
}

void makeCategoryPictures(const QString &root)
{
    // Entry 7, for example, ends up in Backgrounds/07 - Date.bmp under `root`. The loop bound must
    // equal the length of both tables.
    for (int i = 0; i < 20; ++i)
        writeBmp24(keyedPicture(kPictures[i], QSize(kW, kH), kScale),
                   root + QStringLiteral("/Backgrounds/") + QLatin1String(kNames[i]) + QStringLiteral(".bmp"));
}

}  // namespace assets
