// The program's resources that Windows kept inside the executable, as files under Resources/
// named after the resource: the tray and window icons (NVLICON night and program icon, PVLDAY
// day, PVLTWI twilight, the Z variants shown while the screen saver is held off, QNEWS for
// news), the cursors BUSY_BEE and ZOOM_CURSOR, and the two image lists of menu and button
// glyphs (16 x 16 cells side by side, image n at x = 16 n).
#include "assets.h"
#include "picture_files.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace assets {

namespace {

// Draws the program's icons, cursors and button glyphs in code and writes them out as icon, cursor
// and PNG files. Every picture passes through drawAt: it gives the drawing function a painter
// whose units are a fixed design grid, 32 units wide for icons and cursors and 16 for glyphs, so
// one drawing serves every output size, and then reduces the enlarged canvas smoothly. imageList
// places glyph cells in a strip by image number, while makeIconsAndCursors and makeDesktopIcons
// choose the drawings, sizes and file names. Each call starts with a new painter, so no pen, brush
// or clip carries over from one picture to the next.
QImage drawAt(int size, const std::function<void(QPainter &)> &draw, double design = 32.0)
{
    // Four canvas pixels per output pixel in each direction, so that every final pixel is averaged
    // from sixteen.
    const int ss = 4;
    QImage big(size * ss, size * ss, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    // A 48 pixel icon gets 192 / 32 = 6 canvas pixels per design unit, a 16 pixel glyph 64 / 16 =
    // 4. Dividing by a double keeps the fraction for sizes that are not a multiple of the grid.
    p.scale(size * ss / design, size * ss / design);
    draw(p);
    p.end();
    // Reduced while still premultiplied, so that empty pixels do not tint the edges, and only then
    // converted to plain alpha.
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QPainterPath crescent(QPointF c, double r, double bite)
{
    QPainterPath moon, cut;
    moon.addEllipse(c, r, r);
    cut.addEllipse(c + QPointF(r * bite, -r * 0.35), r * 0.95, r * 0.95);
    return moon.subtracted(cut);
}

// Tray states on a rounded tile: night (moon and stars), day (sun), twilight (half sun on the
// horizon). `held` marks the screen-saver-held variants with an amber bar along the bottom.
void trayIcon(QPainter &p, int state, bool held)
{
    // One unit in from the border of the grid, so that the outline, half of which falls outside
    // the rectangle, is not cut off.
    const QRectF tile(1, 1, 30, 30);
    // Runs from top to bottom over the whole grid. `state` must be 0, 1 or 2: any other value sets
    // no sky colours here and falls through to the twilight scene below.
    QLinearGradient sky(0, 0, 0, 32);
    if (state == 0) {
        sky.setColorAt(0, QColor(10, 20, 70));
        sky.setColorAt(1, QColor(35, 55, 130));
    }
    if (state == 1) {
        sky.setColorAt(0, QColor(40, 130, 230));
        sky.setColorAt(1, QColor(150, 205, 250));
    }
    if (state == 2) {
        sky.setColorAt(0, QColor(60, 50, 130));
        sky.setColorAt(1, QColor(250, 150, 70));
    }
    p.setPen(QPen(QColor(20, 20, 40), 1));
    p.setBrush(sky);
    p.drawRoundedRect(tile, 6, 6);
    // The scene is drawn without outlines; the branches that need strokes set their own pen.
    p.setPen(Qt::NoPen);
    if (state == 0) {
        p.setBrush(QColor(255, 230, 120));
        p.drawPath(crescent({14, 16}, 10, 0.55));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(25, 8), 1.4, 1.4);
        p.drawEllipse(QPointF(23, 22), 1.0, 1.0);
    } else if (state == 1) {
        p.setBrush(QColor(255, 200, 30));
        p.drawEllipse(QPointF(16, 16), 7.5, 7.5);
        p.setPen(QPen(QColor(255, 220, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 8; ++k) {
            // Rays from radius 10 to 13 leave a gap around the sun's disc of radius 7.5.
            const double a = k * M_PI / 4;
            p.drawLine(QPointF(16 + 10 * std::cos(a), 16 + 10 * std::sin(a)),
                       QPointF(16 + 13 * std::cos(a), 16 + 13 * std::sin(a)));
        }
    } else {
        p.save();
        // The sun is a whole circle centred on the horizon at y = 21. Clipping away everything
        // below that line leaves the upper half.
        p.setClipRect(QRectF(0, 0, 32, 21));
        p.setBrush(QColor(255, 120, 40));
        p.drawEllipse(QPointF(16, 21), 9, 9);
        // Ends the clip; otherwise the ground, which starts at y = 21, would not appear at all.
        p.restore();
        p.setBrush(QColor(40, 30, 60));
        p.drawRect(QRectF(2, 21, 28, 9));
    }
    if (held) {
        // The day scene leaves its ray pen set, which would outline the bar. The bar is drawn last
        // so that it lies on top of any of the three scenes.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 0));
        p.drawRoundedRect(QRectF(4, 26, 24, 4), 2, 2);
    }
}

// Has the signature that drawAt expects and is passed to it directly. The sheet comes first and
// the red badge last, since the badge covers the sheet's upper right corner.
void newsIcon(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 70), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 26, 22), 2, 2);
    p.setBrush(QColor(40, 80, 170));
    p.drawRect(QRectF(6, 8, 20, 5));
    p.setPen(QPen(QColor(120, 120, 130), 1.5));
    // Text lines at y = 17, 20.5 and 24, all above the lower edge of the sheet at 27.
    for (int k = 0; k < 3; ++k)
        p.drawLine(QPointF(6, 17 + 3.5 * k), QPointF(26, 17 + 3.5 * k));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPointF(25, 7), 6, 6);
    p.setBrush(Qt::white);
    // A bar and the dot below it form a white exclamation mark, both centred on the badge at x =
    // 25.
    p.drawRect(QRectF(24.1, 3.5, 1.8, 4.5));
    p.drawEllipse(QPointF(25, 9.7), 1.1, 1.1);
}

