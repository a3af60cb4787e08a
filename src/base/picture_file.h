// Reading a picture file: BMP, PNG and the rest through Qt, JPEG through libjpeg.
#pragma once

#include <QImage>
#include <QString>

namespace base {

// Reads a BMP, PNG or JPEG file (by its content). False when the file cannot be read or is no
// picture; the image is then left as it was.
bool ReadPictureFile(const QString &path, QImage &image);

}  // namespace base
