// Reading picture files: whole BMP and JPEG files are read; a file cut short, which the
// decoders would show with grey or blank rows, is refused as damaged and leaves the image as
// it was.
#include "base/picture_file.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include <utility>

namespace {

// A picture of 64 x 48 pixels, each of its own colour.
QImage pattern()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 4, y * 5, (x + y) * 2));
    return picture;
}

// The picture as Qt's own encoder for the format writes it, independent of the reader under
// test.
QByteArray saved(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The pattern so written.
QByteArray encoded(const char *format) { return saved(pattern().convertToFormat(QImage::Format_RGB888), format); }

QString written(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// One application object for the whole test program: it finds Qt's JPEG encoder and ICO plugin.
void ensureApp()
{
    static int argc = 1;
    static char arg0[] = "picture_file_test";
    static char *argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
}

}  // namespace

TEST(PictureFile, WholePicturesAreReadAndCutShortOnesRefused)
{
    ensureApp();
    QTemporaryDir dir;
    for (const char *format : {"BMP", "JPEG"}) {
        const QByteArray whole = encoded(format);
        ASSERT_GT(whole.size(), 200) << format;
        QImage image;
        EXPECT_TRUE(base::ReadPictureFile(written(dir, "whole", whole), image)) << format;
        EXPECT_EQ(image.size(), QSize(64, 48)) << format;

        const QImage before = image;
        for (const qsizetype keep : {whole.size() / 2, whole.size() - 40, qsizetype(60)}) {
            EXPECT_FALSE(base::ReadPictureFile(written(dir, "cut", whole.left(keep)), image))
                << format << " cut to " << keep;
            EXPECT_EQ(image, before) << format;
        }
    }
    QImage image;
    EXPECT_FALSE(base::ReadPictureFile(dir.filePath("missing.bmp"), image));
    EXPECT_FALSE(base::ReadPictureFile(written(dir, "empty", QByteArray()), image));
}

// The lossless formats the program ships (PNG image lists, BMP bitmaps, ICO icons) come back
// pixel for pixel, whatever the file's name says.
TEST(PictureFile, LosslessPicturesAreReadByTheirContent)
{
    ensureApp();
    QTemporaryDir dir;
    for (const char *format : {"PNG", "BMP", "ICO"}) {
        QImage image;
        // Named as another format: the bytes decide.
        ASSERT_TRUE(base::ReadPictureFile(written(dir, "picture.jpg", encoded(format)), image)) << format;
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), pattern()) << format;
    }
}

// The size from the header: none for what a full read refuses, short of a JPEG's compressed
// data.
TEST(PictureFile, TheHeaderGivesNoSizeForWhatNoReadCouldShow)
{
    ensureApp();
    QTemporaryDir dir;
    for (const char *format : {"PNG", "BMP", "JPEG", "ICO"}) {
        const QByteArray whole = encoded(format);
        EXPECT_EQ(base::PictureFileSize(written(dir, "whole", whole)), QSize(64, 48)) << format;
        // Cut inside the header: no size can be known, the picture cannot be read.
        EXPECT_TRUE(base::PictureFileSize(written(dir, "cut", whole.left(12))).isEmpty()) << format;
    }
    // A BMP's header announces its length: any cut is seen.
    const QByteArray bmp = encoded("BMP");
    EXPECT_TRUE(base::PictureFileSize(written(dir, "cut.bmp", bmp.left(bmp.size() - 40))).isEmpty());
    // A JPEG cut inside its compressed data passes the header and fails the read.
    const QByteArray jpeg = encoded("JPEG");
    const QString cutJpeg = written(dir, "cut.jpg", jpeg.left(jpeg.size() - 40));
    EXPECT_EQ(base::PictureFileSize(cutJpeg), QSize(64, 48));
    QImage image;
    EXPECT_FALSE(base::ReadPictureFile(cutJpeg, image));

    EXPECT_TRUE(base::PictureFileSize(written(dir, "text", "this is not a picture any more")).isEmpty());
    EXPECT_TRUE(base::PictureFileSize(written(dir, "empty", QByteArray())).isEmpty());
    EXPECT_TRUE(base::PictureFileSize(dir.filePath("missing.png")).isEmpty());
    EXPECT_TRUE(base::PictureFileSize(QString()).isEmpty());
}