// Painted from back to front: wings, body, stripes, head, eye and feelers. The wings are partly
// transparent, and the body hides their lower ends.
void bee(QPainter &p)
{
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(210, 230, 255, 200));
    p.drawEllipse(QRectF(9, 3, 9, 11));
    p.drawEllipse(QRectF(16, 4, 9, 10));
    QPainterPath body;
    // Kept as a path because it is needed twice, for the yellow fill and as the clip for the
    // stripes.
    body.addEllipse(QRectF(6, 11, 21, 13));
    p.setBrush(QColor(250, 200, 20));
    p.drawPath(body);
    p.save();
    // The stripes are plain rectangles from y = 10 to 26, taller than the body, which spans 11 to
    // 24. The clip trims their ends to the curve of the body.
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    for (double x : {11.0, 17.0, 23.0})
        p.drawRect(QRectF(x, 10, 3, 16));
    // Removes the clip and also brings back the dark pen, which the head's outline and the feelers
    // need.
    p.restore();
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(6, 17.5), 4, 4);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(5, 16.5), 1.2, 1.2);
    p.drawLine(QPointF(4, 14), QPointF(1, 10));
    p.drawLine(QPointF(6, 14), QPointF(5, 9));
}

// The lens is centred on (12, 12), and makeIconsAndCursors passes the same point as the cursor's
// hot spot. If the lens moves, the hot spot must move with it.
void magnifier(QPainter &p)
{
    p.setPen(QPen(QColor(30, 30, 30), 2.2));
    // The glass is only partly opaque (160 of 255), so what lies under the cursor shows through.
    p.setBrush(QColor(220, 235, 255, 160));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.setPen(QPen(QColor(30, 30, 30), 4.0, Qt::SolidLine, Qt::RoundCap));
    // The lens ends at about 17.7 on the diagonal, so the handle begins right at its rim.
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::white, 1.2));
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. This one runs
    // from 100 to 170 degrees, a highlight at the upper left of the lens.
    p.drawArc(QRectF(7, 7, 10, 10), 100 * 16, 70 * 16);
}

// --- 16 x 16 glyphs of the image lists ---------------------------------------------------

