#include "base/picture_file.h"

#include "base/text_file_io.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>  // pictures decoded from bytes in memory

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>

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
    jpeg_calc_output_dimensions(&cinfo);
    if (qint64(cinfo.output_width) * cinfo.output_height > base::kMaxJpegPixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    if (out.isNull()) {  // larger than any picture can be held
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The decoder fills a cut-short or corrupt picture with grey and carries on with a warning:
    // such a picture is damaged, not read, and the rows after the warning are not decoded.
    while (cinfo.output_scanline < cinfo.output_height && err.mgr.num_warnings == 0) {
        JSAMPROW row = out.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (err.mgr.num_warnings == 0)
        jpeg_finish_decompress(&cinfo);
    const bool whole = err.mgr.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    if (!whole)
        return false;
    image = out;
    return true;
}

QSize jpegHeaderSize(const QByteArray &bytes)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError *>(c->err)->jump, 1); };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return QSize();
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    QSize size;
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && err.mgr.num_warnings == 0)
        size = QSize(int(cinfo.image_width), int(cinfo.image_height));  // at most 65500 each
    jpeg_destroy_decompress(&cinfo);
    return size;
}

const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

// The formats the program's own files come in, named by their first bytes. Without a name the
// reader asks every image plugin whether it knows the bytes, which loads them all: the first
// picture read would pay for a dozen libraries.
void formatBySignature(const QByteArray &bytes, QImageReader &reader)  // bytes in memory
{
    static const struct {
        QByteArray signature;
        const char *format;
    } kKnown[] = {
        {kPngSignature, "png"},
        {QByteArrayLiteral("BM"), "bmp"},
        {QByteArrayLiteral("\x00\x00\x01\x00"), "ico"},
        {QByteArrayLiteral("\x00\x00\x02\x00"), "cur"},
    };
    for (const auto &known : kKnown)
        if (bytes.startsWith(known.signature)) {
            reader.setFormat(known.format);
            reader.setAutoDetectImageFormat(false);
            return;
        }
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
    const qint64 rowBytes = (width * bits + 31) / 32 * 4, rows = height < 0 ? -height : height;
    if (width < 0 || qint64(dataAt) > size)
        return false;
    // Divided, not multiplied: a header may announce rows whose bytes no number holds.
    return rows == 0 || rowBytes <= (size - qint64(dataAt)) / rows;
}

quint16 le16(const QByteArray &b, qsizetype at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }

// The first picture of an icon or cursor file when it is a 32-bit one with its own alpha (as
// the program's icons and cursors are), read as the toolkit's icon reader reads it: the rows
// bottom up in blue, green, red, alpha, the AND mask after them unused, the result
// premultiplied. False for any other kind (fewer bits, a PNG inside, a header it does not
// know, bytes missing): the toolkit's reader, an image plugin the start would otherwise load
// for its window icon, decides on those.
bool decodeAlphaIcon(const QByteArray &bytes, QImage &image)
{
    constexpr qsizetype kDirectory = 6, kEntry = 16, kInfoHeader = 40;
    if (bytes.size() < kDirectory + kEntry || le16(bytes, 0) != 0 || le16(bytes, 4) == 0)
        return false;
    const int type = le16(bytes, 2);
    if (type != 1 && type != 2)
        return false;
    const int listedWidth = quint8(bytes[kDirectory]) == 0 ? 256 : quint8(bytes[kDirectory]);
    const int listedHeight = quint8(bytes[kDirectory + 1]) == 0 ? 256 : quint8(bytes[kDirectory + 1]);
    const qint64 at = le32(bytes, int(kDirectory + 12));
    if (at + kInfoHeader > bytes.size() || le32(bytes, int(at)) != kInfoHeader)
        return false;
    const qint32 width = qint32(le32(bytes, int(at + 4))), height = qint32(le32(bytes, int(at + 8)));
    const int planes = le16(bytes, at + 12), bits = le16(bytes, at + 14);
    const quint32 compression = le32(bytes, int(at + 16)), paletteSize = le32(bytes, int(at + 32));
    // The header's height covers the colours and the mask.
    if (width != listedWidth || height != 2 * listedHeight || planes != 1 || bits != 32 || compression != 0 ||
        paletteSize != 0)
        return false;
    const qint64 rowBytes = qint64(width) * 4, pixelsAt = at + kInfoHeader;
    if (pixelsAt + rowBytes * listedHeight > bytes.size())
        return false;
    QImage read(width, listedHeight, QImage::Format_ARGB32);
    if (read.isNull())
        return false;
    for (int y = 0; y < listedHeight; ++y) {
        const uchar *row =
            reinterpret_cast<const uchar *>(bytes.constData() + pixelsAt + rowBytes * (listedHeight - 1 - y));
        QRgb *out = reinterpret_cast<QRgb *>(read.scanLine(y));
        for (int x = 0; x < width; ++x, row += 4)
            out[x] = qRgba(row[2], row[1], row[0], row[3]);
    }
    // An old icon whose alpha is all zero draws through its mask: the toolkit's reader's case.
    bool anyAlpha = false;
    for (int y = 0; y < listedHeight && !anyAlpha; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(read.constScanLine(y));
        anyAlpha = std::any_of(row, row + width, [](QRgb p) { return qAlpha(p) != 0; });
    }
    if (!anyAlpha)
        return false;
    image = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

quint32 be32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 | quint32(quint8(b[at + 2])) << 8 |
           quint32(quint8(b[at + 3]));
}

