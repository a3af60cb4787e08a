// Where places sit on the small world maps and how wide their labels are, and the Location
// globe's zoom for each location list.
#pragma once

#include <QString>

namespace worldtime {

// Width in pixels of a map label's text: each character by its class (3 for ' : I i l, up to
// 14 for W; 4 for anything else, the blank included).
int MapLabelCharWidth(QChar c);
int MapLabelTextWidth(const QString &text);

struct MapPoint {
    int x = 0;
    int y = 0;
};
// The position of a place on the Location page's small world map; latitude north positive,
// longitude WEST positive. Rounded to the nearest pixel, halves to even.
MapPoint SmallMapPosition(double latitude, double longitude);

// The Location label beside a place on the small map: "' " + city to the right of the point,
// or, when that would pass x = 390, city + " '" ending near it.
struct MapLabelPlace {
    int left = 0, top = 0, width = 0;
    QString caption;
};
MapLabelPlace PlaceSmallMapLabel(const QString &city, double latitude, double longitude);

// The Location globe's scale factor for a list; 0 for the lists that keep the current zoom
// (CAPITALS and ALPHA SORT).
double LocationGlobeScale(int list);

}  // namespace worldtime
