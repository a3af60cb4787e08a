/*
 * Turns screen sizes, places and pointer moves into the frames, rectangles, labels and texts of
 * the globe views. The functions keep no state between calls. Longitude signs differ among them:
 * the presets and CompassReadout take east as positive, CalculateLabelXY and SundialMapReadout
 * west, so a longitude passed from one group to the other must be negated. Label widths come from
 * MapLabelTextWidth, and ZoneMapDragRelease pulls back what ZoneMapDragMove lets run past the
 * image's far edge.
 */
#include "worldtime/core/globe_views.h"

#include "base/text_helpers.h"
#include "worldtime/core/map_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace worldtime {

namespace {

// The oceans have no row because RegionPresetFrame answers them before it searches; home and world
// have none either, so they return false and leave the caller's frame untouched.
struct PresetRow {
    int code;
    GlobeFrame normal, large, medium;  // not full; full on W >= 1024 or H >= 768; full otherwise
};

// Centres are latitude / longitude as the globe takes them; the last figure the scale factor.
constexpr PresetRow kPresets[] = {
    {RegionEurope, {49.91, 27.1, 1.3e-6}, {53.95, 16.22, 2.3e-6}, {52.46, 14.74, 1.89e-6}},
    {RegionUSA, {39.0, -93.21, 1.6e-6}, {34.66, -92.79, 2.77e-6}, {35.34, -93.41, 2.19e-6}},
    {RegionAustralasia, {-30.67, 133.77, 1.1e-6}, {-30.87, 146.34, 2.56e-6}, {-31.67, 144.6, 1.91e-6}},
    {RegionAsia, {20.43, 102.29, 1.1e-6}, {25.64, 106.89, 1.54e-6}, {25.65, 106.44, 1.15e-6}},
    {RegionMiddleEast, {27.85, 44.74, 1.5e-6}, {27.7, 51.64, 3.2e-6}, {27.9, 51.62, 2.51e-6}},
    {RegionAfrica, {1.87, 16.15, 6e-7}, {2.78, 17.67, 1.47e-6}, {1.86, 18.63, 1.1e-6}},
    {RegionSouthAmerica, {-20.9, -59.99, 5e-7}, {-20.44, -61.35, 1.24e-6}, {-18.4, -63.82, 8.8e-7}},
    {RegionCentralEurope, {49.91, 27.1, 1.3e-6}, {49.28, 19.52, 3.11e-6}, {49.3, 20.23, 2.3e-6}},
};

// The oceans outside full screen show South America's frame.
constexpr GlobeFrame kOceanNotFull{-20.9, -59.99, 5e-7};

// The letter follows the sign before rounding: -0.001 reads 0.00 with the negative letter, while
// exact zero takes the positive one.
QString readoutPart(double value, char positive, char negative)
{
    return QStringLiteral("%1\u00B0 %2")
        .arg(std::abs(value), 0, 'f', 2)
        .arg(QLatin1Char(value < 0 ? negative : positive));
}

}  // namespace

bool RegionPresetFrame(int code, bool full, int screenWidth, int screenHeight, GlobeFrame &frame)
{
    if (code == RegionAtlanticOcean || code == RegionIndianOcean) {
        if (!full) {
            frame = kOceanNotFull;
        } else {
            // These braces leave the scale at 0, so wholeEarth must be set for the frame to be
            // usable.
            frame = code == RegionAtlanticOcean ? GlobeFrame{21.41, -39.26} : GlobeFrame{26.42, 64.02};
            frame.wholeEarth = true;
        }
        return true;
    }
    for (const PresetRow &row : kPresets) {
        if (row.code != code)
            continue;
        // Both sides must be small for the normal frame, but one large side is enough for the
        // large one: 700 x 700 takes medium, 1024 x 600 large.
        if (!full || (screenWidth < 800 && screenHeight < 600))
            frame = row.normal;
        else if (screenWidth >= 1024 || screenHeight >= 768)
            frame = row.large;
        else
            frame = row.medium;
        return true;
    }
    return false;
}

double FullScreenHomeScale(int screenWidth, int screenHeight)
{
    if (screenWidth <= 1023 && screenHeight <= 767)
        return 4.1e-7;
    if (screenWidth > 1439 || screenHeight > 899)
        return 7.3209637e-7;
    return 5.2e-7;
}

