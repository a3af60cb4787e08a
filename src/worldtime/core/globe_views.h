// The rules of the globe views: the Sundial globe's region presets by screen size, its
// full-screen layout, the city labels placed on the Sundial map by linear formulas, the map and
// prediction readouts, and the Location page's time zone map drag-pan.
#pragma once

#include "worldtime/core/panel_edge.h"

#include <QRect>
#include <QString>

namespace worldtime {

// The Sundial globe's region presets (the stored "Chosen Map:").
enum GlobeRegionCode {
    RegionHome = 0,
    RegionEurope = 1,
    RegionUSA = 2,
    RegionAustralasia = 3,
    RegionAsia = 4,
    RegionMiddleEast = 5,
    RegionAfrica = 6,
    RegionSouthAmerica = 7,
    RegionAtlanticOcean = 8,
    RegionIndianOcean = 9,
    RegionWorld = 10,
    RegionCentralEurope = 11,
};

// How a preset frames the globe: a centre (latitude north, longitude EAST positive), then
// either a scale factor or the whole Earth (the view of altitude 0).
struct GlobeFrame {
    double latitude = 0;
    double longitude = 0;
    double scale = 0;
    bool wholeEarth = false;
};

// The frame of the presets 1..9 and 11 in the normal layout (full false) or full screen on a
// screen of width x height pixels. False for the other codes.
bool RegionPresetFrame(int code, bool full, int screenWidth, int screenHeight, GlobeFrame &frame);

// The home view's scale in full screen: 4.1e-7 for screens of at most 1023 x 767, 7.3209637e-7
// for screens wider than 1439 or taller than 899, else 5.2e-7.
double FullScreenHomeScale(int screenWidth, int screenHeight);

// The Sundial page's full-screen layout on a screen (its whole rectangle) with the desktop's
// panel: `taskbarHeight` when it lies at the bottom or the top, else 0.
struct SundialFullScreen {
    QRect window;  // the main window's frame
    int panelHeight = 0;
    QRect globe;                     // Globe41 inside its panel
    bool fallsBackToNormal = false;  // lower than 454: the normal sizes, centred
};
SundialFullScreen SundialFullScreenLayout(QRect screen, PanelEdge edge, int taskbarHeight, bool autoHide);

// A city label on the Sundial page's map (top, left, width and caption), from the place's
// latitude (north positive) and longitude (WEST positive); `fullScreen` when the side panel is
// hidden. Rounding is to the nearest pixel, halves to even.
struct SundialLabel {
    int top = 0, left = 0, width = 0;
    QString caption;
    int x = 0, y = 0;  // the place's map point before the label is placed round it
};
SundialLabel CalculateLabelXY(const QString &name, double latitude, double longitude, bool fullScreen);

// The Sundial map's cursor readout at a pixel: "87.00° N, 180.00° W".
QString SundialMapReadout(int x, int y, bool sidePanelHidden);

// The Sundial's "Cursor Position" readout of a place (longitude EAST positive), in the map
// readout's form: "17.82° N, 26.37° E".
QString CompassReadout(double latitude, double longitude);

// A layer object's title as the cursor readouts show it: lower case, then the first letter of
// the text and every letter after a blank in upper case ("NEW YORK city" -> "New York City").
QString CapitaliseWords(const QString &text);

// The prediction readout's shift in whole hours for a longitude in globe units (5,400,000 to
// the degree, east positive): whole steps of 15 degrees, truncated toward zero.
int PredictionHourShift(long long longitudeUnits);

// The time zone map's drag-pan, one axis: `pos` is the image's left (or top), `panel` and
// `image` the two sizes, `shift` the pointer's move since the press.
int ZoneMapDragMove(int pos, int panel, int image, int shift);
// On release: the shift once more (at most 0), then the image covering the panel.
int ZoneMapDragRelease(int pos, int panel, int image, int shift);

}  // namespace worldtime
