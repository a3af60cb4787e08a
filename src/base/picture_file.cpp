#include "base/picture_file.h"

#include "base/text_file_io.h"

#include <QByteArray>
#include <QFile>

#include <csetjmp>
#include <cstdio>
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
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    image = out;
    return true;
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
    QImage read;
    if (!read.loadFromData(bytes) || read.isNull())
        return false;
    image = read;
    return true;
}

}  // namespace base
