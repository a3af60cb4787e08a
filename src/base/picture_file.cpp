#include "base/picture_file.h"

#include "base/text_file_io.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

bool decodeJpeg(const QByteArray &bytes, QImage &image)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError *>(c->err)->jump, 1); };
    QImage out;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    if (out.isNull()) {  // larger than any picture can be held
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // The decoder fills a cut-short or corrupt picture with grey and carries on with a warning:
    // such a picture is damaged, not read.
    const bool whole = err.mgr.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    if (!whole)
        return false;
    image = out;
    return true;
}

quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

// A BMP file holds every byte its header announces: Qt's reader shows a cut-short one with
// its missing rows blank, so a damaged picture would pass for a good one.
bool bmpIsWhole(const QByteArray &bytes)
{
    if (bytes.size() < 54)
        return false;
    const qint64 size = bytes.size();
    const quint32 declared = le32(bytes, 2);
    if (declared != 0 && declared > size)
        return false;
    const quint32 dataAt = le32(bytes, 10), headerSize = le32(bytes, 14);
    if (headerSize < 40)
        return dataAt <= size;
    const qint64 width = qint32(le32(bytes, 18)), height = qint32(le32(bytes, 22));
    const int bits = quint8(bytes[28]) | quint8(bytes[29]) << 8;
    const quint32 compression = le32(bytes, 30);
    if (compression != 0)  // run-length data: its length is not known from the header
        return dataAt <= size;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return width >= 0 && qint64(dataAt) + rowBytes * (height < 0 ? -height : height) <= size;
}

}  // namespace

namespace base {

bool ReadPictureFile(const QString &path, QImage &image)
{
    QByteArray bytes;
    if (path.isEmpty() || ReadWholeFile(path, kMaxPictureFileBytes, bytes) != FileRead::Read)
        return false;
    if (bytes.startsWith("\xFF\xD8"))
        return decodeJpeg(bytes, image);
    if (bytes.startsWith("BM") && !bmpIsWhole(bytes))
        return false;
    QImage read;
    if (!read.loadFromData(bytes) || read.isNull())
        return false;
    image = read;
    return true;
}

}  // namespace base

namespace base {

QByteArray EncodeJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        return QByteArray();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError *>(c->err)->jump, 1); };
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return QByteArray();
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < rgb.height(); ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(y));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

}  // namespace base
