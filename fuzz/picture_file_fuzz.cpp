// Picture files (the program's own and any a user chooses): whatever their bytes, a read either
// gives a picture or leaves the one it was given as it was, an icon's pictures are there whenever
// its first is, and a PNG or JPEG read has the size its header gives.
#include "base/picture_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::scratchFile("picture", bytes);
    const QImage before(1, 1, QImage::Format_RGB32);
    QImage image = before;
    const bool read = base::ReadPictureFile(path, image);
    fuzz::require(read ? !image.isNull() : image == before);
    // Every picture of an icon file: some where the file gave a picture, none where it was refused.
    QList<QImage> pictures;
    const bool icon = base::ReadIconFile(path, pictures);
    fuzz::require(icon != pictures.isEmpty() && (icon || !read));
    const QSize header = base::PictureFileSize(path);
    if (read && (bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xFF\xD8")))
        fuzz::require(header.isEmpty() || header == image.size());
    return 0;
}
