// Pictures and drawn shapes: TImage, TShape, TBevel, TPaintBox, TColorGrid, and the image
// list that tool bars and buttons take their pictures from.
#pragma once

#include "ui/control.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QPainter;

namespace ui {

class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(QObject *parent, const QString &name, int width = 16, int height = 16);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return int(images_.size()); }
    // Adds one picture (scaled to the list's size when it differs); returns its index.
    int Add(const QPixmap &picture);
    // Adds a picture whose pixels of the given Windows colour are transparent.
    int AddMasked(const QPixmap &picture, int maskWinColor);
    // Cuts a horizontal strip into Width-wide pictures and adds them; returns how many.
    int AddStrip(const QPixmap &strip);
    QPixmap GetBitmap(int index) const;
    void Draw(QPainter &p, int x, int y, int index) const;
    void Clear() { images_.clear(); }

private:
    int width_, height_;
    QList<QPixmap> images_;
};

// A picture. Stretch scales it to the control; Proportional keeps its aspect while scaling;
// Center centres it; Transparent shows a picture without alpha with the colour of its
// bottom-left pixel left out, as the toolkit's bitmaps do. Canvas() gives a picture to draw on.
// A picture made by a source (setPictureSource) is let go of while the control is hidden (its
// page left, the window in the tray) and made again when it is next drawn or read: memory
// holds the pictures on the screen, not those of every page once shown.
class TImage : public QWidget, public Control {
    Q_OBJECT
public:
    TImage(QWidget *parent, const QString &name);

    const QImage &Picture() const
    {
        decodePending();
        return picture_;
    }
    void setPicture(const QImage &picture);
    // A picture decoded when it is first needed (drawn, read, drawn on, or sized to with
    // AutoSize), so that the pictures of pages not shown at start-up are not decoded before the
    // window's first paint; and again after the control has been hidden. The decoder runs once
    // for each of those; what it throws reaches the caller, as a handler's error does. A
    // picture drawn on (Canvas) is the control's own from then on and is kept.
    void setPictureSource(std::function<QImage()> decode);
    void setPicture(const QPixmap &picture) { setPicture(picture.toImage()); }
    // A picture shown in place of the source's for a while (a step of an animation): the
    // source's picture shows again once the control has been hidden.
    void showFrame(const QImage &frame);
    void Clear() { setPicture(QImage()); }
    // The picture to draw on; an empty picture first becomes a white one of the control's
    // size. Call update() after drawing.
    QImage &Canvas();

    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool Proportional() const { return proportional_; }
    void setProportional(bool on);
    bool Center() const { return center_; }
    void setCenter(bool on);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    // AutoSize: the control takes the picture's size when a picture is set.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

protected:
    void paintEvent(QPaintEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    QImage shown() const;
    void decodePending() const;
    mutable QImage picture_;
    // The source of the picture, while the picture is the source's; pending_ while it is not
    // made (first, or again after a hide).
    std::function<QImage()> source_;
    mutable bool pending_ = false;
    mutable QImage maskedCache_;
    mutable bool maskedValid_ = false;
    bool stretch_ = false, proportional_ = false, center_ = false, transparent_ = false, autoSize_ = false;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// A rectangle, rounded rectangle or ellipse with a pen (outline) and a brush (fill); black pen
// of width 1 and white solid brush at first.
class TShape : public QWidget, public Control {
    Q_OBJECT
public:
    TShape(QWidget *parent, const QString &name);
    TShapeType Shape() const { return shape_; }
    void setShape(TShapeType s);
    int PenColor() const { return penColor_; }
    void setPenColor(int winColor);
    int PenWidth() const { return penWidth_; }
    void setPenWidth(int w);
    TPenStyle PenStyle() const { return penStyle_; }
    void setPenStyle(TPenStyle s);
    int BrushColor() const { return brushColor_; }
    void setBrushColor(int winColor);
    TBrushStyle BrushStyle() const { return brushStyle_; }
    void setBrushStyle(TBrushStyle s);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    TShapeType shape_ = stRectangle;
    int penColor_ = 0, penWidth_ = 1;
    TPenStyle penStyle_ = psSolid;
    int brushColor_ = 0xFFFFFF;
    TBrushStyle brushStyle_ = bsSolid;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// An etched line or frame.
class TBevel : public QWidget, public Control {
    Q_OBJECT
public:
    TBevel(QWidget *parent, const QString &name);
    TBevelShape Shape() const { return shape_; }
    void setShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void setStyle(TBevelStyle s);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// A surface its OnPaint handler draws; Canvas() is the painter while OnPaint runs (null
// outside it).
class TPaintBox : public QWidget, public Control {
    Q_OBJECT
public:
    TPaintBox(QWidget *parent, const QString &name);
    TNotifyEvent OnPaint;
    QPainter *Canvas() const { return painter_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPainter *painter_ = nullptr;
};

enum TGridOrdering { go16x1, go8x2, go4x4, go2x8, go1x16 };

// The 16 standard colours in a grid: the left button chooses the foreground colour, the right
// button the background colour; OnClick follows a left click, OnChange any new choice.
class TColorGrid : public QWidget, public Control {
    Q_OBJECT
public:
    TColorGrid(QWidget *parent, const QString &name);
    TNotifyEvent OnChange;
    TGridOrdering GridOrdering() const { return ordering_; }
    void setGridOrdering(TGridOrdering o);
    int ForegroundIndex() const { return fg_; }
    void setForegroundIndex(int i);
    int BackgroundIndex() const { return bg_; }
    void setBackgroundIndex(int i);
    // Windows colour values of the chosen cells.
    int ForegroundColor() const;
    int BackgroundColor() const;
    // The colour of cell i (0..15): black, maroon, green, olive, navy, purple, teal, grey,
    // silver, red, lime, yellow, blue, fuchsia, aqua, white.
    static int colorOfIndex(int i);
    // The cell at a point of the control, -1 outside the cells.
    int cellAt(const QPoint &p) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void columnsRows(int &cols, int &rows) const;
    TGridOrdering ordering_ = go4x4;
    int fg_ = 0, bg_ = 15;
};

}  // namespace ui