namespace {

// An icon (type 1) or cursor (type 2) file holding the pictures at `bits` per pixel (32 with
// alpha, or 24), each with its AND mask, written here by the file format's layout.
QByteArray iconFile(int type, const QList<QImage> &pictures, int bits = 32)
{
    auto put16 = [](QByteArray &to, int v) { to.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    auto put32 = [](QByteArray &to, quint32 v) {
        for (int i = 0; i < 4; ++i)
            to.append(char((v >> (8 * i)) & 0xff));
    };
    QList<QByteArray> data;
    for (const QImage &source : pictures) {
        const QImage p = source.convertToFormat(QImage::Format_ARGB32);
        const int w = p.width(), h = p.height();
        const int rowBytes = (w * bits / 8 + 3) / 4 * 4, maskRowBytes = (w + 31) / 32 * 4;
        QByteArray d;
        put32(d, 40);  // the info header; its height counts the colours and the mask
        put32(d, quint32(w));
        put32(d, quint32(2 * h));
        put16(d, 1);
        put16(d, bits);
        for (int i = 0; i < 6; ++i)
            put32(d, 0);
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row;
            for (int x = 0; x < w; ++x) {
                const QRgb c = p.pixel(x, y);
                row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                if (bits == 32)
                    row.append(char(qAlpha(c)));
            }
            d += row.leftJustified(rowBytes, '\0');
        }
        for (int y = h - 1; y >= 0; --y) {
            QByteArray mask(maskRowBytes, '\0');
            for (int x = 0; x < w; ++x)
                if (qAlpha(p.pixel(x, y)) == 0)
                    mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
            d += mask;
        }
        data << d;
    }
    QByteArray b;
    put16(b, 0);
    put16(b, type);
    put16(b, int(pictures.size()));
    quint32 offset = 6 + 16 * quint32(pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        b.append(char(pictures[i].width() >= 256 ? 0 : pictures[i].width()));
        b.append(char(pictures[i].height() >= 256 ? 0 : pictures[i].height()));
        b.append(char(0)).append(char(0));
        put16(b, type == 2 ? 3 : 1);  // the hot spot's x, or the planes
        put16(b, type == 2 ? 4 : bits);
        put32(b, quint32(data[i].size()));
        put32(b, offset);
        offset += quint32(data[i].size());
    }
    for (const QByteArray &d : data)
        b += d;
    return b;
}

// A picture whose alpha runs through clear, half and full cover.
QImage translucent(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgba(x * 255 / w, y * 255 / h, 200, (x + y) % 3 == 0 ? 0 : (x % 2 ? 128 : 255)));
    return picture;
}

// What Qt's own reader for the format makes of the bytes: the reference.
bool readByQt(const QByteArray &bytes, const char *format, QImage &image)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read(&image) && !image.isNull();
}

}  // namespace

