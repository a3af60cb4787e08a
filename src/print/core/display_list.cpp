/*
 * Shapes text into glyph runs and replays a recorded page on any QPainter. shapeText measures
 * without a device, and playPage draws the stored runs as they are, so text keeps its layout at
 * every output size. playPage fits the page's frame to the target, then draws the operations in
 * recorded order, later ones over earlier ones. Recorded y grows upwards and the painter's
 * downwards, so y is negated on the way.
 */
#include "print/core/display_list.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace print {

namespace {

QFont layoutFont(const FontState &f)
{
    QFont font(f.Name);
    // QFont takes no pixel size below 1.
    font.setPixelSize(std::max(1, f.Height));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    // Unhinted outlines and no kerning: advances then scale linearly with the size, and the
    // layout does not depend on the device it is drawn on.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    font.setKerning(false);
    return font;
}

// Corners may come in either order; normalized() makes width and height positive, so tops and
// bottoms of -10 and -30 give y from 10 to 30.
QRectF normalised(const TRect &r) { return QRectF(QPointF(r.Left, -r.Top), QPointF(r.Right, -r.Bottom)).normalized(); }

struct DeviceScale {
    double x, y;
};

DeviceScale deviceScale(const QPainter &p)
{
    const QTransform t = p.deviceTransform();
    // The lengths of the transformed unit vectors, which stay right when the painter is rotated.
    return {std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())};
}

QPen toPen(const PenState &pen, DeviceScale s)
{
    if (pen.Style == TPenStyle::psClear)
        return QPen(Qt::NoPen);
    QPen q(colourFromWindows(pen.Color));
    // A pen 1 unit wide at a scale of 0.5 would cover half a pixel, so it gets width 0, Qt's
    // one-pixel cosmetic pen.
    const double deviceWidth = std::max(pen.Width, 1) * std::min(s.x, s.y);
    q.setWidthF(deviceWidth < 1.0 ? 0.0 : std::max(pen.Width, 1));  // 0: one device pixel
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

QBrush toBrush(const BrushState &b, const QPainter &p, DeviceScale s)
{
    if (b.Style == TBrushStyle::bsClear)
        return QBrush(Qt::NoBrush);
    if (b.Bitmap.isNull())
        return QBrush(colourFromWindows(b.Color));
    // Patterns keep their pixel size on the device, as a shading does, instead of growing with
    // the page; high-resolution devices get at least 1/300 in per pattern pixel so the
    // shading stays visible.
    const int dpi = p.device() ? p.device()->logicalDpiX() : 96;
    // At 600 dpi a pattern pixel covers 2 device pixels; at 96 dpi 0.32 rounds to 0 and is raised
    // to 1.
    const double texel = std::max(1, roundEven(dpi / 300.0));
    QBrush brush(b.Bitmap);
    // Dividing by the scale cancels the painter's own.
    brush.setTransform(QTransform::fromScale(texel / s.x, texel / s.y));
    return brush;
}

}  // namespace

ShapedText shapeText(const QString &text, const FontState &font)
{
    ShapedText out;
    QTextLayout layout(text, layoutFont(font));
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e7);
    layout.endLayout();
    if (!line.isValid())
        return out;
    out.width = line.horizontalAdvance();
    out.ascent = line.ascent();
    out.descent = line.descent();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    out.runs.assign(runs.begin(), runs.end());
    return out;
}

void playPage(QPainter &painter, const RecordedPage &page, const QRectF &target)
{
    // An empty frame would make the scaling below divide by zero.
    if (page.frame.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / page.frame.width(), target.height() / page.frame.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Taken after the page's scaling, so pens and patterns see the full step from page units to
    // device pixels.
    const DeviceScale s = deviceScale(painter);

    for (const DisplayOp &any : page.ops) {
        if (const auto *line = std::get_if<op::Line>(&any)) {
            if (line->pen.Style == TPenStyle::psClear)
                continue;
            painter.setPen(toPen(line->pen, s));
            painter.drawLine(QPointF(line->x1, -line->y1), QPointF(line->x2, -line->y2));
        } else if (const auto *box = std::get_if<op::Box>(&any)) {
            painter.setPen(box->outlined ? toPen(box->pen, s) : QPen(Qt::NoPen));
            painter.setBrush(toBrush(box->brush, painter, s));
            const QRectF r = normalised(box->rect);
            if (box->outlined)
                painter.drawRect(r);
            else
                painter.fillRect(r, painter.brush());
        } else if (const auto *text = std::get_if<op::Text>(&any)) {
            // The recorded point is the text's top left corner; the background reaches from there
            // down by ascent plus descent.
            const QPointF origin(text->x, -text->y);
            if (text->opaque)
                painter.fillRect(QRectF(origin, QSizeF(text->shaped.width, text->shaped.ascent + text->shaped.descent)),
                                 colourFromWindows(text->background));
            painter.setPen(colourFromWindows(text->font.Color));
            for (const QGlyphRun &run : text->shaped.runs)
                painter.drawGlyphRun(origin, run);
        } else if (const auto *picture = std::get_if<op::Picture>(&any)) {
            if (!picture->image.isNull())
                painter.drawImage(normalised(picture->rect), picture->image);
        }
    }
    painter.restore();
}

}  // namespace print
