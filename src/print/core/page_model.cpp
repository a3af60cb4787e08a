/*
 * Computes the frame a page is recorded in and the rectangles it is stretched into on paper and
 * preview. Both rectangles start as a nominal size in inches times the dpi, then pass through
 * fitPageRect, which shrinks them to the room the device leaves.
 */
#include "print/core/page_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace print {

int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));  // the default rounding mode is to nearest, ties to even
}

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product needs 64 bits, as two ints can overflow 32. Half the divisor is added to
    // magnitudes and the sign restored last: 10 points at 300 dpi give (3000 + 36) / 72 = 42.
    const long long p = static_cast<long long>(a) * b;
    const long long q =
        (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

QRect paperPageRect(int dpiX, int dpiY, TPrinterOrientation orientation)
{
    if (orientation == TPrinterOrientation::poLandscape)
        return QRect(0, 0, roundEven(dpiX * 10.25), roundEven(dpiY * 7.75));
    return QRect(0, 0, roundEven(dpiX * 7.75), roundEven(dpiY * 10.25));
}

QRect previewPageRect(int dpiX, int dpiY, TPrinterOrientation orientation)
{
    if (orientation == TPrinterOrientation::poLandscape)
        return QRect(0, 0, roundEven(dpiX * 10.75), roundEven(dpiY * 8.15));
    return QRect(0, 0, roundEven(dpiX * 8.15), roundEven(dpiY * 10.75));
}

QSize pageFrame(TPrinterOrientation orientation)
{
    constexpr int kShortSide = 2100;
    // 2100 * 10.25 / 7.75 = 2777.4, so the long side is 2777 units.
    const int longSide = roundEven(kShortSide * 10.25 / 7.75);
    return orientation == TPrinterOrientation::poLandscape ? QSize(longSide, kShortSide) : QSize(kShortSide, longSide);
}

QRect fitPageRect(const QRect &page, QSize room)
{
    // QRect's right() is left + width - 1, the last pixel covered, so the strict comparison still
    // accepts a page exactly as wide as the room.
    if (page.isEmpty() || room.isEmpty() || (page.right() < room.width() && page.bottom() < room.height()))
        return page;
    const double scale =
        std::min(double(room.width() - page.left()) / page.width(), double(room.height() - page.top()) / page.height());
    if (scale <= 0)
        return page;
    return QRect(page.topLeft(), QSize(int(std::floor(page.width() * scale)), int(std::floor(page.height() * scale))));
}

namespace {

int marginPixels(int dpi) { return roundEven(dpi * kPaperMarginMm / 25.4); }

}  // namespace

QRect paperPageRectOn(const DeviceCaps &device, TPrinterOrientation orientation)
{
    const int printableWidth = device.HorzRes > 0 ? device.HorzRes : device.PhysicalWidth - device.PhysicalOffsetX;
    const int printableHeight = device.VertRes > 0 ? device.VertRes : device.PhysicalHeight - device.PhysicalOffsetY;
    QSize room(printableWidth, printableHeight);
    // The offsets turn the sheet's far edges into distances from the printable corner before the
    // margin comes off, 118 pixels at 300 dpi.
    if (device.PhysicalWidth > 0 && device.PhysicalHeight > 0)
        room = room.boundedTo(QSize(device.PhysicalWidth - device.PhysicalOffsetX - marginPixels(device.LogPixelsX),
                                    device.PhysicalHeight - device.PhysicalOffsetY - marginPixels(device.LogPixelsY)));
    return fitPageRect(paperPageRect(device.LogPixelsX, device.LogPixelsY, orientation), room);
}

QRect previewPageRectOn(int dpiX, int dpiY, int physicalWidth, int physicalHeight, TPrinterOrientation orientation)
{
    return fitPageRect(previewPageRect(dpiX, dpiY, orientation),
                       QSize(physicalWidth - marginPixels(dpiX), physicalHeight - marginPixels(dpiY)));
}

}  // namespace print
