#include "print/core/page_model.h"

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

}  // namespace print