// The two headers the program's BMP files use (Windows' 40-byte one and its later extensions,
// OS/2's 12-byte one), with a depth and a compression a BMP reader knows. bmpIsWhole has
// checked that the header is there.
QSize bmpHeaderSize(const QByteArray &bytes)
{
    const quint32 headerSize = le32(bytes, 14);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = quint8(bytes[18]) | quint8(bytes[19]) << 8;
        height = quint8(bytes[20]) | quint8(bytes[21]) << 8;
        bits = quint8(bytes[24]) | quint8(bytes[25]) << 8;
    } else if (headerSize >= 40) {
        width = qint32(le32(bytes, 18));
        height = qint32(le32(bytes, 22));
        bits = quint8(bytes[28]) | quint8(bytes[29]) << 8;
        compression = le32(bytes, 30);
    } else {
        return QSize();
    }
    height = height < 0 ? -height : height;  // a negative height: the rows run top down
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!knownDepth || compression > 3 || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return QSize();
    return QSize(int(width), int(height));
}

// The size in a PNG file's first chunk, which its format requires to be IHDR.
QSize pngHeaderSize(const QByteArray &bytes)
{
    if (bytes.size() < 24 || bytes.mid(12, 4) != "IHDR")
        return QSize();
    const quint32 width = be32(bytes, 16), height = be32(bytes, 20);
    if (width == 0 || height == 0 || width > 32767 || height > 32767)
        return QSize();
    return QSize(int(width), int(height));
}