SundialFullScreen SundialFullScreenLayout(QRect screen, PanelEdge edge, int taskbarHeight, bool autoHide)
{
    SundialFullScreen l;
    const int c = (edge == PanelEdge::Bottom || edge == PanelEdge::Top) ? taskbarHeight : 0;
    // An auto-hiding panel gives its height back. With a 40 pixel bottom panel on 1920 x 1080 the
    // window is 1042 high, panelHeight 1004 and the globe 1040; with auto-hide they are 1082, 1084
    // and 1080.
    const int a = autoHide ? c : 0;
    const int top = edge == PanelEdge::Top ? c - 2 : 0;
    const int height = screen.height() + a - c + 2;
    l.window = QRect(screen.left(), screen.top() + top, screen.width(), height);
    l.panelHeight = height + a - c + 2;
    l.globe = QRect(0, 24, screen.width() - 14, screen.height() + a - c);
    if (height < 454) {
        l.fallsBackToNormal = true;
        l.window =
            QRect(screen.left() + (screen.width() - 576) / 2, screen.top() + (screen.height() - 454) / 2, 576, 454);
        l.globe = QRect(0, 24, 567, 408);
    }
    return l;
}

SundialLabel CalculateLabelXY(const QString &name, double latitude, double longitude, bool fullScreen)
{
    SundialLabel l;
    if (!fullScreen)
        l.y = latitude >= 0 ? base::RoundHalfEven((87 - latitude) * 1.40555 + 83)
                            : base::RoundHalfEven(-latitude * 1.40555 + 209.5);
    else
        l.y =
            latitude >= 0 ? base::RoundHalfEven((87 - latitude) * 2.19) : base::RoundHalfEven(-latitude * 2.2555 + 203);
    // West is positive, so x grows eastward: 180 W lands on 0, Greenwich on 283 and 180 E on 566,
    // the last column of a 567 pixel map.
    l.x = longitude >= 0 ? base::RoundHalfEven((180 - longitude) * 1.57222)
                         : base::RoundHalfEven(-longitude * 1.57222 + 283);
    l.width = 6 + MapLabelTextWidth(QStringLiteral("* ") + name);
    l.top = l.y - 2;
    // A label that would reach column 567 flips to the left of its place, its right edge then at x
    // + 9: at x 525 a width of 45 gives left 489.
    if (l.x + l.width - 3 < 567) {
        l.left = l.x - 6;
        l.caption = QStringLiteral("' ") + name;
    } else {
        l.left = l.x - l.width + 9;
        l.caption = name + QStringLiteral("'");
    }
    return l;
}

QString SundialMapReadout(int x, int y, bool sidePanelHidden)
{
    const double latitude = 87 - y * (sidePanelHidden ? 0.43534 : 0.7015);
    const double longitude = 180 - x * 0.636;
    return readoutPart(latitude, 'N', 'S') + QStringLiteral(", ") + readoutPart(longitude, 'W', 'E');
}

QString CompassReadout(double latitude, double longitude)
{
    return readoutPart(latitude, 'N', 'S') + QStringLiteral(", ") + readoutPart(longitude, 'E', 'W');
}

QString CapitaliseWords(const QString &text)
{
    QString out = text.toLower();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == QLatin1Char(' '))
            out[i] = out[i].toUpper();
    return out;
}

// 81,000,000 units are 15 degrees. 40 degrees east gives 2 and 40 west -2, so everything within 15
// degrees of Greenwich gives 0.
int PredictionHourShift(long long longitudeUnits) { return int(longitudeUnits / 81000000LL); }

int ZoneMapDragMove(int pos, int panel, int image, int shift)
{
    // The far edge is tested before the shift and may be overrun by one move: with panel 400 and
    // image 1000, -590 shifted by -50 gives -640. The near edge is tested after it, so a move that
    // would reach 0 is dropped whole.
    if (pos >= panel - image && pos + shift < 0)
        return pos + shift;
    return pos;
}

int ZoneMapDragRelease(int pos, int panel, int image, int shift)
{
    pos = std::min(pos + shift, 0);
    return std::max(pos, panel - image);
}

}  // namespace worldtime
