#include "app/core/help_rules.h"

#include "base/text_file_io.h"

#include <QDir>

#include <algorithm>

namespace app {

QString PageHelpTopic(int page)
{
    // In page order: Calendar, Moon Phases, Events, Astronomy, On This Day, Location,
    // Sundial, Clocks, Convert, Reports, Event Editor, Contacts, Mini-View, RSS, Planets,
    // Options, Nature Pack, Help, About.
    static const std::array<const char *, 19> topics{
        "HDK3B9ACA1D", "HDK3B9ACA1E", "HDK3B9ACA1F", "HDK3B9ACA20", "HDK3B9ACA21", "HDK3B9ACA22", "HDK3B9ACA23",
        "HDK3B9ACA24", "HDK3B9ACA25", "HDK3B9ACA26", "HDK3B9ACA27", "HDK3B9ACA2B", "HDK3B9ACA28", "",
        "HDK3B9ACA28", "HDK3B9ACA29", "HDK3B9ACA2C", "HDK3B9ACA2A", "HDK3B9ACA2D"};
    if (page < 0 || page >= int(topics.size()))
        return QString();
    return QLatin1String(topics[size_t(page)]);
}

QStringList ParseTips(const QByteArray &bytes)
{
    QStringList tips = base::DecodeTextLines(bytes);
    if (tips.size() > kMaxTips)
        tips.erase(tips.begin() + kMaxTips, tips.end());
    for (QString &tip : tips)
        if (tip.size() > kMaxTipLength)
            tip.truncate(kMaxTipLength);
    if (tips.isEmpty())
        tips << QString();
    return tips;
}

QString TipsProblem(const QString &path, const QByteArray &bytes)
{
    const QStringList lines = base::DecodeTextLines(bytes);
    if (const int line = base::FirstNonTextLine(lines))
        return base::NotTextProblem(path, line);
    if (base::HoldsOnlyBlanks(lines))
        return QDir::toNativeSeparators(path) + QStringLiteral(" is empty: it holds no tips");
    return QString();
}

QString TipAt(const QStringList &tips, int k)
{
    if (tips.isEmpty())
        return QString();
    return tips.at(std::clamp(k, 1, int(tips.size())) - 1);
}

QImage FadeStep(const QImage &picture, int width, int height, int step)
{
    QImage out;
    FadeStepInto(picture, width, height, step, out);
    return out;
}

void FadeStepInto(const QImage &picture, int width, int height, int step, QImage &out)
{
    const QSize size(std::max(width, 0), std::max(height, 0));
    if (out.size() != size || out.format() != QImage::Format_RGB888)
        out = QImage(size, QImage::Format_RGB888);
    out.fill(Qt::black);
    const int s = std::clamp(step, 0, kFadeSteps - 1);
    // A picture of 32 bits a pixel without alpha (as pictures are decoded) is read as it is, its
    // red, green and blue bytes those of its 24-bit form; any other is converted first.
    const bool wide = picture.format() == QImage::Format_RGB32;
    const QImage source =
        wide || picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    const int rows = std::min(out.height(), source.height());
    const int columns = std::min(out.width(), source.width());
    for (int y = 0; y < rows; ++y) {
        uchar *to = out.scanLine(y);
        if (wide) {
            const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (int x = 0; x < columns; ++x) {
                to[3 * x] = uchar((qRed(from[x]) * s) >> 6);
                to[3 * x + 1] = uchar((qGreen(from[x]) * s) >> 6);
                to[3 * x + 2] = uchar((qBlue(from[x]) * s) >> 6);
            }
        } else {
            const uchar *from = source.constScanLine(y);
            for (int i = 0; i < 3 * columns; ++i)
                to[i] = uchar((from[i] * s) >> 6);
        }
    }
}

}  // namespace app
