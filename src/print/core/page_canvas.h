// The canvas a report draws its page on. Everything is in page units (0.1 mm, x to the right
// from the page's left edge, y upwards from its top edge, so a page's points have y <= 0); a
// text position is the top-left corner of the text. Drawing is recorded into the page.
#pragma once

#include "print/core/display_list.h"

#include <QPoint>

namespace print {

class TVarnMetaFileCanvas {
public:
    // resolution: the reference device's vertical dpi; also the font's first PixelsPerInch.
    TVarnMetaFileCanvas(RecordedPage &page, int resolution);

    FontState Font;
    PenState Pen;
    BrushState Brush;
    int Resolution;

    QPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    // A line with the pen from the pen position; the pen position moves to (x, y).
    void LineTo(int x, int y);

    // Text in Font at its top-left corner; on a brush that is not clear its cell is filled with
    // the brush colour first.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    // The height of the text cell (ascent plus descent of the font).
    int TextHeight(const QString &text) const;

    // Outline with the pen, fill with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect &r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Fill with the brush, no outline.
    void FillRect(const TRect &r);
    // The picture stretched into the rectangle, upright whatever the order of the corners.
    void StretchDraw(const TRect &r, const QImage &picture);
    // The picture at its own size, one pixel to one page unit, standing on (x, y): it covers
    // x .. x + width and y .. y + height.
    void Draw(int x, int y, const QImage &picture);

private:
    RecordedPage *page_;
    QPoint penPos_;
};

}  // namespace print