enum Glyph {
    // These values are internal: the image numbers come from the lists given to imageList, so new
    // glyphs can be added without renumbering. The run from PlaceTopLeft to PlaceRemembered is the
    // exception, as glyph() uses its order as an array index.
    None,
    Calculator,
    Folder,
    Globe,
    Play,
    Terminal,
    Notepad,
    Brush,
    Card,
    Document,
    Monitor,
    Disc,
    Eject,
    Desktop,
    Gear,
    Clock,
    Calendar,
    Shortcut,
    Restart,
    Power,
    Window,
    Close,
    Info,
    Prev,
    Next,
    First,
    Last,
    Search,
    Export,
    Refresh,
    Atomic,
    Install,
    New,
    Edit,
    Delete,
    SortAZ,
    SortDate,
    Speaker,
    Phone,
    Mobile,
    Fax,
    Mail,
    Home,
    Book,
    Broom,
    Rss,
    Moon,
    Shield,
    Wrench,
    Chat,
    Star,
    Cake,
    Coin,
    Tv,
    Newspaper,
    Ball,
    Heart,
    Arrow,
    Note,
    // A screen with the place a small window goes to: the desk clock's position buttons.
    PlaceTopLeft,
    PlaceTopRight,
    PlaceTopCentre,
    PlaceBottomCentre,
    PlaceBottomLeft,
    PlaceBottomRight,
    PlaceRemembered
};

// The common outline colour of the glyphs, which some of them also use as a fill.
const QColor kDark(40, 45, 60);

