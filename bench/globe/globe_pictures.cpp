// The globe's pictures, to see that a change of the drawing code leaves the map as it looked:
//   globe_pictures write DIR        every view at every size, painted offscreen, as DIR/*.png
//   globe_pictures compare OLD NEW  for each picture: the largest difference of a colour channel,
//                                   and the pixels that differ by more than 8 and by more than 48
// A few antialiased pixels along the coasts may differ; a shifted coast or night side shows as
// thousands.
#include "globe_scene.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const kViewNames[] = {"sphere", "flatworld", "flateurope"};

QString fileName(int view, int size)
{
    const globescene::Size &s = globescene::kSizes[size];
    return QStringLiteral("%1_%2x%3.png").arg(QLatin1String(kViewNames[view])).arg(s.globeWidth).arg(s.globeHeight);
}

int write(const QString &dir)
{
    QDir().mkpath(dir);
    for (int view = 0; view < 3; ++view)
        for (int size = 0; size < int(std::size(globescene::kSizes)); ++size) {
            GlobeWidget g(nullptr, QStringLiteral("Globe41"));
            globescene::setUp(g, globescene::View(view), globescene::kSizes[size], -40.0);
            QImage target(g.size(), QImage::Format_RGB32);
            g.render(&target);
            if (!target.save(dir + QLatin1Char('/') + fileName(view, size))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName(view, size)));
                return 1;
            }
        }
    return 0;
}

int compare(const QString &oldDir, const QString &newDir)
{
    for (int view = 0; view < 3; ++view)
        for (int size = 0; size < int(std::size(globescene::kSizes)); ++size) {
            const QString name = fileName(view, size);
            const QImage a = QImage(oldDir + QLatin1Char('/') + name).convertToFormat(QImage::Format_RGB32);
            const QImage b = QImage(newDir + QLatin1Char('/') + name).convertToFormat(QImage::Format_RGB32);
            if (a.isNull() || a.size() != b.size()) {
                std::printf("%-28s missing or of another size\n", qPrintable(name));
                continue;
            }
            int largest = 0;
            long over8 = 0, over48 = 0;
            for (int y = 0; y < a.height(); ++y) {
                const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x) {
                    const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                            std::abs(qBlue(p[x]) - qBlue(q[x]))});
                    largest = std::max(largest, d);
                    over8 += d > 8;
                    over48 += d > 48;
                }
            }
            std::printf("%-28s largest %3d  over 8: %7ld  over 48: %7ld  of %ld\n", qPrintable(name), largest, over8,
                        over48, long(a.width()) * a.height());
        }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    globescene::app();
    if (const QString error = globescene::layerError(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("write") && argc == 3)
        return write(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("compare") && argc == 4)
        return compare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: globe_pictures write DIR | compare OLD NEW\n");
    return 2;
}
