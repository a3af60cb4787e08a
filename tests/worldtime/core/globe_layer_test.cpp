// The globe layer format: the nine shipped layers load and hold real places where they should,
// malformed files are refused with the file and the line, and the committed files are what
// their generator makes.
#include "support/test_files.h"
#include "worldtime/core/globe_layer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

using namespace worldtime;

namespace {

using testsupport::kFactoryData;
// The macro must expand to a string literal, because the compiler joins it to "/../.." before
// QStringLiteral sees it. The path climbs two directories from the test data, and the generator
// test finds its script from there.
const QString kRepo = QStringLiteral(VELMIRO_TEST_DATA_DIR "/../..");

// Turns a bare layer name into a path and loads it. No separator is added, so kFactoryData has to
// bring its own, and a failed load is passed on for the caller to check with ok().
GlobeLayer loadShipped(const char *name)
{
    return LoadGlobeLayer(kFactoryData + QLatin1String(name) + QLatin1String(".lyr"));
}

// ---------------------------------------------------------------- the shipped layers

struct ShippedCase {
    const char *file;
    GlobeLayerKind kind;
    // Both bounds are inclusive, so an equal pair such as 50, 50 demands an exact count. Places
    // are counted for point layers, shapes for the others.
    std::size_t least, most;  // plausible object counts
};

// The three capital layers hold every state, province and territory: 50 US states, Canada's
// 10 provinces and 3 territories, Mexico's 31 states (its capital stands with the major cities).
const ShippedCase kShipped[] = {
    {"TGWorld_Green", GlobeLayerKind::Polygons, 500, 3000}, {"TGStates_Green", GlobeLayerKind::Polylines, 150, 3000},
    {"TGCities_80G", GlobeLayerKind::Points, 30, 100},      {"Statecap_Black_72", GlobeLayerKind::Points, 50, 50},
    {"Other_Capitals76", GlobeLayerKind::Points, 150, 260}, {"Other_Cities64", GlobeLayerKind::Points, 100, 1000},
    {"Australasia5", GlobeLayerKind::Points, 10, 100},      {"Can_Caps3", GlobeLayerKind::Points, 13, 13},
    {"Mx_Caps4", GlobeLayerKind::Points, 31, 31},
};

// Both ends of each range pass, so -180 and 180 are equally valid. A NaN fails its comparisons and
// is refused too.
bool inRange(const GeoPoint &p) { return p.lon >= -180 && p.lon <= 180 && p.lat >= -90 && p.lat <= 90; }

TEST(GlobeLayerShipped, EveryLayerLoadsWithItsKindAndPlausibleContents)
{
    // Declared outside the loop so that it catches repeats across layers as well as within one.
    // The coordinates are compared exactly: two places may share a name as long as their positions
    // differ.
    std::map<std::tuple<QString, double, double>, QString> seen;  // place -> its layer
    for (const ShippedCase &c : kShipped) {
        SCOPED_TRACE(c.file);
        const GlobeLayer layer = loadShipped(c.file);
        // A layer that fails to load ends the whole test here, so the layers after it in the table
        // go unchecked until it is mended.
        ASSERT_TRUE(layer.ok()) << layer.error.toStdString();
        EXPECT_EQ(layer.kind, c.kind);
        const std::size_t count = c.kind == GlobeLayerKind::Points ? layer.places.size() : layer.shapes.size();
        EXPECT_GE(count, c.least);
        EXPECT_LE(count, c.most);
        EXPECT_FALSE(layer.style.fontName.isEmpty());
        if (c.kind == GlobeLayerKind::Points) {
            EXPECT_TRUE(layer.shapes.empty());
            EXPECT_GT(layer.style.pointSize, 0);
            for (const GlobePlace &p : layer.places) {
                EXPECT_TRUE(inRange(p.at)) << p.name.toStdString();
                EXPECT_FALSE(p.name.trimmed().isEmpty());
                // One symbol and one label per place: a place stands in one layer only.
                const auto [it, added] =
                    seen.emplace(std::make_tuple(p.name, p.at.lon, p.at.lat), QLatin1String(c.file));
                // emplace leaves an existing entry alone, so on a repeat the iterator still points
                // at the earlier one and the message names the layer that had the place first.
                EXPECT_TRUE(added) << p.name.toStdString() << " also in " << it->second.toStdString();
            }
        } else {
            EXPECT_TRUE(layer.places.empty());
            // An equality rather than a one-way check: polygon layers must have a brush and
            // polyline layers must not.
            EXPECT_EQ(layer.style.hasBrush, c.kind == GlobeLayerKind::Polygons);
            for (const auto &shape : layer.shapes)
                for (const GeoPoint &p : shape)
                    ASSERT_TRUE(inRange(p)) << p.lon << " " << p.lat;
        }
    }
}

// Published coordinates (GeoNames, geonames.org, the record id given) and the layer each
// place belongs in.
struct KnownPlace {
    const char *layer;
    const char *name;
    // Latitude comes first here, the reverse of the layer files and of GeoPoint's use in onLand.
    // East and north are positive.
    double lat, lon;
};
const KnownPlace kKnownPlaces[] = {
    {"TGCities_80G", "London", 51.50853, -0.12574},            // 2643743
    {"TGCities_80G", "Washington", 38.89511, -77.03637},       // 4140963
    {"TGCities_80G", "Ottawa", 45.41117, -75.69812},           // 6094817
    {"TGCities_80G", "Canberra", -35.28346, 149.12807},        // 2172517
    {"TGCities_80G", "Mexico City", 19.42847, -99.12766},      // 3530597
    {"Statecap_Black_72", "Sacramento", 38.58157, -121.4944},  // 5389489
    {"Can_Caps3", "Victoria", 48.4359, -123.35155},            // 6174041
    {"Mx_Caps4", "Toluca", 19.28786, -99.65324},               // 3515302
    {"Other_Capitals76", "Wellington", -41.28664, 174.77557},  // 2179537
    {"Australasia5", "Perth", -31.95224, 115.8614},            // 2063523
    {"Other_Cities64", "Manchester", 53.48095, -2.23743},      // 2643123
};

TEST(GlobeLayerShipped, KnownPlacesStandInTheirLayerAtTheirPublishedPosition)
{
    // Keeps each loaded layer for the rest of the test, so TGCities_80G is read once although five
    // entries of the table use it.
    std::map<QString, GlobeLayer> layers;
    for (const KnownPlace &k : kKnownPlaces) {
        SCOPED_TRACE(std::string(k.layer) + ": " + k.name);
        auto it = layers.find(QLatin1String(k.layer));
        if (it == layers.end())
            it = layers.emplace(QLatin1String(k.layer), loadShipped(k.layer)).first;
        const GlobeLayer &layer = it->second;
        ASSERT_TRUE(layer.ok()) << layer.error.toStdString();
        int found = 0;
        // The loop does not stop at a match, because the count afterwards must also reveal a
        // second place of the same name.
        for (const GlobePlace &p : layer.places) {
            if (p.name != QLatin1String(k.name))
                continue;
            ++found;
            // A tenth of a degree is about 11 km of latitude; in longitude it shrinks with the
            // cosine of the latitude, to about 7 km at London.
            EXPECT_NEAR(p.at.lat, k.lat, 0.1);
            EXPECT_NEAR(p.at.lon, k.lon, 0.1);
        }
        // Zero means the place is missing or spelt differently, since the whole name must match;
        // two means it stands twice in the layer.
        EXPECT_EQ(found, 1);
    }
}

// Even-odd containment over all the layer's polygons, as the layer is meant to be filled.
bool onLand(const GlobeLayer &land, double lon, double lat)
{
    // The parity runs on across all rings instead of restarting for each one. A point in a hole
    // crosses the outer ring and the hole's ring an odd number of times each, which makes it
    // outside again. Longitudes are not wrapped, so land that crosses 180 degrees must be split
    // there in the data.
    bool inside = false;
    for (const auto &ring : land.shapes) {
        // j trails i by one and starts at the last point, so the closing edge is tested without
        // the ring repeating its first point. For an empty ring the size less one wraps round, but
        // the loop body never runs.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const GeoPoint &a = ring[i], &b = ring[j];
            // An edge counts only if exactly one end lies above the latitude, so a shared corner
            // is not counted twice and a level edge never reaches the division. For latitude 0 and
            // an edge from (10, -10) to (20, 10), given as longitude, latitude, the crossing is at
            // 10 + 10 x 10 / 20 = 15: longitude 12 flips the parity and 16 does not.
            if ((a.lat > lat) != (b.lat > lat) && lon < a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat))
                inside = !inside;
        }
    }
    return inside;
}

