// Reading a picture file: BMP, PNG and the rest through Qt, JPEG through libjpeg, PNG files of
// the program's own kind through libpng, 32-bit icons and cursors by their own layout.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace base {

// The largest picture file read: far above the program's own pictures (under 2 MB) and any
// photograph a user would choose, so a damaged or foreign file is refused before it is read.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// The most pixels a JPEG file is decoded to: 16,384 x 16,384 (768 MB of pixels), beyond any
// camera's pictures. A header can announce up to 65,500 x 65,500 over a few hundred bytes of
// data, which the decoder would fill row by row: a JPEG of more is refused before anything is made.
inline constexpr qint64 kMaxJpegPixels = qint64(16384) * 16384;

// Reads a BMP, PNG, JPEG, icon or cursor file (by its content; of an icon, its first picture). False when the file cannot be read, is larger
// than kMaxPictureFileBytes, is no picture or is a damaged one (a JPEG or BMP cut short, a JPEG
// with corrupt data), or a JPEG of more than kMaxJpegPixels; the image is then left as it was.
bool ReadPictureFile(const QString &path, QImage &image);
// The same, giving also the file's bytes as read (left as they were when it returns false), for
// the picture to be decoded again from them with DecodePictureBytes.
bool ReadPictureFile(const QString &path, QImage &image, QByteArray &bytes);
// The picture of a picture file's bytes, decoded as ReadPictureFile decodes a file's; a null
// picture when they hold none.
QImage DecodePictureBytes(QByteArray bytes);

// The picture's size as the file's header gives it, without decoding its pixels; an empty size
// when the file cannot be read, is larger than kMaxPictureFileBytes, is a BMP that lacks bytes
// its header announces, or has no header a reader knows. What gives no size ReadPictureFile
// refuses too; a JPEG damaged inside its compressed data gives its size here and is refused
// only when decoded.
QSize PictureFileSize(const QString &path);

// Every picture of an icon file (one a size, as the desktop picks among them), read as
// ReadPictureFile reads a file; of any other picture file, its one picture. False, images left
// as they were, where ReadPictureFile would refuse the file.
bool ReadIconFile(const QString &path, QList<QImage> &images);

// The picture as a JPEG file's bytes (baseline, 24-bit colour) at a quality of 1 to 100; empty
// for a null picture or when the encoder fails.
QByteArray EncodeJpeg(const QImage &image, int quality);

}  // namespace base
