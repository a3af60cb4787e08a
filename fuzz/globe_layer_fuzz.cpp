// A globe layer file: any bytes give either a layer or an error naming the file, never both,
// and every point read is a place on the globe.
#include "fuzz_input.h"
#include "worldtime/core/globe_layer.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const worldtime::GlobeLayer layer =
        worldtime::ParseGlobeLayer(fuzz::bytesOf(data, size), QStringLiteral("layer.txt"));
    if (!layer.ok()) {
        fuzz::require(layer.shapes.empty() && layer.places.empty() &&
                      layer.error.startsWith(QStringLiteral("layer.txt")));
        return 0;
    }
    auto onTheGlobe = [](const worldtime::GeoPoint &p) {
        return std::isfinite(p.lat) && std::isfinite(p.lon) && std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180;
    };
    for (const auto &shape : layer.shapes)
        for (const worldtime::GeoPoint &p : shape)
            fuzz::require(onTheGlobe(p));
    for (const worldtime::GlobePlace &place : layer.places)
        fuzz::require(onTheGlobe(place.at));
    return 0;
}
