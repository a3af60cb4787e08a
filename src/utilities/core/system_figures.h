// The system facts the tools show: the lines of the drive panel, the magnifier's source
// rectangle and crosshair, and the benchmark's result line.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace utilities {

// One line of the drive panel: root + ", Free Space: " and the free bytes, ", Total Space: "
// and the total (each with thousands separators, right-aligned in twelve characters), then
// ",  Used: " + the used share + "%, Free: " + the free share + "%". The used share is rounded
// to the nearest whole per cent, halves to the even neighbour; a volume whose sizes are not
// known (-1) is 0 % used.
QString DriveSpaceLine(const QString &root, qint64 freeBytes, qint64 totalBytes);

// The part of the screen the magnifier copies for an image of w x h pixels at slider position
// 1..4 (zoom 2 x position): the cursor inflated by w / (4 x position) to each side and by
// h / (4 x position) up and down (each rounded, halves to the even neighbour), moved back onto
// the screen where it sticks out.
QRect MagnifierSourceRect(const QPoint &cursor, const QSize &image, int position, const QSize &screen);
// Where the cursor falls in the magnified image.
QPoint MagnifierCrosshair(const QPoint &cursor, const QRect &source, int position);

// "10 years of Sun and Moon rise times calculated ...\r\rTime elapsed for computations: " +
// the seconds with three decimals + " Seconds.".
QString BenchmarkMessage(double seconds);

}  // namespace utilities