TEST(GlobeLayerShipped, LandOutlinesCoverTheLandAndNotTheSea)
{
    const GlobeLayer land = loadShipped("TGWorld_Green");
    ASSERT_TRUE(land.ok()) << land.error.toStdString();
    struct Spot {
        const char *what;
        // Longitude first, as onLand takes it, and unlike KnownPlace.
        double lon, lat;
        bool land;
    };
    // The pairs on either side of 180 check that both halves of split land are present. The spot
    // at 89.5 south needs an outline that encloses it on the flat longitude and latitude grid, not
    // just one that rings the pole on a sphere.
    const Spot spots[] = {
        {"Sahara", 10, 25, true},
        {"Amazonia", -60, -5, true},
        {"Siberia", 100, 65, true},
        {"Chukotka west of 180", 175, 66, true},
        {"Chukotka east of 180", -173, 66.5, true},
        {"Wrangel Island west of 180", 179.5, 71.3, true},
        {"Wrangel Island east of 180", -179.5, 71.2, true},
        {"near the South Pole", 0, -89.5, true},
        {"Australia", 135, -25, true},
        {"mid-Atlantic", -30, 0, false},
        {"mid-Pacific", -150, 0, false},
        {"Arctic Ocean at the pole", 0, 89.5, false},
        {"Caspian Sea, a hole in Asia", 51, 42, false},
        {"Mediterranean", 18, 34, false},
    };
    for (const Spot &s : spots)
        EXPECT_EQ(onLand(land, s.lon, s.lat), s.land) << s.what;
}

