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

// A picture written by Qt's own encoders, independent of the reader under test.
QByteArray encoded(const char *format)
{
    QImage picture(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 4, y * 5, (x + y) * 2));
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

}  // namespace

TEST(PictureFile, WholePicturesAreReadAndCutShortOnesRefused)
{
    static int argc = 1;
    static char arg0[] = "picture_file_test";
    static char *argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);  // finds Qt's JPEG encoder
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