// Icons and cursors come back as Qt's icon reader gives them: the first picture, its alpha
// premultiplied; kinds other than 32-bit ones with their own alpha are left to that reader.
TEST(PictureFile, IconsAndCursorsAreReadAsTheToolkitReadsThem)
{
    ensureApp();
    QTemporaryDir dir;
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(qRgba(10, 20, 30, 0));
    QByteArray cut = iconFile(1, {translucent(32, 32)});
    cut.chop(32 * 4 * 8 + 4 * 32);  // the mask and a quarter of the colours
    const struct {
        const char *what;
        QByteArray bytes;
        QSize size;  // of the picture read
    } cases[] = {
        {"a 16-pixel icon", iconFile(1, {translucent(16, 16)}), {16, 16}},
        {"a cursor", iconFile(2, {translucent(32, 32)}), {32, 32}},
        {"the first of two", iconFile(1, {translucent(16, 16), translucent(32, 32)}), {16, 16}},
        {"a 256-pixel icon", iconFile(1, {translucent(256, 256)}), {256, 256}},
        {"an icon without alpha", iconFile(1, {translucent(16, 16)}, 24), {16, 16}},
        {"an icon whose alpha is all clear", iconFile(1, {clear}), {16, 16}},
        {"a cut icon", cut, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QImage expected;
        const bool qtReads = readByQt(c.bytes, c.bytes.at(2) == 2 ? "cur" : "ico", expected);
        QImage image;
        ASSERT_EQ(base::ReadPictureFile(written(dir, "icon.ico", c.bytes), image), qtReads);
        if (!qtReads)
            continue;
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), expected.format());
        EXPECT_EQ(image, expected);
    }
    // By the rule: each pixel's colour scaled by its alpha.
    QImage image;
    ASSERT_TRUE(base::ReadPictureFile(written(dir, "rule.ico", iconFile(1, {translucent(16, 16)})), image));
    const QImage source = translucent(16, 16);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(5, 7)}) {
        const QRgb s = source.pixel(p), r = image.pixel(p);  // pixel() gives it unpremultiplied
        EXPECT_EQ(qAlpha(r), qAlpha(s));
        if (qAlpha(s) == 255) {
            EXPECT_EQ(r, s);
        }
    }
}

// Without any image plugin, 32-bit icons and cursors are still read: the window icon a start
// reads costs no plugin.
TEST(PictureFile, A32BitIconNeedsNoImagePlugin)
{
    ensureApp();
    QTemporaryDir dir;
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    for (const auto &[type, size] : {std::pair{1, 16}, std::pair{2, 32}, std::pair{1, 256}}) {
        QImage image;
        EXPECT_TRUE(base::ReadPictureFile(written(dir, "icon", iconFile(type, {translucent(size, size)})), image))
            << type << " " << size;
        EXPECT_EQ(image.size(), QSize(size, size));
    }
    QCoreApplication::setLibraryPaths(paths);
}

namespace {

QByteArray be32Bytes(quint32 v)
{
    QByteArray b;
    for (int shift = 24; shift >= 0; shift -= 8)
        b.append(char((v >> shift) & 0xff));
    return b;
}

// One PNG chunk, its check sum computed by zlib.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray body = type + data;
    return be32Bytes(quint32(data.size())) + body +
           be32Bytes(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
}

struct PngChunk {
    QByteArray type, data;
};

// The chunks of a PNG file, check sums left out.
QList<PngChunk> pngChunks(const QByteArray &png)
{
    QList<PngChunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = quint32(quint8(png[at])) << 24 | quint32(quint8(png[at + 1])) << 16 |
                               quint32(quint8(png[at + 2])) << 8 | quint32(quint8(png[at + 3]));
        chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, qsizetype(length))});
        at += 12 + qsizetype(length);
    }
    return chunks;
}

// The picture as Qt's encoder writes it without its ancillary chunks (its resolution), the
// pixels cut into `pieces` chunks, and `extra` chunks before them.
QByteArray plainPng(const QImage &picture, const QList<PngChunk> &extra = {}, int pieces = 1)
{
    const QByteArray written = saved(picture, "PNG");
    QByteArray pixels, out = written.left(8);
    for (const PngChunk &c : pngChunks(written))
        if (c.type == "IDAT")
            pixels += c.data;
        else if (c.type != "IEND" && QChar::isUpper(char32_t(c.type.at(0))))
            out += pngChunk(c.type, c.data);  // the header, a palette
    for (const PngChunk &c : extra)
        out += pngChunk(c.type, c.data);
    const qsizetype piece = (pixels.size() + pieces - 1) / pieces;
    for (qsizetype at = 0; at < pixels.size(); at += piece)
        out += pngChunk("IDAT", pixels.mid(at, piece));
    return out + pngChunk("IEND", {});
}

}  // namespace

