/*
 * The drawn controls store what their setters are given and ask for a repaint; the paint handlers
 * then work out the geometry from those values and the current size. TImage adds a lazy path: a
 * source's decoder runs when the picture is first needed, hiding the control drops the result and
 * marks it pending again, and replacing the picture voids the cached masked copy. TColorGrid
 * numbers its cells row by row, and painting and mouse presses share that numbering through
 * columnsRows. TImageList stands apart and holds pictures of one size.
 */
#include "ui/graphics.h"

#include "ui/win_color.h"

#include <QBitmap>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace ui {

// --- TImageList ---------------------------------------------------------------------------

TImageList::TImageList(QObject *parent, const QString &name, int width, int height)
    : QObject(parent), width_(width), height_(height)
{
    setObjectName(name);
}

int TImageList::Add(const QPixmap &picture)
{
    // A null picture is stored as it is and still takes an index. Scaling ignores the aspect: a 32
    // by 16 picture in a 16 by 16 list is squeezed to half its width.
    QPixmap p = picture;
    if (!p.isNull() && p.size() != QSize(width_, height_))
        p = p.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    images_.append(p);
    return int(images_.size()) - 1;
}

int TImageList::AddMasked(const QPixmap &picture, int maskWinColor)
{
    QPixmap p = picture;
    // The mask is made before Add scales the picture. Smooth scaling blends neighbouring colours,
    // and blended pixels would no longer match the mask colour.
    p.setMask(p.createMaskFromColor(winColor(maskWinColor), Qt::MaskInColor));
    return Add(p);
}

int TImageList::AddStrip(const QPixmap &strip)
{
    int n = 0;
    // Only whole pictures are cut: a strip 40 wide in a list of width 16 gives those at x = 0 and
    // 16, and the last 8 columns are left out. Rows below the list's height are cut off, while a
    // lower strip is scaled up by Add.
    for (int x = 0; x + width_ <= strip.width(); x += width_, ++n)
        Add(strip.copy(x, 0, width_, qMin(height_, strip.height())));
    return n;
}

// An index outside the list, negative ones included, gives a null pixmap.
QPixmap TImageList::GetBitmap(int index) const { return images_.value(index); }

void TImageList::Draw(QPainter &p, int x, int y, int index) const
{
    if (index >= 0 && index < images_.size())
        p.drawPixmap(x, y, images_.at(index));
}

// --- TImage -------------------------------------------------------------------------------

TImage::TImage(QWidget *parent, const QString &name) : QWidget(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    showOnShownParent();
}

void TImage::setPictureSource(std::function<QImage()> decode)
{
    source_ = std::move(decode);
    // An empty function leaves nothing pending, so the picture already there stays.
    pending_ = bool(source_);
    maskedValid_ = false;
    // AutoSize needs the picture's size now, so the decoder cannot wait for the first paint.
    if (autoSize_) {
        decodePending();
        if (!picture_.isNull())
            resize(picture_.size());
    }
    update();
}

// Const with mutable members, because Picture() and other readers must be able to trigger the
// decoding.
void TImage::decodePending() const
{
    if (!pending_)
        return;
    // Once, whatever the decoder does: one that throws is not run again at every paint. A copy
    // runs, as the decoder may give the control another picture.
    pending_ = false;
    const std::function<QImage()> decode = source_;
    // If the decoder throws, picture_ keeps what it held, and no new attempt is made until the
    // control is hidden or gets a new source.
    picture_ = decode();
    maskedValid_ = false;
}

void TImage::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Only a picture that can be made again is dropped. After setPicture or Canvas source_ is
    // empty and the picture stays; after showFrame source_ is still set, so the frame goes and the
    // source's picture comes back.
    if (source_ && !pending_) {
        picture_ = QImage();
        maskedCache_ = QImage();
        maskedValid_ = false;
        pending_ = true;
    }
}

