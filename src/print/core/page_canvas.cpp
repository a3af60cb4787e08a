/*
 * Records drawing calls as operations appended to the page in call order, each holding a copy of
 * the pen, brush or font in force, so later changes to those fields leave earlier operations
 * alone. Measuring and recording shape text through the same function and therefore agree. The
 * canvas keeps only a pointer to the page, which must outlive it.
 */
#include "print/core/page_canvas.h"

#include <cmath>

namespace print {

TVarnMetaFileCanvas::TVarnMetaFileCanvas(RecordedPage &page, int resolution) : Resolution(resolution), page_(&page)
{
    Font.PixelsPerInch = resolution;
}

void TVarnMetaFileCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TVarnMetaFileCanvas::LineTo(int x, int y)
{
    page_->ops.emplace_back(op::Line{penPos_.x(), penPos_.y(), x, y, Pen});
    penPos_ = QPoint(x, y);
}

void TVarnMetaFileCanvas::TextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const bool opaque = Brush.Style != TBrushStyle::bsClear;
    page_->ops.emplace_back(op::Text{x, y, text, Font, shapeText(text, Font), opaque, Brush.Color});
}

int TVarnMetaFileCanvas::TextWidth(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    return static_cast<int>(std::lround(shapeText(text, Font).width));
}

int TVarnMetaFileCanvas::TextHeight(const QString &text) const
{
    // A blank stands in for empty text so that there is a cell to measure.
    const ShapedText s = shapeText(text.isEmpty() ? QStringLiteral(" ") : text, Font);
    return static_cast<int>(std::lround(s.ascent + s.descent));
}

void TVarnMetaFileCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // A clear pen is recorded as no outline; unlike FillRect, the box is recorded even when the
    // brush is clear.
    page_->ops.emplace_back(op::Box{Rect(x1, y1, x2, y2), Pen.Style != TPenStyle::psClear, Pen, Brush});
}

void TVarnMetaFileCanvas::FillRect(const TRect &r)
{
    if (Brush.Style == TBrushStyle::bsClear)
        return;
    page_->ops.emplace_back(op::Box{r, false, Pen, Brush});
}

void TVarnMetaFileCanvas::StretchDraw(const TRect &r, const QImage &picture)
{
    if (picture.isNull())
        return;
    page_->ops.emplace_back(op::Picture{r, picture});
}

void TVarnMetaFileCanvas::Draw(int x, int y, const QImage &picture)
{
    StretchDraw(Rect(x, y, x + picture.width(), y + picture.height()), picture);
}

}  // namespace print