// A PNG as the program's own are: 8-bit red, green and blue, with or without alpha, and no
// chunk but the header, the pixels and the end. Read through libpng at once, it comes out as
// the toolkit's reader gives it (ARGB32 or RGB32, nothing converted). The toolkit's reader
// would first read the description of every image plugin installed, before the window's first
// picture (its menu glyphs) could be drawn. False for any other PNG, and for one libpng cannot
// read whole or without a warning: the toolkit's reader decides on those, as before.
bool decodePlainPng(const QByteArray &bytes, QImage &image)
{
    constexpr qsizetype kHeaderChunk = 8 + 8 + 13 + 4;
    if (bytes.size() < kHeaderChunk || !bytes.startsWith(kPngSignature) || be32(bytes, 8) != 13 ||
        bytes.mid(12, 4) != "IHDR")
        return false;
    const int depth = quint8(bytes[24]), colour = quint8(bytes[25]);
    if (depth != 8 || (colour != 2 && colour != 6))
        return false;
    // Every chunk whole, the end among them (libpng would read a file cut before its end).
    bool ended = false;
    for (qsizetype at = kHeaderChunk; !ended;) {
        if (at + 12 > bytes.size())
            return false;
        const quint32 length = be32(bytes, int(at));
        const QByteArray type = bytes.mid(at + 4, 4);
        if ((type != "IDAT" && type != "IEND") || length > quint32(bytes.size() - at - 12))
            return false;
        ended = type == "IEND";
        at += 12 + qsizetype(length);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size())))
        return false;
    // Larger than the toolkit's reader allows (QImageReader::allocationLimit, 128 MB in the
    // toolkit Debian ships, unless changed): refused there, with its message.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;  // of a decoded picture
    if (limitBytes > 0 && qint64(png.width) * png.height * 4 > limitBytes) {
        png_image_free(&png);
        return false;
    }
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // The byte order of a 32-bit pixel 0xAARRGGBB in memory (an opaque picture gets 0xFF).
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage read(int(png.width), int(png.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (read.isNull() || !png_image_finish_read(&png, nullptr, read.bits(), png_int_32(read.bytesPerLine()), nullptr) ||
        png.warning_or_error != 0) {
        png_image_free(&png);
        return false;
    }
    image = read;
    return true;
}

// The picture of a picture file's bytes, the first of an icon's; the image is left as it was
// when there is none.
bool decodePicture(QByteArray &bytes, QImage &image)
{
    if (bytes.startsWith("\xFF\xD8"))
        return decodeJpeg(bytes, image);
    if (bytes.startsWith("BM") && !bmpIsWhole(bytes))
        return false;
    if (decodeAlphaIcon(bytes, image) || decodePlainPng(bytes, image))
        return true;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);  // the bytes read
    QImageReader reader(&buffer);      // from memory
    formatBySignature(bytes, reader);
    QImage read;
    if (!reader.read(&read) || read.isNull())
        return false;
    image = read;
    return true;
}

}  // namespace

namespace base {

bool ReadPictureFile(const QString &path, QImage &image)
{
    QByteArray bytes;
    return ReadPictureFile(path, image, bytes);
}

bool ReadPictureFile(const QString &path, QImage &image, QByteArray &bytes)
{
    QByteArray read;
    if (path.isEmpty() || ReadWholeFile(path, kMaxPictureFileBytes, read) != FileRead::Read ||
        !decodePicture(read, image))
        return false;
    bytes = read;
    return true;
}

QImage DecodePictureBytes(QByteArray bytes)
{
    QImage image;
    decodePicture(bytes, image);
    return image;
}

QSize PictureFileSize(const QString &path)
{
    QByteArray bytes;
    if (path.isEmpty() || ReadWholeFile(path, kMaxPictureFileBytes, bytes) != FileRead::Read)
        return QSize();
    if (bytes.startsWith("\xFF\xD8"))
        return jpegHeaderSize(bytes);
    if (bytes.startsWith("BM"))
        return bmpIsWhole(bytes) ? bmpHeaderSize(bytes) : QSize();
    if (bytes.startsWith(kPngSignature))
        return pngHeaderSize(bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);  // the bytes read
    QImageReader reader(&buffer);      // from memory
    formatBySignature(bytes, reader);
    if (!reader.canRead())
        return QSize();
    const QSize size = reader.size();
    return size.isEmpty() ? QSize() : size;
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

namespace base {

bool ReadIconFile(const QString &path, QList<QImage> &images)
{
    QByteArray bytes;
    if (path.isEmpty() || ReadWholeFile(path, kMaxPictureFileBytes, bytes) != FileRead::Read)
        return false;
    QList<QImage> read;
    if (bytes.startsWith(QByteArrayLiteral("\x00\x00\x01\x00"))) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);  // the bytes read
        QImageReader reader(&buffer);      // from memory
        formatBySignature(bytes, reader);
        // A directory may list thousands of pictures; an icon holds a few sizes.
        constexpr int kMostPictures = 64;
        for (int n = 0; n < kMostPictures; ++n) {
            QImage picture;
            if (reader.read(&picture) && !picture.isNull())
                read.append(picture);
            if (!reader.jumpToNextImage())
                break;
        }
    }
    if (QImage first; read.isEmpty() && decodePicture(bytes, first))
        read.append(first);
    if (read.isEmpty())
        return false;
    images = read;
    return true;
}

}  // namespace base