void TImage::setPicture(const QImage &picture)
{
    // Without a source, hideEvent leaves this picture alone.
    source_ = nullptr;
    pending_ = false;
    picture_ = picture;
    maskedValid_ = false;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    update();
}

void TImage::showFrame(const QImage &frame)
{
    // Clearing pending_ keeps the next paint from decoding over the frame. The control's size
    // stays as it is, even with AutoSize.
    pending_ = false;
    picture_ = frame;
    maskedValid_ = false;
    update();
}

QImage &TImage::Canvas()
{
    // This must come before source_ is dropped, as afterwards nothing could make the picture to
    // draw on.
    decodePending();
    // Drawn on, the picture is no longer the source's to make again.
    source_ = nullptr;
    if (picture_.isNull()) {
        // At least one pixel each way, since a QImage with a zero side is null and cannot be
        // painted on.
        picture_ = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    // The caller draws after this returns, and a paint may build the masked copy again in between.
    // Call Canvas() anew for each round of drawing rather than keeping the reference.
    maskedValid_ = false;
    return picture_;
}

void TImage::setStretch(bool on)
{
    stretch_ = on;
    update();
}
void TImage::setProportional(bool on)
{
    proportional_ = on;
    update();
}
void TImage::setCenter(bool on)
{
    center_ = on;
    update();
}
void TImage::setTransparent(bool on)
{
    transparent_ = on;
    maskedValid_ = false;
    update();
}
void TImage::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        decodePending();
    if (on && !picture_.isNull())
        resize(picture_.size());
}

QImage TImage::shown() const
{
    // A picture with its own alpha channel is shown by that alpha, and no colour is left out.
    if (!transparent_ || picture_.isNull() || picture_.hasAlphaChannel())
        return picture_;
    if (!maskedValid_) {
        // The toolkit's automatic transparency: the bottom-left pixel's colour is left out.
        QImage img = picture_.convertToFormat(QImage::Format_ARGB32);
        // Setting the alpha bits on both sides leaves only red, green and blue to compare. With a
        // key of 0xFFC0C0C0 each pixel of that colour becomes 0, inside the picture as well as at
        // its edge, while 0xFFC0C0C1 stays.
        const QRgb key = img.pixel(0, img.height() - 1) | 0xFF000000u;
        for (int y = 0; y < img.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] | 0xFF000000u) == key)
                    line[x] = 0;
        }
        maskedCache_ = img;
        maskedValid_ = true;
    }
    return maskedCache_;
}

void TImage::paintEvent(QPaintEvent *)
{
    decodePending();
    if (picture_.isNull())
        return;
    QPainter p(this);
    const QImage img = shown();
    QRect target(QPoint(0, 0), img.size());
    // Proportional alone only shrinks: in a 100 by 100 control a 200 by 100 picture is drawn 100
    // by 50, and a 50 by 50 one keeps its size. With Stretch as well, the small one grows to 100
    // by 100. Stretch alone fills the control whatever the aspect.
    if (stretch_ || (proportional_ && (img.width() > width() || img.height() > height()))) {
        if (proportional_) {
            QSize s = img.size().scaled(size(), Qt::KeepAspectRatio);
            target = QRect(QPoint(0, 0), s);
        } else {
            target = rect();
        }
    }
    if (center_)
        target.moveCenter(rect().center());
    p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_ || proportional_);
    p.drawImage(target, img);
}

// --- TShape -------------------------------------------------------------------------------

TShape::TShape(QWidget *parent, const QString &name) : QWidget(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    showOnShownParent();
}

void TShape::setShape(TShapeType s)
{
    shape_ = s;
    update();
}
void TShape::setPenColor(int c)
{
    penColor_ = c;
    update();
}
void TShape::setPenWidth(int w)
{
    penWidth_ = qMax(0, w);
    update();
}
void TShape::setPenStyle(TPenStyle s)
{
    penStyle_ = s;
    update();
}
void TShape::setBrushColor(int c)
{
    brushColor_ = c;
    update();
}
void TShape::setBrushStyle(TBrushStyle s)
{
    brushStyle_ = s;
    update();
}

