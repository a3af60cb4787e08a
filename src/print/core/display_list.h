// A recorded report page: our own list of drawing operations in page units (0.1 mm, y upwards),
// each carrying the pen, brush and font it was drawn with, and its replay through QPainter onto
// any device, stretched into a rectangle.
//
// Text is laid out once, when it is recorded, at a resolution-free font size (the em height in
// page units, unhinted design metrics, no kerning) and kept as positioned glyphs. Every device
// then draws the same glyph positions, so the width a report measured is the width the preview,
// the paper and a PDF show.
#pragma once

#include "print/core/page_model.h"

#include <QGlyphRun>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <variant>
#include <vector>

class QPainter;

namespace print {

enum class TPenStyle { psSolid, psClear };

struct PenState {
    int Color = 0;  // Windows colour value
    int Width = 1;  // page units; a line is never thinner than one device pixel
    TPenStyle Style = TPenStyle::psSolid;
};

enum class TBrushStyle { bsSolid, bsClear };

// A clear brush fills nothing (and leaves text transparent); otherwise a brush with a Bitmap is a
// pattern brush, tiled in device pixels (one picture pixel per device pixel, at least 1/300 in),
// and any other brush fills with Color.
struct BrushState {
    int Color = 0xFFFFFF;
    TBrushStyle Style = TBrushStyle::bsSolid;
    QImage Bitmap;
};

// Font of the page canvas. Height is the em height in page units; Size converts with
// PixelsPerInch as the report resolution wants (s points = mulDiv(s, PixelsPerInch, 72) units).
struct FontState {
    QString Name = QStringLiteral("Arial");
    int Height = 11;
    int PixelsPerInch = 96;
    int Color = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;

    int Size() const { return mulDiv(Height, 72, PixelsPerInch); }
    // Sets the height from points at the present PixelsPerInch.
    void setSize(int points) { Height = fontHeightFromPoints(points, PixelsPerInch); }
};

// A text laid out in page units, y downwards from the top of its cell.
struct ShapedText {
    std::vector<QGlyphRun> runs;
    double width = 0;    // advance width
    double ascent = 0;   // top of the cell to the baseline
    double descent = 0;  // baseline to the bottom of the cell
};

ShapedText shapeText(const QString &text, const FontState &font);

// A rectangle given by two corners in page units, in either order.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }

namespace op {
struct Line {
    int x1, y1, x2, y2;
    PenState pen;
};
// Outline with pen (when there is one) and fill with brush.
struct Box {
    TRect rect;
    bool outlined;
    PenState pen;
    BrushState brush;
};
struct Text {
    int x, y;  // top-left corner of the text cell
    QString text;
    FontState font;
    ShapedText shaped;
    bool opaque;  // cell filled with background first
    int background;
};
struct Picture {
    TRect rect;
    QImage image;
};
}  // namespace op

using DisplayOp = std::variant<op::Line, op::Box, op::Text, op::Picture>;

struct RecordedPage {
    // The size of the recorded area in page units (pageFrame): replay stretches this frame into
    // the target rectangle.
    QSize frame;
    std::vector<DisplayOp> ops;
};

// Draws the page with its frame stretched into target (in the painter's present coordinates).
void playPage(QPainter &painter, const RecordedPage &page, const QRectF &target);

}  // namespace print
