// The location lists, the favourites file and the zone label file: city names, records, the
// faults a list is told with, the favourites and the home place built from them, and a list
// written out and read again gives the same records.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "worldtime/core/favourites.h"
#include "worldtime/core/location_lists.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList lines = base::DecodeTextLines(fuzz::bytesOf(data, size));
    for (int linesPerRecord : {15, 16}) {
        const QStringList names = worldtime::ReadListCityNames(lines, linesPerRecord);
        for (int k : {-1, 0, 1, int(names.size()), 2147483647})
            (void)worldtime::ReadListRecord(lines, k, linesPerRecord);
        // A list found sound counts its places; every fault names its line.
        const QStringList faults = worldtime::LocationListFaults(lines, linesPerRecord);
        if (faults.isEmpty())
            fuzz::require(worldtime::TextToInt(lines.value(0)) >= 1);
        for (const QString &fault : faults)
            fuzz::require(fault.startsWith(QLatin1String("line ")));
    }

    // The file's lines serve as the zone labels too, as the time-zone file is read the same way.
    const worldtime::LocationListFile file = worldtime::ParseLocationList(lines, 16, 0, worldtime::FavouriteCount);
    fuzz::require(file.records.size() <= std::size_t(worldtime::FavouriteCount));
    // Every coordinate read is a finite angle within its range.
    for (const worldtime::TLocationRec &rec : file.records) {
        const double lat = worldtime::SignedLatitude(rec), lon = worldtime::SignedLongitude(rec);
        fuzz::require(std::isfinite(lat) && std::fabs(lat) <= 90.0);
        fuzz::require(std::isfinite(lon) && std::fabs(lon) <= 180.0);
    }
    worldtime::WorldTimeSettings settings;
    settings.MemLocationSlot = int(size % 10) - 1;
    settings.HomeDstMode = std::int16_t(size % 3);
    worldtime::HomeLocation home;
    worldtime::FavouriteLocations favourites;
    const QDateTime now(QDate(2009, 3, 5), QTime(9, 0), Qt::UTC);
    worldtime::LoadFavourites(file.records, lines, now, settings, home, favourites);
    if (!file.records.empty())
        worldtime::ApplyHomePlace(file.records.front(), lines, now, 2150, settings.HomeDstMode, home);
    // A year later every window is worked out again, whatever the file held.
    worldtime::RefreshDstWindows(now.addDays(365), settings.HomeDstMode, home, favourites);
    (void)worldtime::CalendarYearDstWindow(home, settings.HomeDstMode, 1753);

    const worldtime::LocationListFile back = worldtime::ParseLocationList(
        base::DecodeTextLines(worldtime::FormatLocationList(file, true)), 16, 0, worldtime::FavouriteCount);
    fuzz::require(back.records == file.records);
    return 0;
}
