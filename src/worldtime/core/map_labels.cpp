/*
 * Places city labels on the small map and estimates their width from a fixed table of character
 * widths, so the result does not depend on the font in use. PlaceSmallMapLabel takes the point
 * from SmallMapPosition and sets the caption to its right or left.
 */
#include "worldtime/core/map_labels.h"

#include "base/text_helpers.h"

#include <cmath>
#include <cstring>

namespace worldtime {

int MapLabelCharWidth(QChar c)
{
    static const struct {
        const char *chars;
        int width;
    } kClasses[] = {{"':Iil", 3},      {"()*fjt", 5}, {"Jkqr", 6}, {"+0123456789EFHKLPTXYZabcdeghnopsuvxyz", 7},
                    {"ABCDGNRSUV", 8}, {"OQmw", 9},   {"M", 10},   {"W", 14}};
    // Beyond ASCII the cast to char could match a wrong letter, so such characters take the
    // default 4. NUL is excluded because strchr would find it at the end of each string.
    if (c.unicode() < 128)
        for (const auto &k : kClasses)
            if (std::strchr(k.chars, char(c.unicode())) && c.unicode() != 0)
                return k.width;
    return 4;
}

int MapLabelTextWidth(const QString &text)
{
    int w = 0;
    for (const QChar c : text)
        w += MapLabelCharWidth(c);
    return w;
}

MapPoint SmallMapPosition(double latitude, double longitude)
{
    MapPoint p;
    p.y = latitude >= 0 ? base::RoundHalfEven((87 - latitude) * 1.5444 + 125)
                        : base::RoundHalfEven(-latitude * 1.5444 + 264);
    // West is positive: 180 W gives 0 and 180 E 387.
    p.x =
        longitude >= 0 ? base::RoundHalfEven((180 - longitude) * 1.068) : base::RoundHalfEven(-longitude * 1.068 + 195);
    return p;
}

MapLabelPlace PlaceSmallMapLabel(const QString &city, double latitude, double longitude)
{
    const MapPoint at = SmallMapPosition(latitude, longitude);
    MapLabelPlace l;
    l.caption = QStringLiteral("' ") + city;
    l.width = 6 + MapLabelTextWidth(l.caption);
    l.top = at.y + 1;
    l.left = at.x - 2;
    // Flipping keeps the width valid, as both captions hold the same characters. "Suva", 42 wide
    // at x 386, would pass 390, so left becomes 352.
    if (l.width + at.x > 390) {
        l.left -= l.width - 10;
        l.caption = city + QStringLiteral(" '");
    }
    return l;
}

double LocationGlobeScale(int list)
{
    switch (list) {
    case 0:
    case 1:
    case 9:
    case 10: return 4.2438e-06;
    case 2: return 1.73286e-06;
    case 3: return 7.7889e-07;
    case 4: return 7.1199e-07;
    case 5:
    case 7: return 1.11248e-06;
    case 6: return 1.3906e-06;
    case 8: return 1.38626e-06;
    // Callers must handle 0, which is no usable scale.
    default: return 0;
    }
}

}  // namespace worldtime