void glyph(QPainter &p, Glyph g)
{
    // Every glyph starts with this pen and no brush. A case that wants a filled shape has to set
    // its own brush, and one that changes the pen need not put it back.
    p.setPen(QPen(kDark, 1.0));
    switch (g) {
    // Draws nothing, so its cell would stay transparent.
    case None: break;
    case PlaceTopLeft:
    case PlaceTopRight:
    case PlaceTopCentre:
    case PlaceBottomCentre:
    case PlaceBottomLeft:
    case PlaceBottomRight:
    case PlaceRemembered: {
        p.setBrush(QColor(235, 240, 250));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        // The window's spot: the left, centre or right third, at the top or the bottom edge;
        // the remembered place sits inside the screen with a pin through it.
        const double left[] = {2.5, 9.5, 6, 6, 2.5, 9.5, 5.5};
        const double top[] = {3.5, 3.5, 3.5, 9.5, 9.5, 9.5, 7};
        // The position in the enum picks the column in both arrays, so enum and arrays must keep
        // the same order. PlaceBottomLeft gives k = 4, hence left 2.5 and top 9.5: a 4 x 3 window
        // one unit in from the left and bottom edges of the screen.
        const int k = g - PlaceTopLeft;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 70, 170));
        p.drawRect(QRectF(left[k], top[k], 4, 3));
        if (g == PlaceRemembered) {
            p.setPen(QPen(QColor(200, 30, 30), 1.2));
            // The pin's point at (8, 8) lands inside the small window, which covers x 5.5 to 9.5
            // and y 7 to 10.
            p.drawLine(QPointF(11.5, 4), QPointF(8, 8));
            p.setBrush(QColor(200, 30, 30));
            p.drawEllipse(QPointF(11.5, 4), 1.6, 1.6);
        }
        break;
    }
    case Calculator:
        p.setBrush(QColor(120, 125, 140));
        p.drawRoundedRect(QRectF(3, 1, 10, 14), 1, 1);
        p.setBrush(QColor(190, 230, 190));
        p.drawRect(QRectF(4.5, 2.5, 7, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The same nine-key layout at a pitch of 2.5; the last column ends at 4.5 + 5 + 1.8 =
        // 11.3, within the display's width.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(4.5 + c * 2.5, 7 + r * 2.5, 1.8, 1.8));
        break;
    case Folder:
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 4, 13, 10));
        p.setBrush(QColor(250, 220, 110));
        p.drawPolygon(QPolygonF({QPointF(1.5, 4), QPointF(6, 4), QPointF(7, 2.5), QPointF(1.5, 2.5)}));
        break;
    case Globe:
        p.setBrush(QColor(80, 150, 230));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(Qt::NoBrush);
        // A narrow ellipse as tall as the disc stands for a meridian, and the line below it for
        // the equator.
        p.drawEllipse(QPointF(8, 8), 3, 6.5);
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        break;
    case Play:
        p.setBrush(QColor(40, 160, 60));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
        break;
    case Terminal:
        p.setBrush(Qt::black);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(QPen(QColor(200, 200, 200), 1.2));
        p.drawPolyline(QPolygonF({QPointF(3.5, 5.5), QPointF(6, 8), QPointF(3.5, 10.5)}));
        p.drawLine(QPointF(7.5, 10.5), QPointF(11, 10.5));
        break;
    case Notepad:
    case Document:
    case Note:
        // Three glyphs share one sheet with a cut corner. The paper colour sets Note apart, the
        // blue bar along the top sets Notepad apart, and Document is the plain form.
        p.setBrush(g == Note ? QColor(255, 245, 160) : Qt::white);
        p.drawPolygon(
            QPolygonF({QPointF(3, 1.5), QPointF(10, 1.5), QPointF(13, 4.5), QPointF(13, 14.5), QPointF(3, 14.5)}));
        p.setPen(QPen(QColor(120, 130, 160), 1));
        // Writing lines at y = 6, 8.2, 10.4 and 12.6 stay inside the sheet, which ends at 14.5.
        for (int k = 0; k < 4; ++k)
            p.drawLine(QPointF(5, 6 + 2.2 * k), QPointF(11, 6 + 2.2 * k));
        if (g == Notepad) {
            p.setPen(QPen(QColor(40, 90, 200), 1.5));
            p.drawLine(QPointF(3, 2), QPointF(13, 2));
        }
        break;
    case Brush:
        p.setPen(QPen(QColor(140, 90, 40), 2.0));
        p.drawLine(QPointF(13, 2), QPointF(7, 9));
        p.setPen(QPen(kDark, 0.8));
        p.setBrush(QColor(220, 40, 40));
        p.drawEllipse(QPointF(5.5, 11), 3.2, 3.5);
        break;
    case Card:
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 1.5, 10, 13), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 40));
        p.drawPolygon(QPolygonF({QPointF(8, 4.5), QPointF(11, 8), QPointF(8, 11.5), QPointF(5, 8)}));
        break;
    case Monitor:
    case Desktop:
        // Both are the same screen on a stand; Desktop has another screen colour and two small
        // white squares at the left.
        p.setBrush(g == Desktop ? QColor(60, 140, 90) : QColor(70, 130, 210));
        p.drawRect(QRectF(1.5, 2, 13, 9));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(6, 11, 4, 2));
        p.drawRect(QRectF(4, 13, 8, 1.5));
        if (g == Desktop) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 3.5, 2.5, 2));
            p.drawRect(QRectF(3, 7, 2.5, 2));
        }
        break;
    case Disc:
        p.setBrush(QColor(200, 205, 220));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
        break;
    case Eject:
        p.setBrush(kDark);
        p.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(14, 9), QPointF(2, 9)}));
        p.drawRect(QRectF(2, 11, 12, 2.5));
        break;
    case Gear:
    // The braces are required: this case declares a local object, and without a scope of its own
    // the later case labels would jump past its initialisation, which does not compile.
    case Wrench: {
        p.setBrush(QColor(140, 145, 160));
        QPolygonF gear;
        for (int k = 0; k < 16; ++k) {
            // Sixteen corners, 22.5 degrees apart, alternate between radius 6.8 and 5, which makes
            // eight pointed teeth.
            const double a = k * M_PI / 8, r = (k % 2) ? 5.0 : 6.8;
            gear << QPointF(8 + r * std::cos(a), 8 + r * std::sin(a));
        }
        p.drawPolygon(gear);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        // The wrench is the gear with a thick orange bar across it, so a change to the gear shows
        // in both glyphs.
        if (g == Wrench) {
            p.setPen(QPen(QColor(200, 80, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 13), QPointF(13, 3));
        }
        break;
    }
    case Clock:
    case Atomic:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        // The atomic clock is the ordinary clock with a yellow bolt over its right side, drawn
        // last to stay on top of the face and hands.
        if (g == Atomic) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 190, 0));
            p.drawPolygon(QPolygonF({QPointF(12, 0.5), QPointF(9.5, 6), QPointF(12, 6), QPointF(10.5, 11),
                                     QPointF(15.5, 4.5), QPointF(13, 4.5), QPointF(15, 0.5)}));
        }
        break;
    case Calendar:
    case SortDate:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 2.5, 12, 11.5));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(2, 2.5, 12, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(kDark);
        // Four columns and three rows of day marks; the last column ends at 3.5 + 7.8 + 1.4 =
        // 12.7, inside the page, which ends at 14.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(3.5 + c * 2.6, 7 + r * 2.2, 1.4, 1.2));
        if (g == SortDate) {
            // The pen is still off from the day marks, so the arrow gets no outline. Its right
            // corner lies at x = 16, the very edge of the cell.
            p.setBrush(QColor(30, 140, 60));
            p.drawPolygon(QPolygonF({QPointF(12, 9), QPointF(16, 9), QPointF(14, 15)}));
        }
        break;
    case Shortcut:
    case Arrow:
        p.setBrush(Qt::white);
        // Only the shortcut has the small box at the foot of the arrow; the arrow itself is common
        // to both.
        if (g == Shortcut)
            p.drawRect(QRectF(1.5, 7.5, 7, 7));
        p.setPen(QPen(QColor(30, 110, 200), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 12), QPointF(13, 3));
        p.drawPolyline(QPolygonF({QPointF(8, 3), QPointF(13, 3), QPointF(13, 8)}));
        break;
    case Restart:
    case Refresh:
        // Refresh has a blue disc inside the ring, Restart is the bare ring. The disc is drawn
        // first, under the arc.
        if (g == Refresh) {
            p.setBrush(QColor(80, 150, 230));
            p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        }
        p.setPen(QPen(QColor(30, 140, 60), 1.8));
        p.setBrush(Qt::NoBrush);
        // From 60 degrees through 280 to 340, which leaves a gap of 80 degrees on the right. The
        // arrowhead drawn next sits at the 60 degree end, near (11, 2.8); a new start angle means
        // new corners for it.
        p.drawArc(QRectF(2, 2, 12, 12), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 60));
        p.drawPolygon(QPolygonF({QPointF(10, 0.5), QPointF(14, 3.5), QPointF(9.5, 5)}));
        break;
    case Power:
        p.setPen(QPen(QColor(200, 40, 40), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From 125 degrees through 290 to 415, that is 55, so the gap of 70 degrees is centred on
        // the top, where the upright stroke passes through.
        p.drawArc(QRectF(2.5, 3, 11, 11), 125 * 16, 290 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
        break;
    case Window:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setBrush(QColor(40, 90, 190));
        p.drawRect(QRectF(1.5, 2.5, 13, 3));
        break;
    case Close:
    case Delete:
        p.setPen(QPen(QColor(210, 40, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Info:
        p.setBrush(QColor(40, 100, 210));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 7, 2, 5));
        p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
        break;
    case Prev:
    case Next:
    case First:
    case Last: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 190));
        // One triangle serves four glyphs: pointing right its tip is at x = 12 and its base at 5,
        // pointing left at 4 and 11.
        const bool right = g == Next || g == Last;
        const double tip = right ? 12 : 4, back = right ? 5 : 11;
        p.drawPolygon(QPolygonF({QPointF(back, 3), QPointF(tip, 8), QPointF(back, 13)}));
        // First and Last also get a bar just beyond the tip, on whichever side the arrow points
        // to.
        if (g == First || g == Last)
            p.drawRect(QRectF(right ? 12.5 : 2, 3, 1.5, 10));
        break;
    }
    case Search:
        p.setPen(QPen(kDark, 1.6));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.3, 4.3);
        // The handle starts at (10, 10), just past the lens rim, which crosses the diagonal at
        // about 9.5.
        p.setPen(QPen(kDark, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    case Export:
    case Install:
        // Export and Install differ in the colour of the box alone; in both the arrow points down
        // into it.
        p.setBrush(g == Export ? QColor(60, 90, 160) : QColor(200, 160, 100));
        p.drawRect(QRectF(2, 6, 12, 8.5));
        p.setPen(QPen(QColor(30, 140, 60), 2.0));
        p.drawLine(QPointF(8, 1), QPointF(8, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 60));
        p.drawPolygon(QPolygonF({QPointF(4.5, 6), QPointF(11.5, 6), QPointF(8, 10)}));
        break;
    case New:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 9, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 150, 50));
        // The two bars of the plus sign cross at (11, 9), so it hangs over the right edge of the
        // page at 11.5.
        p.drawRect(QRectF(10, 5, 2, 8));
        p.drawRect(QRectF(7, 8, 8, 2));
        break;
    case Edit:
        p.setBrush(QColor(250, 210, 60));
        p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(11, 3), QPointF(13, 5), QPointF(5, 13), QPointF(2.5, 13.5)}));
        break;
    case SortAZ: {
        QFont f(QStringLiteral("DejaVu Sans"));
        // Seven design units, scaled with everything else, so each letter fits its half of the
        // cell: the upper from y = 0 to 8, the lower from 8 to 16.
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 10, 8), Qt::AlignCenter, QStringLiteral("A"));
        p.drawText(QRectF(0, 8, 10, 8), Qt::AlignCenter, QStringLiteral("Z"));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 60));
        p.drawPolygon(QPolygonF({QPointF(10, 9), QPointF(15, 9), QPointF(12.5, 15)}));
        p.drawRect(QRectF(11.8, 2, 1.4, 7));
        break;
    }
    case Speaker:
        p.setBrush(kDark);
        p.drawPolygon(QPolygonF(
            {QPointF(2, 6), QPointF(5, 6), QPointF(9, 2.5), QPointF(9, 13.5), QPointF(5, 10), QPointF(2, 10)}));
        p.setBrush(Qt::NoBrush);
        // Both sound waves run from -50 to +50 degrees, centred on three o'clock, and so open away
        // from the speaker's cone.
        p.drawArc(QRectF(7, 4, 6, 8), -50 * 16, 100 * 16);
        p.drawArc(QRectF(7, 2, 8, 12), -50 * 16, 100 * 16);
        break;
    case Phone:
    case Mobile:
    case Fax:
        if (g == Mobile) {
            p.setBrush(QColor(60, 60, 70));
            p.drawRoundedRect(QRectF(5, 1.5, 6, 13), 1, 1);
            p.setBrush(QColor(150, 210, 240));
            p.drawRect(QRectF(6, 3, 4, 5));
            // Leaves the switch, not just the `if`: the mobile phone shares nothing with the desk
            // set drawn below.
            break;
        }
        // Phone and Fax have the same base. The fax then gets a sheet of paper on top, the
        // telephone a handset.
        p.setBrush(g == Fax ? QColor(220, 220, 225) : QColor(60, 60, 70));
        p.drawRoundedRect(QRectF(1.5, 6, 13, 8), 1.5, 1.5);
        if (g == Fax) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, 1.5, 8, 5));
        } else {
            p.drawRoundedRect(QRectF(2.5, 2.5, 11, 3), 1.5, 1.5);
        }
        break;
    case Mail:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        // An open line from corner to corner through (8, 9) draws the flap of the envelope.
        p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
        break;
    case Home:
        p.setBrush(QColor(200, 60, 50));
        p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(8, 1.5), QPointF(15, 8)}));
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(QRectF(3.5, 8, 9, 6.5));
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(7, 10, 2.5, 4.5));
        break;
    case Book:
        p.setBrush(QColor(40, 90, 170));
        p.drawRect(QRectF(3, 1.5, 10, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 2.5, 2, 11));
        p.setPen(QPen(QColor(250, 210, 60), 1));
        p.drawLine(QPointF(5, 5), QPointF(9, 5));
        break;
    case Broom:
        p.setPen(QPen(QColor(140, 90, 40), 1.6));
        p.drawLine(QPointF(13, 1.5), QPointF(7, 8.5));
        p.setPen(QPen(kDark, 0.8));
        p.setBrush(QColor(230, 190, 80));
        p.drawPolygon(QPolygonF({QPointF(6, 7.5), QPointF(9, 10), QPointF(5, 15), QPointF(1, 12)}));
        break;
    case Rss:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 130, 20));
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(4.5, 11.5), 1.5, 1.5);
        p.setPen(QPen(Qt::white, 1.6));
        p.setBrush(Qt::NoBrush);
        // Both arcs are quarter circles, from 0 to 90 degrees, around the centre of the dot at
        // (4.5, 11.5), with radii 7.5 and 11.5. Their rectangles reach outside the cell, but only
        // the upper right quarters are drawn.
        p.drawArc(QRectF(-3, 4, 15, 15), 0, 90 * 16);
        p.drawArc(QRectF(-7, 0, 23, 23), 0, 90 * 16);
        break;
    case Moon:
        p.setBrush(QColor(250, 215, 80));
        p.drawPath(crescent({7, 8}, 6, 0.55));
        break;
    case Shield:
        p.setBrush(QColor(40, 120, 200));
        // The path is built by a function called on the spot, so the case needs no braces for a
        // local variable.
        p.drawPath([] {
            QPainterPath s;
            s.moveTo(8, 1);
            s.lineTo(14, 3.5);
            s.quadTo(14, 11, 8, 15);
            s.quadTo(2, 11, 2, 3.5);
            s.closeSubpath();
            return s;
        }());
        break;
    case Chat:
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1.5, 2, 13, 9), 3, 3);
        p.drawPolygon(QPolygonF({QPointF(4, 11), QPointF(4, 14.5), QPointF(8, 11)}));
        break;
    case Star: {
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            // The centre is at y = 8.5, not 8, because a five-pointed star reaches 6.8 above its
            // centre but only 5.5 below it. It then spans 1.7 to 14 and looks centred in the cell.
            const double a = -M_PI / 2 + k * M_PI / 5, r = (k % 2) ? 2.8 : 6.8;
            star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
        }
        p.setBrush(QColor(250, 200, 30));
        p.drawPolygon(star);
        break;
    }
    case Cake:
        p.setBrush(QColor(240, 200, 150));
        p.drawRect(QRectF(2, 8, 12, 6));
        p.setBrush(QColor(60, 130, 220));
        p.drawRect(QRectF(7.3, 3.5, 1.4, 4.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 160, 0));
        p.drawEllipse(QPointF(8, 2.3), 1, 1.4);
        break;
    case Coin:
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(QPen(QColor(150, 110, 0), 1.4));
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        // The upper arc runs from 30 to 270 degrees and the lower from 210 to 450, that is 90.
        // They meet near the middle of the coin and form an S across the upright line.
        p.drawArc(QRectF(5.5, 5, 5, 3.5), 30 * 16, 240 * 16);
        p.drawArc(QRectF(5.5, 8, 5, 3.5), 210 * 16, 240 * 16);
        break;
    case Tv:
        p.setBrush(QColor(50, 50, 60));
        p.drawRoundedRect(QRectF(1.5, 4, 13, 10), 1.5, 1.5);
        p.setBrush(QColor(120, 180, 240));
        p.drawRect(QRectF(3, 5.5, 10, 7));
        p.drawLine(QPointF(5, 1), QPointF(8, 4));
        p.drawLine(QPointF(11, 1), QPointF(8, 4));
        break;
    case Newspaper:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(QRectF(3, 4, 10, 2.5));
        p.setPen(QPen(QColor(140, 140, 150), 1));
        for (int k = 0; k < 3; ++k)
            p.drawLine(QPointF(3, 8.5 + 1.8 * k), QPointF(13, 8.5 + 1.8 * k));
        break;
    case Ball:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(kDark);
        p.drawPolygon(
            QPolygonF({QPointF(8, 5.5), QPointF(10.4, 7.2), QPointF(9.5, 10), QPointF(6.5, 10), QPointF(5.6, 7.2)}));
        break;
    case Heart: {
        QPainterPath h;
        h.moveTo(8, 14);
        // The control points at x = -1 and 17 lie outside the cell, but the curve is only drawn
        // towards them and stays between about 2.6 and 13.4.
        h.cubicTo(-1, 7, 3, 0, 8, 4.5);
        h.cubicTo(13, 0, 17, 7, 8, 14);
        p.setBrush(QColor(220, 40, 70));
        p.drawPath(h);
        break;
    }
    }
}

