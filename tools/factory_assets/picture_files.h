// Writers for the picture formats the program folder ships: 24-bit Windows bitmaps, baseline
// JPEG (libjpeg), PNG, and Windows icon and cursor files. Every writer gives the same bytes for
// the same picture: no time stamps, no encoder comments.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

namespace assets {

// Stops the generator with a message naming the file; a half-built factory folder must fail the build.
[[noreturn]] void fail(const QString &what);

void writeBmp24(const QImage &image, const QString &path);
void writeJpeg(const QImage &image, const QString &path, int quality = 90);
void writePng(const QImage &image, const QString &path);
// A PNG that costs little to read: RGBA rows without a row filter, deflated at the given zlib
// level (0 stores them). For pictures read at every start: the image strips of menu and button
// glyphs take some 100 KB more on disk stored, and libpng no longer unfilters and inflates them.
QByteArray plainPngBytes(const QImage &image, int deflateLevel);
void writePlainPng(const QImage &image, const QString &path);
// One icon file holding every size given (32-bit images with alpha and an AND mask).
void writeIco(const QList<QImage> &sizes, const QString &path);
// A cursor file: one 32 x 32 image whose hot spot is the given pixel.
void writeCur(const QImage &image, QPoint hotSpot, const QString &path);

// Saves bytes whole, creating the folder; the path is relative to the factory folder root.
void writeFile(const QString &path, const QByteArray &bytes);

}  // namespace assets