namespace {

Qt::PenStyle qtPenStyle(TPenStyle s)
{
    switch (s) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    // psInsideFrame ends here too and draws as a solid line.
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle qtBrushStyle(TBrushStyle s)
{
    switch (s) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

}  // namespace

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The toolkit's geometry: the outline is centred on the inset rectangle.
    int x = penWidth_ / 2, y = x;
    // With a pen of 5, a control 100 wide gives x = 2 and w = 96, so the rectangle drawn below
    // runs from 2 to 97 and leaves two pixels on either side for the rest of the outline.
    int w = width() - penWidth_ + 1, h = height() - penWidth_ + 1;
    // Without an outline this takes back the 1 added above, so w and h equal the control's size.
    if (penWidth_ == 0) {
        --w;
        --h;
    }
    // The shorter side. Square shapes use it both ways and are centred: w = 96 and h = 56 give s =
    // 56 and move x by 20. It also sets the corner radius below, 56 / 8 = 7.
    const int s = qMin(w, h);
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    // Qt draws a pen of width 0 one pixel wide, so no outline has to be asked for with NoPen.
    QPen pen(winColor(penColor_), penWidth_, penWidth_ == 0 ? Qt::NoPen : qtPenStyle(penStyle_));
    // Qt's default bevel join would cut the corners of a thick rectangle.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(QBrush(winColor(brushColor_), qtBrushStyle(brushStyle_)));
    // A pen wider than the control would make the sides negative; they stop at 0.
    const QRectF r(x, y, qMax(0, w - 1), qMax(0, h - 1));
    switch (shape_) {
    case stRoundRect:
    case stRoundSquare:
        // Smoothing is turned on for curves only; a plain rectangle keeps sharp edges.
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(r, s / 8.0, s / 8.0);
        break;
    case stEllipse:
    case stCircle:
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(r);
        break;
    default: p.drawRect(r); break;
    }
}

// --- TBevel -------------------------------------------------------------------------------

TBevel::TBevel(QWidget *parent, const QString &name) : QWidget(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    showOnShownParent();
}

void TBevel::setShape(TBevelShape s)
{
    shape_ = s;
    update();
}
void TBevel::setStyle(TBevelStyle s)
{
    style_ = s;
    update();
}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // first colours the top and left edges. Dark there and light opposite makes the bevel look
    // sunken; the raised style swaps the two.
    const QColor first = style_ == bsLowered ? dark : light;
    const QColor second = style_ == bsLowered ? light : dark;
    const int r = width() - 1, b = height() - 1;
    auto line = [&p](const QColor &c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    switch (shape_) {
    case bsBox:
        // The order matters at the shared corners: top right and bottom left are drawn twice and
        // end in the second colour.
        line(first, 0, 0, r, 0);
        line(first, 0, 0, 0, b);
        line(second, 0, b, r, b);
        line(second, r, 0, r, b);
        break;
    case bsFrame:
        p.setPen(first);
        // Two outlines one pixel apart make the groove. At a width of 100, r is 99: the first
        // covers columns 0 to 98, the second 1 to 99.
        p.drawRect(0, 0, r - 1, b - 1);
        p.setPen(second);
        p.drawRect(1, 1, r - 1, b - 1);
        break;
    case bsTopLine:
        line(first, 0, 0, r, 0);
        line(second, 0, 1, r, 1);
        break;
    case bsBottomLine:
        line(first, 0, b - 1, r, b - 1);
        line(second, 0, b, r, b);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, b);
        line(second, 1, 0, 1, b);
        break;
    case bsRightLine:
        line(first, r - 1, 0, r - 1, b);
        line(second, r, 0, r, b);
        break;
    case bsSpacer: break;
    }
}

// --- TPaintBox ----------------------------------------------------------------------------

