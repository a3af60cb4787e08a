/*
 * Encodes images completely in memory and hands the finished bytes to writeFile, so an encoding
 * that fails leaves the target path untouched. The BMP, icon and cursor encoders share the
 * little-endian helpers and one info header, while JPEG goes through libjpeg and PNG through
 * either Qt or a hand-built chunk stream over zlib. Errors are not returned to the caller: they
 * end the process.
 */
#include "picture_files.h"

#include "base/text_file_io.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <zlib.h>

namespace assets {

void fail(const QString &what)
{
    std::fprintf(stderr, "factory assets: %s\n", qPrintable(what));
    std::exit(1);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!base::ReplaceFile(path, bytes, &error))
        fail(error);
}

namespace {

void put16(QByteArray &b, quint16 v)
{
    // The byte order is fixed here, whatever the host's own, because BMP and ICO fields are
    // little-endian.
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// BITMAPINFOHEADER; icon and cursor entries give twice the height (image plus mask).
void putInfoHeader(QByteArray &b, int width, int height, int bits, quint32 imageBytes)
{
    put32(b, 40);
    put32(b, quint32(width));
    // A positive height declares the rows bottom-up, so the callers write their pixel rows from h
    // - 1 down to 0.
    put32(b, quint32(height));
    put16(b, 1);
    put16(b, quint16(bits));
    put32(b, 0);  // BI_RGB
    put32(b, imageBytes);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
}

// A 32-bit icon image followed by its 1-bit AND mask, rows bottom-up.
QByteArray iconImageData(const QImage &source)
{
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // Mask rows are padded to whole 32-bit words: a width of 48 takes 2 words, 8 bytes.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray b;
    putInfoHeader(b, w, h * 2, 32, quint32(w * h * 4 + maskStride * h));
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const char px[4] = {char(qBlue(p)), char(qGreen(p)), char(qRed(p)), char(qAlpha(p))};
            b.append(px, 4);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        // A set mask bit means transparent, leftmost pixel in the highest bit: x = 10 sets 0x20 in
        // byte 1. Alpha has to be cut to one bit here, at half opacity.
        QByteArray row(maskStride, '\0');
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        b.append(row);
    }
    return b;
}

QByteArray iconFile(const QList<QImage> &images, int type, QPoint hotSpot)
{
    QByteArray b;
    put16(b, 0);
    put16(b, quint16(type));  // 1 icon, 2 cursor
    put16(b, quint16(images.size()));
    QList<QByteArray> data;
    for (const QImage &img : images)
        data.append(iconImageData(img));
    // Image data begins after the 6-byte header and one 16-byte entry per image, so three images
    // put the first at 54. Each entry then moves the offset on by its own data size.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const QImage &img = images[i];
        // The size fields are single bytes, and 0 stands for 256.
        b.append(char(img.width() >= 256 ? 0 : img.width()));
        b.append(char(img.height() >= 256 ? 0 : img.height()));
        b.append(char(0));  // no palette
        b.append(char(0));
        if (type == 2) {
            // A cursor entry keeps its hot spot in the two fields an icon uses for planes and bit
            // depth.
            put16(b, quint16(hotSpot.x()));
            put16(b, quint16(hotSpot.y()));
        } else {
            put16(b, 1);   // planes
            put16(b, 32);  // bits per pixel
        }
        put32(b, quint32(data[i].size()));
        put32(b, offset);
        offset += quint32(data[i].size());
    }
    // The data must follow in the order of the entries, or the offsets written above point at the
    // wrong images.
    for (const QByteArray &d : data)
        b.append(d);
    return b;
}

}  // namespace

void writeBmp24(const QImage &source, const QString &path)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // BMP rows are padded to a multiple of four bytes: 103 pixels need 309 bytes and take 312. The
    // zero-filled row below supplies the padding.
    const int stride = ((w * 3 + 3) / 4) * 4;
    QByteArray b;
    b.append("BM", 2);
    put32(b, quint32(14 + 40 + stride * h));
    put32(b, 0);
    put32(b, 14 + 40);
    putInfoHeader(b, w, h, 24, quint32(stride * h));
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        b.append(row);
    }
    writeFile(path, b);
}

void writeJpeg(const QImage &source, const QString &path, int quality)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard handler prints a message and exits on a fatal error, so no libjpeg call below
    // needs its result checked.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // Starting from null and zero makes libjpeg allocate and grow the buffer itself; it stays ours
    // to free.
    unsigned char *mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality then replaces the
    // default tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are passed one at a time because QImage pads its scan lines; libjpeg only reads
        // them, which makes the const_cast harmless.
        JSAMPROW row = const_cast<JSAMPROW>(img.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Finishing the compression flushes the last bytes and sets mem and memSize, so the copy has
    // to come after it and before the free.
    const QByteArray bytes(reinterpret_cast<const char *>(mem), qsizetype(memSize));
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    writeFile(path, bytes);
}

void writePng(const QImage &image, const QString &path)
{
    QByteArray bytes;
    // Encoding into memory first separates a picture that cannot be encoded from a file that
    // cannot be written.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        fail(QStringLiteral("cannot encode %1").arg(path));
    writeFile(path, bytes);
}

QByteArray plainPngBytes(const QImage &source, int deflateLevel)
{
    const QImage img = source.convertToFormat(QImage::Format_RGBA8888);
    const int w = img.width(), h = img.height();
    // Every row starts with filter type 0 (none); the rows then follow as the image holds them.
    QByteArray raw;
    // One filter byte plus four bytes per pixel for each row.
    raw.reserve(qsizetype(h) * (1 + 4 * qsizetype(w)));
    for (int y = 0; y < h; ++y) {
        raw.append('\0');
        raw.append(reinterpret_cast<const char *>(img.constScanLine(y)), 4 * qsizetype(w));
    }
    // Goes in as the buffer's capacity, the worst case for this input, and comes back from
    // compress2 as the length really used.
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(packedSize), '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()), deflateLevel) != Z_OK)
        fail(QStringLiteral("zlib cannot pack a %1 x %2 picture").arg(w).arg(h));
    packed.truncate(qsizetype(packedSize));

    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    // Appends length, type, data and CRC, the numbers big-endian as PNG requires. The length
    // counts the data alone, so IEND has length 0.
    auto chunk = [&b](const char type[4], const QByteArray &data) {
        char n[4];
        qToBigEndian(quint32(data.size()), n);
        b.append(n, 4);
        const qsizetype typeAt = b.size();
        b.append(type, 4);
        b.append(data);
        // The CRC covers type and data but not the length. The pointer is taken only after the
        // appends, since they may move the buffer.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(b.constData() + typeAt), uInt(4 + data.size()));
        qToBigEndian(quint32(crc), n);
        b.append(n, 4);
    };
    QByteArray header(13, '\0');
    qToBigEndian(quint32(w), header.data());
    qToBigEndian(quint32(h), header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // colour type: RGBA
    // [10..12]: deflate, adaptive filtering (each row names its own), no interlace: all zero.
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", QByteArray());
    return b;
}

void writePlainPng(const QImage &image, const QString &path)
{
    // Level 0 still yields a valid zlib stream, made of stored blocks, so ordinary PNG readers
    // accept it.
    writeFile(path, plainPngBytes(image, Z_NO_COMPRESSION));
}

void writeIco(const QList<QImage> &sizes, const QString &path) { writeFile(path, iconFile(sizes, 1, {})); }

void writeCur(const QImage &image, QPoint hotSpot, const QString &path)
{
    writeFile(path, iconFile({image}, 2, hotSpot));
}

}  // namespace assets
