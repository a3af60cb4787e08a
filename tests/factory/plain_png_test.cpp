// The plain PNG writer of the factory generator: the picture read back is the picture drawn,
// and the file holds what makes it cheap to read (no row filters, stored deflate blocks), as
// zlib itself, not the toolkit's reader, sees the file.
#include <gtest/gtest.h>

#include "factory_assets/picture_files.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

namespace {

struct Chunk {
    QByteArray type, data;
    bool crcOk = false;
};

// Splits a PNG file into its chunks after the signature; an empty list for a file cut short.
QList<Chunk> chunks(const QByteArray &file)
{
    QList<Chunk> out;
    qsizetype at = 8;
    while (at + 12 <= file.size()) {
        const quint32 len = qFromBigEndian<quint32>(file.constData() + at);
        if (at + 12 + qsizetype(len) > file.size())
            return {};
        Chunk c;
        c.type = file.mid(at + 4, 4);
        c.data = file.mid(at + 8, len);
        const quint32 crc = qFromBigEndian<quint32>(file.constData() + at + 8 + len);
        c.crcOk = crc == crc32(0, reinterpret_cast<const Bytef *>(file.constData() + at + 4), uInt(4 + len));
        out << c;
        at += 12 + len;
    }
    return out;
}

QImage strip(int cells)
{
    // Drawn as the generator draws its glyphs: premultiplied, transparent around the drawing,
    // with soft (half-transparent) edges.
    QImage img(16 * cells, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < cells; ++k) {
        p.setBrush(QColor::fromHsv(k * 40 % 360, 200, 220, k % 2 ? 255 : 140));
        p.setPen(QColor(20, 20, 90));
        p.drawEllipse(QRectF(16 * k + 1.5, 2.5, 12.3, 11.1));
    }
    return img;
}

QImage opaque(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x + y) * 13 % 256));
    return img;
}

struct Case {
    const char *name;
    QImage image;
};

TEST(PlainPng, ReadsBackAsThePictureDrawnWithoutFiltersAndInStoredBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Case cases[] = {
        {"one pixel", opaque(1, 1)},
        {"odd width opaque", opaque(37, 5)},
        {"glyph strip", strip(9)},
        // Wider than one stored deflate block holds (65,535 bytes).
        {"long strip", strip(300)},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name) + QStringLiteral(".png"));
        assets::writePlainPng(c.image, path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray file = f.readAll();

        const QImage back = QImage::fromData(file, "PNG");
        ASSERT_FALSE(back.isNull()) << c.name;
        EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), c.image.convertToFormat(QImage::Format_ARGB32))
            << c.name;

        ASSERT_TRUE(file.startsWith("\x89PNG\r\n\x1a\n")) << c.name;
        const QList<Chunk> parts = chunks(file);
        ASSERT_EQ(parts.size(), 3) << c.name;
        EXPECT_EQ(parts[0].type, "IHDR");
        EXPECT_EQ(parts[1].type, "IDAT");
        EXPECT_EQ(parts[2].type, "IEND");
        for (const Chunk &part : parts)
            EXPECT_TRUE(part.crcOk) << c.name << " " << part.type.constData();
        const QByteArray &ihdr = parts[0].data;
        ASSERT_EQ(ihdr.size(), 13);
        const int w = int(qFromBigEndian<quint32>(ihdr.constData())),
                  h = int(qFromBigEndian<quint32>(ihdr.constData() + 4));
        EXPECT_EQ(w, c.image.width()) << c.name;
        EXPECT_EQ(h, c.image.height()) << c.name;
        EXPECT_EQ(ihdr[8], 8) << c.name;   // bits per sample
        EXPECT_EQ(ihdr[9], 6) << c.name;   // RGBA
        EXPECT_EQ(ihdr[12], 0) << c.name;  // not interlaced

        const QByteArray &idat = parts[1].data;
        ASSERT_GE(idat.size(), 3);
        // The first deflate block after the two-byte zlib header: BTYPE 00 is a stored block.
        EXPECT_EQ((quint8(idat[2]) >> 1) & 3, 0) << c.name;
        const qsizetype rowBytes = 1 + 4 * qsizetype(w);
        QByteArray raw(rowBytes * h, '\x7f');
        uLongf rawSize = uLongf(raw.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(raw.data()), &rawSize,
                             reinterpret_cast<const Bytef *>(idat.constData()), uLong(idat.size())),
                  Z_OK)
            << c.name;
        ASSERT_EQ(qsizetype(rawSize), raw.size()) << c.name;
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(raw[y * rowBytes], 0) << c.name << ": row " << y << " is filtered";
    }
}

TEST(PlainPng, TheSamePictureGivesTheSameBytes)
{
    EXPECT_EQ(assets::plainPngBytes(strip(5), 0), assets::plainPngBytes(strip(5), 0));
}

}  // namespace
