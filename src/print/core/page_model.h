// The report page model shared by recording, preview and paper: units of 0.1 mm with y growing
// upwards (every point of a page has y <= 0), the facts of the device a page is recorded
// against, and the rectangles a recorded page is stretched into.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

namespace print {

enum class TPrinterOrientation { poPortrait = 0, poLandscape = 1 };

// What the reference device reports, in its own pixels (zero where it reports nothing).
struct DeviceCaps {
    int LogPixelsX = 0, LogPixelsY = 0;
    int PhysicalWidth = 0, PhysicalHeight = 0;
    int PhysicalOffsetX = 0, PhysicalOffsetY = 0;
    // The printable area; the recorded page's frame.
    int HorzRes = 0, VertRes = 0;
    bool operator==(const DeviceCaps &) const = default;
};

// Round half to even, the rounding the page geometry is defined with.
int roundEven(double v);
// a * b / c rounded half away from zero (font heights from points and resolution).
int mulDiv(int a, int b, int c);

// Font em height in page units of a size in points at a font resolution.
inline int fontHeightFromPoints(int points, int pixelsPerInch) { return mulDiv(points, pixelsPerInch, 72); }

// The page every report is recorded on, in page units, whatever device it is recorded against:
// 210 mm across its short side (the width the layouts centre their titles on, and draw up to)
// and as long as the paper rectangle's proportions make it, so replay stretches it alike in
// both directions. A printer's printable area would not do: on A4 it is narrower than the
// layouts, and what they draw beyond it landed beyond the paper rectangle, near the edge.
QSize pageFrame(TPrinterOrientation orientation);

// The rectangle a page fills on paper, in printer pixels from the corner of the printable area:
// 7.75 x 10.25 in (portrait) or 10.25 x 7.75 in (landscape), each side at its own resolution.
QRect paperPageRect(int dpiX, int dpiY, TPrinterOrientation orientation);
// The rectangle a page fills on the preview sheet, in printer pixels of the physical page:
// 8.15 x 10.75 in (portrait) or 10.75 x 8.15 in (landscape).
QRect previewPageRect(int dpiX, int dpiY, TPrinterOrientation orientation);

// The least room a page leaves between itself and the paper's right and bottom edges.
constexpr double kPaperMarginMm = 10.0;
// page scaled down alike in both directions, about its top-left corner, until it ends within
// room (measured from the same origin); unchanged when it already does.
QRect fitPageRect(const QRect &page, QSize room);
// Where a page goes on the printer's paper: paperPageRect, fitted to the printable area and to
// the paper less kPaperMarginMm (A4 is too narrow for 7.75 in beside a 10 mm margin).
QRect paperPageRectOn(const DeviceCaps &device, TPrinterOrientation orientation);
// Where a page goes on the preview sheet of a physical page of physicalWidth x physicalHeight
// printer pixels: previewPageRect, fitted to the sheet less kPaperMarginMm.
QRect previewPageRectOn(int dpiX, int dpiY, int physicalWidth, int physicalHeight, TPrinterOrientation orientation);

// A Windows colour value 0x00BBGGRR as a QColor (plain colours only).
inline QColor colourFromWindows(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace print
