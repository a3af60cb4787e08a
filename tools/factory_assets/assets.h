// The parts of the factory program folder that the generator makes, one function per group of
// files. Each writes under `root`, the factory folder, with the file names the program opens.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
namespace print {
class TVarnMetaFileCanvas;
struct ReportOrigin;
}  // namespace print
#include <cmath>
#include <cstdint>

namespace assets {

void makeMoonPictures(const QString &root);
void makeScenery(const QString &root);
void makeCategoryPictures(const QString &root);
void makeReportPictures(const QString &root);
// The samples of the reports the program draws: each report's own page, made small.
void makeDrawnReportSamples(const QString &root);
// The samples of the month reports (gazettes, one-month pages with events, astronomy pages).
void makeMonthReportSamples(const QString &root);
void makeWorldZoneMap(const QString &root, const QString &outlinesFile);
void makeIconsAndCursors(const QString &root);
// The program icon for the desktop's menus, outside the factory folder (installed to share/icons).
void makeDesktopIcons(const QString &dir);
void makeSounds(const QString &root);
void makeQuotations(const QString &root, const QString &quotesSource);

// A report's page drawn by its own code at a report resolution, made the size of the Reports
// page's preview box.
QImage drawnReportSample(const std::function<void(print::TVarnMetaFileCanvas &, const print::ReportOrigin &)> &draw,
                         int fontDpi);

// A small picture drawn at `scale` times its size and reduced; pixels left uncovered become
// pure red, the colour the event lists draw as transparent.
QImage keyedPicture(const std::function<void(QPainter &)> &draw, QSize size, int scale);

// The Events, Moon Phases and Astronomy pages show their 569 x 408 picture stretched over the
// page's 568 x 374: where a rectangle of such a page lies in the picture.
QRectF onStretchedPicture(const QRectF &onPage);
// Whether a point lies in one of the areas, or within `margin` pixels of one.
bool inAny(const std::vector<QRectF> &areas, QPointF point, double margin);

// A faint, diffuse band of light (the Milky Way) along the line from `from` to `to`: added to
// the picture, strongest (by `light`) on the line and fading over `width` pixels to each side,
// mottled by noise. Gently graded: text may stand on it.
void addGlowBand(QImage &img, QPointF from, QPointF to, double width, QColor light, std::uint32_t seed);

// A small fixed-seed generator (xorshift): the same seed gives the same picture on every run
// and every machine, unlike std:: distributions whose results differ between libraries.
class Random {
public:
    explicit Random(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t s;
};

// Smooth value noise in [0, 1]: lattice values from a hash, blended with a smoothstep.
double valueNoise(double x, double y, std::uint32_t seed);
// Sum of `octaves` layers of value noise, each twice as fine and half as strong.
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);

}  // namespace assets