TPaintBox::TPaintBox(QWidget *parent, const QString &name)
    : QWidget(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    showOnShownParent();
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    QPainter p(this);
    painter_ = &p;
    // A copy runs, so the handler may assign OnPaint while it is running.
    TNotifyEvent h = OnPaint;
    h(this);
    painter_ = nullptr;
}

// --- TColorGrid ---------------------------------------------------------------------------

TColorGrid::TColorGrid(QWidget *parent, const QString &name)
    : QWidget(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    showOnShownParent();
}

int TColorGrid::colorOfIndex(int i)
{
    static const int colours[16] = {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
                                    clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    // An index out of range takes the nearest end: 20 gives white, -1 black.
    return colours[qBound(0, i, 15)];
}

// Columns times rows must be 16 for each ordering: paintEvent draws cells 0 to 15, and cellAt
// turns a row and column back into such an index.
void TColorGrid::columnsRows(int &cols, int &rows) const
{
    switch (ordering_) {
    case go16x1:
        cols = 16;
        rows = 1;
        break;
    case go8x2:
        cols = 8;
        rows = 2;
        break;
    case go2x8:
        cols = 2;
        rows = 8;
        break;
    case go1x16:
        cols = 1;
        rows = 16;
        break;
    default:
        cols = 4;
        rows = 4;
        break;
    }
}

void TColorGrid::setGridOrdering(TGridOrdering o)
{
    ordering_ = o;
    update();
}
// Runs no OnChange; mousePressEvent does that itself for a choice by the user.
void TColorGrid::setForegroundIndex(int i)
{
    fg_ = qBound(0, i, 15);
    update();
}
void TColorGrid::setBackgroundIndex(int i)
{
    bg_ = qBound(0, i, 15);
    update();
}
int TColorGrid::ForegroundColor() const { return colorOfIndex(fg_); }
int TColorGrid::BackgroundColor() const { return colorOfIndex(bg_); }

int TColorGrid::cellAt(const QPoint &pt) const
{
    int cols, rows;
    columnsRows(cols, rows);
    // Tested before the division, which rounds towards zero and would put a point just left of the
    // control into column 0.
    if (!rect().contains(pt))
        return -1;
    // In a control 100 wide with 4 columns, x = 49 gives 196 / 100 = 1 and x = 99 gives 3, so the
    // last pixel is still in the last column.
    const int c = pt.x() * cols / qMax(1, width());
    const int r = pt.y() * rows / qMax(1, height());
    return r * cols + c;
}

void TColorGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    int cols, rows;
    columnsRows(cols, rows);
    for (int i = 0; i < 16; ++i) {
        const int c = i % cols, r = i / cols;
        // Edges come from the whole width, so rounding does not add up: 102 pixels in 4 columns
        // start at 0, 25, 51 and 76.
        const QRect cell(c * width() / cols, r * height() / rows, width() / cols, height() / rows);
        p.fillRect(cell.adjusted(1, 1, -1, -1), winColor(colorOfIndex(i)));
        qDrawShadePanel(&p, cell, palette(), true, 1);
        const QColor ink = winColor(colorOfIndex(i)).lightness() > 128 ? Qt::black : Qt::white;
        p.setPen(ink);
        // The two marks sit in opposite corners, as one cell can be both foreground and
        // background.
        if (i == fg_)
            p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QStringLiteral(" FG"));
        if (i == bg_)
            p.drawText(cell, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("BG "));
    }
}

void TColorGrid::mousePressEvent(QMouseEvent *e)
{
    const int cell = cellAt(e->position().toPoint());
    if (cell < 0)
        return;
    // Pressing the cell already chosen runs nothing. The index is set before OnChange, so the
    // handler reads the new colour.
    if (e->button() == Qt::LeftButton && cell != fg_) {
        setForegroundIndex(cell);
        run(OnChange, this);
    } else if (e->button() == Qt::RightButton && cell != bg_) {
        setBackgroundIndex(cell);
        run(OnChange, this);
    }
}

}  // namespace ui
