// The globe's map layers (Data\TGWorld_Green.lyr and its eight neighbours): our own text
// format, and reading it.
//
// A layer file is UTF-8 text with CR LF line ends (LF alone is read too; a line that is not
// UTF-8 is read as Windows-1252). Line 1 names the format and its version:
//
//     Velmiro globe layer 1
//
// Then six header lines, in this order, each a key, a colon, a blank and its value:
//
//     Kind: polygons | polylines | points
//     Pen: <colour> <width>          outline of shapes and of point symbols; width in pixels
//     Brush: <colour> | none         fill of polygons and point symbols
//     Point size: <pixels>           diameter of a point's symbol (0 for shapes)
//     Font: <colour> <size> <name>   labels of points; size in points, the name runs to the
//                                    end of the line ("Arial" is mapped to a shipped font)
//     Objects: <count>
//
// A colour is a Windows colour value 0x00BBGGRR written "0x" and hexadecimal digits.
// Then exactly <count> objects, one a line:
//
//     polygons, polylines:  <n> <lon> <lat> <lon> <lat> ...   n points, n >= 3 for a polygon,
//                                                             n >= 2 for a polyline
//     points:               <lon> <lat> <name>                the name runs to the line's end
//
// Coordinates are decimal degrees (two or three decimals), longitude east positive in
// -180..180, latitude north positive in -90..90; the program's own tables keep longitudes
// WEST positive, so a caller negates them. Fields are separated by blanks. A polygon closes
// by itself: its last point joins its first. The polygons of a layer are filled together by
// the even-odd rule, so a ring inside another (the Caspian Sea inside Eurasia) is a hole.
// Land that crosses the 180th meridian is cut there into pieces, and Antarctica is closed
// along that meridian and the pole: an edge that runs along longitude -180 or 180, or along
// latitude -90 or 90, is such a cut, to be filled across but not drawn as coastline.
//
// Lines that start with ';' are comments and empty lines are ignored, anywhere after line 1.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QByteArray;

namespace worldtime {

enum class GlobeLayerKind { Polygons, Polylines, Points };

struct GeoPoint {
    double lon = 0;  // degrees, east positive
    double lat = 0;  // degrees, north positive
};

struct GlobeLayerStyle {
    std::uint32_t penColour = 0;  // Windows colour values 0x00BBGGRR
    int penWidth = 1;
    bool hasBrush = false;
    std::uint32_t brushColour = 0;
    int pointSize = 0;
    std::uint32_t fontColour = 0;
    int fontSize = 8;
    QString fontName;
};

struct GlobePlace {
    GeoPoint at;
    QString name;
};

struct GlobeLayer {
    GlobeLayerKind kind = GlobeLayerKind::Points;
    GlobeLayerStyle style;
    std::vector<std::vector<GeoPoint>> shapes;  // polygons or polylines
    std::vector<GlobePlace> places;             // points
    // Empty when the layer loaded; otherwise "<file>, line <n>: <what is wrong>" and the
    // layer holds nothing.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads a layer file. A file that cannot be read or is malformed gives a layer with no
// objects and the reason in `error`, naming the path as given and the line.
GlobeLayer LoadGlobeLayer(const QString &path);

// The same for file contents already in memory; fileName only names them in the error.
GlobeLayer ParseGlobeLayer(const QByteArray &bytes, const QString &fileName);

}  // namespace worldtime
