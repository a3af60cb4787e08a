// Reading picture files: whole BMP and JPEG files are read; a file cut short, which the
// decoders would show with grey or blank rows, is refused as damaged and leaves the image as
// it was.
#include "base/picture_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// The pattern written by Qt's own encoders, independent of the reader under test.
QByteArray encoded(const char *format)
{
    const QImage picture = pattern().convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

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
