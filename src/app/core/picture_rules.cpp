/*
 * Picks the seasonal picture for a month, shifts a picture's brightness and judges picture files
 * by name. The functions share no state. A pack number passes through knownPack before it enters a
 * folder name or a caption, so the two agree. No file is opened here: paths go out as text and
 * pictures come in decoded.
 */
#include "app/core/picture_rules.h"

#include <QFileInfo>

#include <algorithm>

namespace app {

namespace {

const char *const kEnglishMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};

int knownPack(int naturePack) { return naturePack >= 1 && naturePack <= 3 ? naturePack : 1; }

}  // namespace

QString NaturePackFolder(int naturePack)
{
    return QStringLiteral("Seasons_Nature_%1").arg(knownPack(naturePack), 2, 10, QLatin1Char('0'));
}

QString NaturePackCaption(int naturePack) { return QStringLiteral("Nature %1").arg(knownPack(naturePack)); }

QString SeasonalPicturePath(int naturePack, double homeLatitude, int month)
{
    int m = month >= 1 && month <= 12 ? month : 1;
    // Zero latitude counts as north. The sum moves the month on by six within 1..12: 3 gives 9,
    // and 12 gives 17 % 12 + 1 = 6.
    if (homeLatitude < 0)
        m = (m + 5) % 12 + 1;
    return NaturePackFolder(naturePack) + QLatin1Char('\\') + QLatin1String(kEnglishMonths[m - 1]) +
           QStringLiteral(".JPG");
}

QImage BrightenedCopy(const QImage &source, int d)
{
    const QImage src =
        source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    const int shift = std::clamp(d, kMinBrightness, kMaxBrightness);
    // One table for all 256 byte values: every row is then one pass of lookups.
    uchar table[256];
    // Clamping before the cast keeps 250 + 20 at 255; a bare cast would wrap it to 14.
    for (int v = 0; v < 256; ++v)
        table[v] = uchar(std::clamp(v + shift, 0, 255));
    QImage out(src.size(), QImage::Format_RGB888);
    // QImage pads its rows to four bytes, so rows are addressed by scan line: 5 pixels use 15 of
    // 16 bytes.
    const int rowBytes = src.width() * 3;
    for (int y = 0; y < src.height(); ++y) {
        const uchar *in = src.constScanLine(y);
        uchar *o = out.scanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            o[i] = table[in[i]];
    }
    return out;
}

bool IsAcceptedPictureFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0;
}

QString NotAPictureText(const QString &path)
{
    return QStringLiteral("Not a recognized file type: %1\r\rVelmiro takes JPEG pictures whose names end in .jpg (in "
                          "any letter case). Please choose a .jpg file.")
        .arg(QFileInfo(path).fileName());
}

}  // namespace app