// PNG files come back exactly as Qt's reader gives them, pixels, format, resolution and colour
// space, whichever reader takes them: the program's own kind (8-bit colour, with or without
// alpha, nothing but the pixels) and every other kind, whole or damaged.
TEST(PictureFile, PngFilesAreReadAsTheToolkitReadsThem)
{
    ensureApp();
    QTemporaryDir dir;
    const QImage rgba = translucent(37, 11);
    const QImage rgb = pattern();
    QImage grey = pattern().convertToFormat(QImage::Format_Grayscale8);
    QImage palette = pattern().convertToFormat(QImage::Format_Indexed8);
    QImage deep = translucent(9, 7).convertToFormat(QImage::Format_RGBA64);
    const QByteArray asQtWrites = saved(rgba, "PNG");  // with its resolution chunk
    const QByteArray plain = plainPng(rgba);
    QByteArray badSum = plain;
    badSum[plain.indexOf("IDAT") + 10] = char(badSum[plain.indexOf("IDAT") + 10] ^ 0x55);
    // A header announcing a picture far larger than its pixels, and than Qt reads at all.
    QByteArray huge = be32Bytes(20000) + be32Bytes(20000) + QByteArray("\x08\x06\x00\x00\x00", 5);
    const QByteArray tooLarge =
        plain.left(8) + pngChunk("IHDR", huge) + pngChunk("IDAT", QByteArray(40, '\0')) + pngChunk("IEND", {});
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"8-bit colour with alpha, plain", plain},
        {"8-bit colour, plain", plainPng(rgb)},
        {"pixels in several chunks", plainPng(rgba, {}, 3)},
        {"as Qt writes it, with a resolution", asQtWrites},
        {"colour with a transparent colour", plainPng(rgb, {{"tRNS", QByteArray("\0\x04\0\x05\0\x02", 6)}})},
        {"a gamma of 1.0", plainPng(rgba, {{"gAMA", be32Bytes(100000)}})},
        {"sRGB", plainPng(rgba, {{"sRGB", QByteArray(1, '\0')}})},
        {"grey", plainPng(grey)},
        {"a palette", plainPng(palette)},
        {"16-bit", plainPng(deep)},
        {"cut inside the pixels", plain.left(plain.size() - 30)},
        {"without its end", plain.left(plain.size() - 12)},
        {"a bad check sum in the pixels", badSum},
        {"larger than Qt reads", tooLarge},
    };
    const QImage before = pattern();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QImage expected;
        const bool qtReads = readByQt(c.bytes, "png", expected);
        QImage image = before;
        ASSERT_EQ(base::ReadPictureFile(written(dir, "picture.png", c.bytes), image), qtReads);
        if (!qtReads) {
            EXPECT_EQ(image, before);
            continue;
        }
        EXPECT_EQ(image.format(), expected.format());
        EXPECT_EQ(image, expected);
        EXPECT_EQ(image.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(image.colorSpace(), expected.colorSpace());
    }
    // The program's own kind by the rule: each pixel as written, alpha not applied.
    QImage image;
    ASSERT_TRUE(base::ReadPictureFile(written(dir, "rule.png", plain), image));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(36, 10)})
        EXPECT_EQ(image.pixel(p), rgba.pixel(p));
}

// A JPEG whose header announces more pixels than a picture is decoded to is refused, and the
// picture given is left as it was: here the header of a small picture's bytes says 16,385 x
// 16,384 (just over the bound) and 55,558 x 46,592 (7.7 GB, as a fuzzed file had it).
TEST(PictureFile, AJpegOfMorePixelsThanAnyCameraIsRefused)
{
    ensureApp();
    QTemporaryDir dir;
    const QImage before = pattern();
    for (const QSize size : {QSize(16385, 16384), QSize(55558, 46592)}) {
        SCOPED_TRACE(size.width());
        ASSERT_GT(qint64(size.width()) * size.height(), base::kMaxJpegPixels);
        QByteArray bytes = saved(pattern(), "JPEG");
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        ASSERT_GT(frame, 0);
        // The frame header's height and width, two bytes each.
        bytes.replace(frame + 5, 4, be32Bytes(quint32(size.height()) << 16 | quint32(size.width())));
        const QString path = written(dir, "huge.jpg", bytes);
        ASSERT_EQ(base::PictureFileSize(path), size);
        QImage image = before;
        EXPECT_FALSE(base::ReadPictureFile(path, image));
        EXPECT_EQ(image, before);
    }
}
