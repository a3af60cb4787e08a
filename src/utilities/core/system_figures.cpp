/*
 * Turns figures handed in by the caller into the text and geometry that the tools display; nothing
 * here queries the system or keeps state. The magnifier's two steps are linked: MagnifierCrosshair
 * needs the rectangle from MagnifierSourceRect, computed for the same cursor and position.
 */
#include "utilities/core/system_figures.h"

#include "base/text_helpers.h"

#include <QLocale>

#include <cmath>

namespace utilities {

namespace {

// Thousands separators, no decimals, right-aligned in twelve characters.
QString bytesField(qint64 bytes)
{
    // The C locale omits group separators by default; resetting the options brings the commas
    // back, so 1234567 becomes 1,234,567 after three spaces.
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(bytes).rightJustified(12, QLatin1Char(' '));
}

}  // namespace

QString DriveSpaceLine(const QString &root, qint64 freeBytes, qint64 totalBytes)
{
    int used = 0;
    // The test avoids a division by zero and keeps the share within 0 to 100.
    if (totalBytes > 0 && freeBytes >= 0 && freeBytes <= totalBytes)
        used = base::RoundHalfEven(double(totalBytes - freeBytes) / double(totalBytes) * 100.0);
    return root + QStringLiteral(", Free Space: ") + bytesField(freeBytes) + QStringLiteral(", Total Space: ") +
           bytesField(totalBytes) + QStringLiteral(",  Used: ") + QString::number(used) + QStringLiteral("%, Free: ") +
           QString::number(100 - used) + QLatin1Char('%');
}

QRect MagnifierSourceRect(const QPoint &cursor, const QSize &image, int position, const QSize &screen)
{
    const int p = qBound(1, position, 4);
    const int dx = base::RoundHalfEven(image.width() / (4.0 * p));
    const int dy = base::RoundHalfEven(image.height() / (4.0 * p));
    int left = cursor.x() - dx, top = cursor.y() - dy;
    int right = cursor.x() + dx, bottom = cursor.y() + dy;
    // Shifting both edges instead of clipping keeps the size, and so the zoom: with dx 50 and the
    // cursor at 20, -30..70 becomes 0..100.
    if (left < 0) {
        right -= left;
        left = 0;
    }
    if (top < 0) {
        bottom -= top;
        top = 0;
    }
    if (right > screen.width()) {
        left -= right - screen.width();
        right = screen.width();
    }
    if (bottom > screen.height()) {
        top -= bottom - screen.height();
        bottom = screen.height();
    }
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

QPoint MagnifierCrosshair(const QPoint &cursor, const QRect &source, int position)
{
    const int p = qBound(1, position, 4);
    // At position 2, a cursor 20 pixels inside the source lands at 80.
    return {2 * p * (cursor.x() - source.left()), 2 * p * (cursor.y() - source.top())};
}

QString BenchmarkMessage(double seconds)
{
    return QStringLiteral("10 years of Sun and Moon rise times calculated ...\r\rTime elapsed for computations: ") +
           QString::asprintf("%1.3f Seconds.", seconds);
}

}  // namespace utilities