// ---------------------------------------------------------------- the format

const QByteArray kHeader = "Velmiro globe layer 1\r\n"
                           "; a comment\r\n"
                           "Kind: polygons\r\n"
                           "Pen: 0x00112233 2\r\n"
                           "Brush: 0x00445566\r\n"
                           "Point size: 0\r\n"
                           "Font: 0x00FFFFFF 9 DejaVu Sans\r\n";

TEST(GlobeLayerFormat, ReadsHeaderShapesAndPlaces)
{
    // A shape line gives its point count, then longitude and latitude pairs. The empty line
    // between the two shapes must be skipped and not taken as an object.
    const GlobeLayer shapes = ParseGlobeLayer(kHeader + "Objects: 2\r\n"
                                                        "3 -180 -90 180.00 90 0.125 -0.5\r\n"
                                                        "\r\n"
                                                        "4 1 2 3 4 5 6 7 8\r\n",
                                              QStringLiteral("t.lyr"));
    ASSERT_TRUE(shapes.ok()) << shapes.error.toStdString();
    EXPECT_EQ(shapes.kind, GlobeLayerKind::Polygons);
    EXPECT_EQ(shapes.style.penColour, 0x00112233u);
    EXPECT_EQ(shapes.style.penWidth, 2);
    EXPECT_TRUE(shapes.style.hasBrush);
    EXPECT_EQ(shapes.style.brushColour, 0x00445566u);
    EXPECT_EQ(shapes.style.fontColour, 0x00FFFFFFu);
    EXPECT_EQ(shapes.style.fontSize, 9);
    EXPECT_EQ(shapes.style.fontName, QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(shapes.shapes.size(), 2u);
    ASSERT_EQ(shapes.shapes[0].size(), 3u);
    EXPECT_EQ(shapes.shapes[0][0].lon, -180);
    EXPECT_EQ(shapes.shapes[0][1].lat, 90);
    // Exact comparison works because 0.125 has an exact binary form.
    EXPECT_EQ(shapes.shapes[0][2].lon, 0.125);
    EXPECT_EQ(shapes.shapes[1][3].lat, 8);

    // LF line ends, a Windows-1252 name and blanks inside names.
    const GlobeLayer places =
        ParseGlobeLayer("Velmiro globe layer 1\n"
                        "Kind: points\nPen: 0x0 1\nBrush: none\nPoint size: 4\nFont: 0x0 7 Arial\n"
                        "Objects: 3\n"
                        "-89.62 20.97 M\xE9rida\n"
                        "-0.13 51.51 City of  London\n"
                        "+1.5e1 -4.25E+1 Signed\n",
                        QStringLiteral("p.lyr"));
    ASSERT_TRUE(places.ok()) << places.error.toStdString();
    EXPECT_FALSE(places.style.hasBrush);
    ASSERT_EQ(places.places.size(), 3u);
    // The single byte E9 has to become one character; read as UTF-8 it would be an invalid
    // sequence.
    EXPECT_EQ(places.places[0].name, QStringLiteral("M\u00e9rida"));
    // Only the blanks that end the two numbers separate fields; the rest of the line is the name,
    // so its double blank survives.
    EXPECT_EQ(places.places[1].name, QStringLiteral("City of  London"));
    // -0.13 has no exact binary form, so this passes only if the parser rounds to the same double
    // as the compiler.
    EXPECT_EQ(places.places[1].at.lon, -0.13);
    // A leading plus and an exponent with either letter case are valid: +1.5e1 is 15 and -4.25E+1
    // is -42.5.
    EXPECT_EQ(places.places[2].at.lon, 15.0);
    EXPECT_EQ(places.places[2].at.lat, -42.5);
}

struct BadCase {
    const char *what;
    QByteArray bytes;
    // Counted from 1 over all lines, comments included. When the text ends too early it is the
    // line after the last one: the six header lines of "points" alone give 7.
    int line;
    // A fragment to be found anywhere in the message, so the wording around it may change freely.
    const char *says;
};

TEST(GlobeLayerFormat, MalformedFilesNameTheFileTheLineAndTheFault)
{
    const QByteArray points = "Velmiro globe layer 1\r\nKind: points\r\nPen: 0x0 1\r\nBrush: none\r\n"
                              "Point size: 3\r\nFont: 0x0 7 Arial\r\n";
    // The case with NUL bytes passes its length, 21 characters, a line end of 2 and 4 more bytes
    // making 27, because a QByteArray built from a plain literal stops at the first NUL.
    const BadCase cases[] = {
        {"empty file", "", 1, "first line must read"},
        {"another format", "VERSION 4\r\nKind: points\r\n", 1, "first line must read"},
        {"a later version", "Velmiro globe layer 2\r\n", 1, "version \"2\" is not known"},
        {"binary with NUL bytes", QByteArray("Velmiro globe layer 1\r\n\x01\x02\x00\x7f", 27), 2, "binary data"},
        {"binary without NUL bytes", "\x89PNG\r\n\x1a\n\xff\xfe", 1, "first line must read"},
        {"header line missing", "Velmiro globe layer 1\r\nPen: 0x0 1\r\n", 2, "expected \"Kind:"},
        {"unknown kind", "Velmiro globe layer 1\r\nKind: circles\r\n", 2, "\"circles\""},
        {"colour not hexadecimal", "Velmiro globe layer 1\r\nKind: points\r\nPen: red 1\r\n", 3, "colour \"red\""},
        {"colour too long", "Velmiro globe layer 1\r\nKind: points\r\nPen: 0x1234567890 1\r\n", 3, "colour"},
        {"object count not a number", points + "Objects: many\r\n", 7, "object count \"many\""},
        {"header ends early", points, 7, "expected \"Objects:"},
        {"truncated after an object", points + "Objects: 2\r\n1 2 One\r\n", 9, "ends after 1 of the 2 objects"},
        {"more objects than announced", points + "Objects: 1\r\n1 2 One\r\n3 4 Two\r\n", 9,
         "more objects than the 1 announced"},
        {"place without a name", points + "Objects: 1\r\n1 2\r\n", 8, "<name>"},
        {"bad latitude", points + "Objects: 1\r\n1 2x One\r\n", 8, "latitude \"2x\""},
        {"latitude out of range", points + "Objects: 1\r\n1 90.5 One\r\n", 8, "latitude \"90.5\""},
        {"longitude out of range", points + "Objects: 1\r\n-180.01 0 One\r\n", 8, "longitude \"-180.01\""},
        {"not a number", points + "Objects: 1\r\nnan 0 One\r\n", 8, "longitude \"nan\""},
        {"infinity", points + "Objects: 1\r\n0 -inf One\r\n", 8, "latitude \"-inf\""},
        {"hexadecimal", points + "Objects: 1\r\n0x1A 0 One\r\n", 8, "longitude \"0x1A\""},
        {"two signs", points + "Objects: 1\r\n+-1 0 One\r\n", 8, "longitude \"+-1\""},
        {"a lone sign", points + "Objects: 1\r\n0 + One\r\n", 8, "latitude \"+\""},
        {"a comma for the point", points + "Objects: 1\r\n1,5 0 One\r\n", 8, "longitude \"1,5\""},
        {"digits not ASCII", points + "Objects: 1\r\n\xEF\xBC\x91 0 One\r\n", 8, "longitude"},
        {"shape cut short", kHeader + "Objects: 1\r\n3 1 2 3 4 5\r\n", 9,
         "announces 3 points but holds 2 and a lone number"},
        {"shape with a bad number", kHeader + "Objects: 1\r\n3 1 2 3 4 5 y\r\n", 9, "latitude \"y\""},
        {"polygon of two points", kHeader + "Objects: 1\r\n2 1 2 3 4\r\n", 9,
         "a polygon needs at least 3 points, not 2"},
        {"point count not a number", kHeader + "Objects: 1\r\n1e3 1 2\r\n", 9, "point count \"1e3\""},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const GlobeLayer layer = ParseGlobeLayer(c.bytes, QStringLiteral("Data/X.lyr"));
        ASSERT_FALSE(layer.ok());
        const std::string error = layer.error.toStdString();
        EXPECT_EQ(error.rfind("Data/X.lyr, line " + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Objects read before the fault must be dropped as well: the truncated case has one good
        // place by then, and it may not be left in the result.
        EXPECT_TRUE(layer.shapes.empty() && layer.places.empty());
    }
}

TEST(GlobeLayerFormat, MissingFileIsReportedByPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The new temporary directory has no Data directory in it, so the file cannot exist.
    const QString path = dir.filePath(QStringLiteral("Data/TGWorld_Green.lyr"));
    const GlobeLayer layer = LoadGlobeLayer(path);
    ASSERT_FALSE(layer.ok());
    // No line number is expected, as no line was read. What follows these words is left open.
    EXPECT_TRUE(layer.error.startsWith(path + QLatin1String(": cannot be read"))) << layer.error.toStdString();
}

// ---------------------------------------------------------------- the generator

TEST(GlobeLayerGenerator, CommittedLayersAreWhatTheGeneratorWrites)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without the interpreter the test counts as skipped, not passed or failed.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not found: the layer generator was not run";
    QProcess run;
    // Program and arguments go over as a list with no shell between, so blanks in the repository's
    // path do no harm.
    run.start(python, {kRepo + QLatin1String("/tools/globe_layers/make_globe_layers.py"), QStringLiteral("--check")});
    // The limit is two minutes. The call also returns false if the process could not start, and
    // leaving the test here destroys the QProcess, which kills a script still running.
    ASSERT_TRUE(run.waitForFinished(120000)) << run.errorString().toStdString();
    // The exit code below means something only after a normal exit, so a crash is told apart
    // first.
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

}  // namespace