// Each entry pairs an image number with a glyph. Numbers must be below `count`, or the cell falls
// outside the strip and is lost; numbers not listed stay transparent. With 117 images the strip is
// 1872 pixels wide, and image 116 starts at x = 1856.
QImage imageList(int count, const QList<QPair<int, Glyph>> &entries)
{
    QImage strip(16 * count, 16, QImage::Format_ARGB32);
    // The memory of a new QImage is not initialised, so the unused cells would hold random pixels
    // without this.
    strip.fill(Qt::transparent);
    QPainter out(&strip);
    for (const QPair<int, Glyph> &entry : entries) {
        const Glyph g = entry.second;
        // The design grid is 16 here, so glyph units equal final pixels. Each glyph is drawn on a
        // canvas of its own, which cuts off anything beyond the cell before it can reach a
        // neighbour.
        const QImage cell = drawAt(
            16, [g](QPainter &p) { glyph(p, g); }, 16.0);
        out.drawImage(16 * entry.first, 0, cell);
    }
    out.end();
    return strip;
}

}  // namespace

void makeIconsAndCursors(const QString &root)
{
    const QString dir = root + QStringLiteral("/Resources/");
    // The order encodes the drawing: i % 3 is the state (night, day, twilight) and the last three
    // are the held variants. For i = 4 that gives state 1 and held, the icon ZDAY.
    const char *names[6] = {"NVLICON", "PVLDAY", "PVLTWI", "ZNIGHT", "ZDAY", "ZTWI"};
    for (int i = 0; i < 6; ++i) {
        QList<QImage> sizes;
        // Each size is drawn afresh from the design rather than scaled from another, and all three
        // go into one icon file.
        for (int s : {16, 32, 48})
            sizes.append(drawAt(s, [i](QPainter &p) { trayIcon(p, i % 3, i >= 3); }));
        writeIco(sizes, dir + QLatin1String(names[i]) + QStringLiteral(".ico"));
    }
    QList<QImage> news;
    for (int s : {16, 32, 48})
        news.append(drawAt(s, newsIcon));
    writeIco(news, dir + QStringLiteral("QNEWS.ico"));
    // The hot spot (16, 17) lies at the middle of the bee's body. Cursors are drawn at 32 pixels,
    // so design units and hot spot pixels are the same.
    writeCur(drawAt(32, bee), QPoint(16, 17), dir + QStringLiteral("BUSY_BEE.cur"));
    writeCur(drawAt(32, magnifier), QPoint(12, 12), dir + QStringLiteral("ZOOM_CURSOR.cur"));

    // Image numbers as the menus and buttons use them; numbers that nothing uses stay empty.
    writePlainPng(imageList(117, {{0, Calculator},
                                  {1, Folder},
                                  {3, Globe},
                                  {4, Play},
                                  {5, Terminal},
                                  {6, Notepad},
                                  {7, Brush},
                                  {8, Card},
                                  {9, Document},
                                  {10, Monitor},
                                  {11, Disc},
                                  {12, Eject},
                                  {13, Desktop},
                                  {14, Gear},
                                  {15, Monitor},
                                  {16, Clock},
                                  {17, Calendar},
                                  {19, Shortcut},
                                  {20, Restart},
                                  {21, Power},
                                  {22, Window},
                                  {23, Info},   // "About Velmiro ..."
                                  {24, Close},  // "Exit"
                                  {26, Prev},
                                  {27, Next},
                                  {29, Search},
                                  {30, Document},
                                  {35, Export},
                                  {37, Refresh},
                                  {38, Atomic},
                                  {39, Install},
                                  {40, Arrow},
                                  {41, Arrow},
                                  {45, Phone},
                                  {46, Home},
                                  {47, Mail},
                                  {48, Mobile},
                                  {49, Fax},
                                  {50, New},
                                  {51, Edit},
                                  {52, Delete},
                                  {53, SortAZ},
                                  {54, SortDate},
                                  {55, Speaker},
                                  {62, Note},
                                  {64, Heart},
                                  {65, Calculator},
                                  {66, Arrow},
                                  {67, Search},
                                  {72, Last},
                                  {73, First},
                                  {74, PlaceTopLeft},
                                  {75, PlaceTopRight},
                                  {76, PlaceTopCentre},
                                  {77, PlaceBottomCentre},
                                  {78, PlaceBottomLeft},
                                  {79, PlaceBottomRight},
                                  {80, PlaceRemembered},
                                  {82, Book},
                                  {87, Broom},
                                  {89, Calendar},
                                  {90, Star},
                                  {91, Star},
                                  {92, Coin},
                                  {93, Arrow},
                                  {94, Arrow},
                                  {95, Arrow},
                                  {103, Tv},
                                  {104, Ball},
                                  {105, Rss},
                                  {106, Star},
                                  {107, Arrow},
                                  {108, Newspaper},
                                  {109, Cake},
                                  {110, Moon},
                                  {111, Restart},
                                  {112, Install},
                                  {113, Mail},
                                  {114, Chat},
                                  {115, Shield},
                                  {116, Wrench}}),
                  dir + QStringLiteral("ImageList1.png"));
    // Image numbers 3 and 5 are the only filled cells in this strip of six, at x = 48 and 80.
    writePlainPng(imageList(6, {{3, Book}, {5, Newspaper}}), dir + QStringLiteral("ImageList2.png"));
}

// The program icon for the desktop's menus, in the hicolor theme's layout under `dir`: the
// night tile of the window icon at the theme's usual sizes.
void makeDesktopIcons(const QString &dir)
{
    // The larger sizes use the same drawing as the 32 unit tile, so they stay sharp. Both places
    // marked %1 are filled from one argument: 64 gives the folder hicolor/64x64/apps.
    for (int s : {16, 32, 48, 64, 128, 256})
        writePng(drawAt(s, [](QPainter &p) { trayIcon(p, 0, false); }),
                 dir + QStringLiteral("/hicolor/%1x%1/apps/velmiro.png").arg(s));
}

}  // namespace assets
