/*
 * Keeps the favourite places and the home place: it loads the records into the parallel arrays the
 * program displays, follows daylight saving for them, and changes which record is stored or is
 * home. Array entries, list positions and the memorised slot count from 1, with 0 for no match,
 * while the location code counts from 0. Slot markers travel with their records, so positions have
 * to be looked up again after each sort. The zone hours, windows and flags build on each other in
 * that order. Making a place home changes the records first, then reloads the arrays, and then
 * fills the home fields and the summary from them.
 */
#include "worldtime/core/favourites.h"

#include "base/text_file_io.h"
#include "base/text_helpers.h"

#include <algorithm>
#include <utility>

namespace worldtime {

namespace {

const QString kDegree = QString(QChar(0x00B0));

// Compares the city name alone, exactly and with regard to case, so two cities of the same name in
// different countries count as one favourite.
bool sameCity(const TLocationRec &a, const TLocationRec &b) { return a.City == b.City; }

// Positions are 1-based; 0 when no record matches.
template <typename Pred>
int findRecord(const std::vector<TLocationRec> &records, Pred pred)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (pred(records[i]))
            return int(i) + 1;
    return 0;
}

int slotPosition(const std::vector<TLocationRec> &records, const char *slot)
{
    return findRecord(records, [slot](const TLocationRec &r) { return r.Slot == QLatin1String(slot); });
}

// Gives every position up to FavouriteCount a record, so that a replace index can be used
// directly. Added records are blank, and their empty city names sort to the front; a longer list
// is left as it is.
void padToEight(std::vector<TLocationRec> &records)
{
    while (records.size() < std::size_t(FavouriteCount))
        records.emplace_back();
}

// A coordinate as the favourites show it: two decimals and "° ", or degrees and minutes
// and `dmsSeparator`.
QString coordinateText(double unsignedDegrees, bool dms, const QString &dmsSeparator)
{
    return dms ? base::FormatDegreesMinutes(unsignedDegrees) + dmsSeparator
               : TwoDecimals(unsignedDegrees) + kDegree + QLatin1Char(' ');
}

QString truncated(const QString &s) { return s.left(255); }

}  // namespace

// Names of up to 20 characters stay whole. Otherwise a country of several words shrinks to its
// initials and one of a single word to three letters: "Los Angeles, United States of America"
// becomes "Los Angeles, USoA" and "Rio de Janeiro, Brazil" becomes "Rio de Janeiro, Bra". The city
// is never shortened.
QString BuildFavouriteName(const QString &city, const QString &country)
{
    const QString whole = city + QLatin1String(", ") + country;
    if (whole.size() <= 20)
        return whole;
    bool inWord = false;
    int gaps = 0;
    QString initials, prefix;
    // Only the first 20 characters of the country are scanned. Initials and prefix are gathered
    // together, because the number of gaps is known only at the end.
    for (const QChar ch : country.left(20)) {
        if (!inWord) {
            if (prefix.size() < 3)
                prefix += ch;
            initials += ch;
            inWord = true;
        } else if (ch == QLatin1Char(' ')) {
            inWord = false;
            ++gaps;
        } else if (prefix.size() < 3) {
            prefix += ch;
        }
    }
    return city + QLatin1String(", ") + (gaps >= 1 ? initials : prefix);
}

void LoadFavourites(const std::vector<TLocationRec> &records, const QStringList &zoneLabels, const QDateTime &utc,
                    const WorldTimeSettings &settings, HomeLocation &home, FavouriteLocations &favs)
{
    // These two indexes survive the reset because the loop sets them only when it meets a record
    // with the matching marker; a list without one keeps the earlier choice.
    const int replaceIndex = favs.ReplaceIndex;
    const int homeFavouriteIndex = favs.HomeFavouriteIndex;
    favs = FavouriteLocations{};
    favs.ReplaceIndex = replaceIndex;
    favs.HomeFavouriteIndex = homeFavouriteIndex;

    const int count = std::min<int>(int(records.size()), FavouriteCount);
    for (int i = 1; i <= count; ++i) {
        const TLocationRec &rec = records[std::size_t(i - 1)];
        favs.FavouriteNames[i] = BuildFavouriteName(rec.City, rec.Country);
        favs.FavouriteCities[i] = rec.City;
        favs.FavouriteKeys[i] = rec.City + rec.Country;

        const double lat = TextToDouble(rec.Latitude);
        const double lon = TextToDouble(rec.Longitude);
        // South becomes negative, and so does east: longitudes here count positive to the west.
        // The texts below use the unsigned values with the bearing letters.
        favs.FavouriteLatitudes[i] = rec.BearingNS == QLatin1String("S") ? -lat : lat;
        favs.FavouriteLongitudes[i] = rec.BearingWE == QLatin1String("E") ? -lon : lon;
        favs.FavouriteCoordinates[i] = coordinateText(lat, false, {}) + rec.BearingNS + QLatin1String(", ") +
                                       coordinateText(lon, false, {}) + rec.BearingWE;
        favs.FavouriteCoordinatesDMS[i] = coordinateText(lat, true, QStringLiteral(" ")) + rec.BearingNS +
                                          QLatin1String(", ") + coordinateText(lon, true, QStringLiteral(" ")) +
                                          rec.BearingWE;

        const QString label = ZoneLabelAt(zoneLabels, TimeZoneLine(rec));
        favs.FavouriteZoneTexts[i] = ZoneTextOf(label);
        favs.FavouriteZones[i] = ZoneHoursOf(label);

        if (rec.Slot == QLatin1String(HomeSlot))
            home.HomeIndex = favs.HomeFavouriteIndex = i;
        if (rec.Slot == QLatin1String(OldestSlot))
            favs.ReplaceIndex = i;

        // The window belongs to the year on the place's own standard clock, which can differ from
        // the UTC year around New Year. That year is stored so that RefreshDstWindows can tell
        // when the window is out of date.
        const LocalMoment standard = StandardMomentAt(utc, favs.FavouriteZones[i]);
        favs.FavouriteDstRules[i] = DstRuleOf(rec);
        favs.FavouriteDstYears[i] = standard.year;
        if (HasDstRule(rec)) {
            const DstWindow w = LocationDstWindow(rec, standard.year);
            favs.FavouriteDstStart[i] = w.Start;
            favs.FavouriteDstEnd[i] = w.End;
            favs.FavouriteDstFlags[i] = DstInForceAt(w, settings.HomeDstMode, standard) ? 1 : 0;
        }

        // The home record is picked by the memorised slot, not by the home marker tested above, so
        // the setting must be brought up to date before loading whenever the records have moved.
        if (i == settings.MemLocationSlot) {
            TLocationRec h = rec;
            h.Latitude = TwoDecimals(lat);
            h.Longitude = TwoDecimals(lon);
            if (HasDstRule(rec)) {
                // Passing these fields through integers and back gives their text one uniform
                // form; only the copy kept as home is changed, not the list's record.
                for (int f = 8; f < LocationFieldsWithoutSlot; ++f)
                    LocationField(h, f) = QString::number(TextToInt(LocationField(rec, f)));
            }
            home.HomeRecord = h;
            home.HomeZoneLabel = label;
            home.HomeTitle = rec.City + QLatin1String(", ") + rec.Country;
        }
    }
}

namespace {

// Uses the stored window and zone hours, so both must already be set for this entry.
void refreshFavouriteFlag(const QDateTime &utc, int dstMode, int i, FavouriteLocations &favs)
{
    favs.FavouriteDstFlags[i] = DstInForceAt({favs.FavouriteDstStart[i], favs.FavouriteDstEnd[i]}, dstMode,
                                             StandardMomentAt(utc, favs.FavouriteZones[i]))
                                    ? 1
                                    : 0;
}

}  // namespace

// Tests the windows as they stand without resolving them again; RefreshDstWindows has to run first
// when a place may have entered a new year.
void RefreshDstFlags(const QDateTime &utc, int dstMode, HomeLocation &home, FavouriteLocations &favs)
{
    for (int i = 1; i <= FavouriteCount; ++i)
        refreshFavouriteFlag(utc, dstMode, i, favs);
    home.DstInForceNow = HomeDstInForceAt(utc, dstMode, home) ? 1 : 0;
}

// Uses the window of the home place's current year, not HomeDstStart and HomeDstEnd, which follow
// the year the calendar shows.
bool HomeDstInForceAt(const QDateTime &utc, int dstMode, const HomeLocation &home)
{
    return DstInForceAt({home.HomeDstStartNow, home.HomeDstEndNow}, dstMode, StandardMomentAt(utc, home.HomeTimeZone));
}

QDateTime HomeTimeAt(const QDateTime &utc, int dstMode, const HomeLocation &home)
{
    return PlaceTimeAt(utc, home.HomeTimeZone, HomeDstInForceAt(utc, dstMode, home));
}

// Each place is checked against its own year, since New Year reaches them at different instants:
// at 20:00 UTC on 31 December a place at +10 is already in the new year while one at -5 is not.
// Returns true if any window was resolved anew, even when its days came out the same.
bool RefreshDstWindows(const QDateTime &utc, int dstMode, HomeLocation &home, FavouriteLocations &favs)
{
    bool changed = false;
    for (int i = 1; i <= FavouriteCount; ++i) {
        const int year = StandardMomentAt(utc, favs.FavouriteZones[i]).year;
        if (year == favs.FavouriteDstYears[i])
            continue;
        const DstWindow w = ResolveDstWindow(favs.FavouriteDstRules[i], year);
        favs.FavouriteDstStart[i] = w.Start;
        favs.FavouriteDstEnd[i] = w.End;
        favs.FavouriteDstYears[i] = year;
        refreshFavouriteFlag(utc, dstMode, i, favs);
        changed = true;
    }
    const int homeYear = StandardMomentAt(utc, home.HomeTimeZone).year;
    if (homeYear != home.HomeDstYearNow) {
        const DstWindow w = ResolveDstWindow(home.HomeDstRule, homeYear);
        home.HomeDstStartNow = w.Start;
        home.HomeDstEndNow = w.End;
        home.HomeDstYearNow = homeYear;
        home.DstInForceNow = HomeDstInForceAt(utc, dstMode, home) ? 1 : 0;
        changed = true;
    }
    return changed;
}

// Mode None gives the window 0, 0; the other modes share the rule's window for the year asked for.
DstWindow CalendarYearDstWindow(const HomeLocation &home, int dstMode, int year)
{
    if (dstMode >= DstNone)
        return {};
    return ResolveDstWindow(home.HomeDstRule, year);
}

void ApplyHomePlace(const TLocationRec &rec, const QStringList &zoneLabels, const QDateTime &utc, int calendarYear,
                    int dstMode, HomeLocation &home)
{
    home.HomeLatitude = SignedLatitude(rec);
    home.HomeLongitude = SignedLongitude(rec);
    home.HomeZoneLabel = ZoneLabelAt(zoneLabels, TimeZoneLine(rec));
    home.HomeTimeZone = ZoneHoursOf(home.HomeZoneLabel);
    // The calendar resolves this rule for every year it shows, so it must follow the home
    // place at once rather than at the next start.
    home.HomeDstRule = DstRuleOf(rec);
    // Needs the zone hours set just above, because the year of the current window is read from the
    // home place's standard clock.
    const LocalMoment now = StandardMomentAt(utc, home.HomeTimeZone);
    const DstWindow nowWindow = LocationDstWindow(rec, now.year);
    home.HomeDstStartNow = nowWindow.Start;
    home.HomeDstEndNow = nowWindow.End;
    home.HomeDstYearNow = now.year;
    // Reads home.HomeDstRule, so it must come after that assignment. The calendar year may differ
    // from the current one, hence two separate windows.
    const DstWindow calendarWindow = CalendarYearDstWindow(home, dstMode, calendarYear);
    home.HomeDstStart = calendarWindow.Start;
    home.HomeDstEnd = calendarWindow.End;
    // The rule test matters for mode 1, which adds the hour even when the window is 0, 0.
    home.DstInForceNow = HasDstRule(rec) && DstInForceAt(nowWindow, dstMode, now) ? 1 : 0;
    home.Placed = true;
}

// Bubble sort that swaps only on strictly greater names, so equal names keep their order. Names
// compare by UTF-8 bytes, which puts "Zagreb" before "aachen" and an accented capital after "Z".
void SortFavouriteRecords(std::vector<TLocationRec> &records)
{
    const std::size_t n = records.size();
    for (std::size_t pass = 1; pass < n; ++pass)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (records[i].City.toUtf8() > records[i + 1].City.toUtf8())
                std::swap(records[i], records[i + 1]);
}

StoreResult StoreOverFavourite(LocationListFile &file, const TLocationRec &currentCity, int replaceIndex,
                               const HomeLocation &home, WorldTimeSettings &settings)
{
    auto &records = file.records;
    // Tested before anything is changed, so a refused call leaves the list and the settings as
    // they were.
    if (findRecord(records, [&](const TLocationRec &r) { return sameCity(r, currentCity); }))
        return StoreResult::AlreadyFavourite;
    padToEight(records);
    for (TLocationRec &r : records) {
        r.Latitude = TwoDecimals(TextToDouble(r.Latitude));
        r.Longitude = TwoDecimals(TextToDouble(r.Longitude));
    }
    // A replace index of 0 or below picks the first record, and one that is too large picks the
    // last of the favourites.
    TLocationRec &target = records[std::size_t(std::clamp(replaceIndex, 1, FavouriteCount) - 1)];
    // The marker belongs to the place in the list rather than to the city, so it is saved before
    // the overwrite and given to the new record.
    const QString slot = target.Slot;
    target = currentCity;
    target.Slot = slot;
    SortFavouriteRecords(records);

    // The sort can move home: if a record after position 3 is replaced by a city that sorts before
    // it, home goes from 3 to 4, the slot becomes 4 and the code 3. The code follows only when the
    // memorised list is the current one. If the home city itself was overwritten, the settings
    // stay.
    const int homePos = findRecord(records, [&](const TLocationRec &r) { return sameCity(r, home.HomeRecord); });
    if (homePos) {
        settings.MemLocationSlot = homePos;
        if (settings.MemLocationList == settings.LocationListIndex)
            settings.LocationCode = homePos - 1;
    }
    return StoreResult::Stored;
}

UseResult UseFavouriteAsHome(LocationListFile &file, const TLocationRec &currentCity, const QStringList &zoneLabels,
                             const QDateTime &utc, int calendarYear, WorldTimeSettings &settings, HomeLocation &home,
                             FavouriteLocations &favs)
{
    auto &records = file.records;
    const bool found = findRecord(records, [&](const TLocationRec &r) { return sameCity(r, currentCity); });
    // The marker's position is refreshed even when the call goes on to refuse. A place that is
    // already home is reported as such before the test for being a favourite, so it need not be in
    // the list.
    if (const int homePos = slotPosition(records, HomeSlot))
        favs.HomeFavouriteIndex = homePos;
    if (sameCity(home.HomeRecord, currentCity))
        return UseResult::AlreadyHome;
    if (!found)
        return UseResult::NotFavourite;

    padToEight(records);
    home.HomeRecord = currentCity;
    const int oldHome = slotPosition(records, HomeSlot);
    // Skips the record that already has the home marker, so the exchange below always involves two
    // different records. If no other record matches, the markers stay where they are.
    const int newHome = findRecord(records, [&](const TLocationRec &r) {
        return &r != (oldHome ? &records[std::size_t(oldHome - 1)] : nullptr) && sameCity(r, currentCity);
    });
    if (newHome) {
        // The old home takes over the new home's marker, so an oldest marker on the new home is
        // handed on instead of being lost.
        if (oldHome)
            records[std::size_t(oldHome - 1)].Slot = records[std::size_t(newHome - 1)].Slot;
        records[std::size_t(newHome - 1)].Slot = QString::fromLatin1(HomeSlot);
    }
    SortFavouriteRecords(records);
    settings.MemLocationList = settings.LocationListIndex;
    // Looked up only after the sort, and needed by LoadFavourites, which takes the home record
    // from this slot.
    if (const int pos = slotPosition(records, HomeSlot))
        settings.MemLocationSlot = pos;

    // Fills the arrays and the home index that BuildHomeSummary reads, so it has to run before the
    // summary is built.
    LoadFavourites(records, zoneLabels, utc, settings, home, favs);
    home.HomeTitle = home.HomeRecord.City + QLatin1String(", ") + home.HomeRecord.Country;
    ApplyHomePlace(home.HomeRecord, zoneLabels, utc, calendarYear, settings.HomeDstMode, home);
    BuildHomeSummary(favs, home.HomeIndex, settings.ShowDegreesMinutes, home);
    settings.LocationCode = settings.MemLocationSlot - 1;
    settings.LocationListIndex = settings.MemLocationList;
    return UseResult::MadeHome;
}

// Falls back to position 1 when the list cannot be read or has no record with the home marker.
int HomeFavouritePosition(const QString &path)
{
    QStringList lines;
    if (!base::ReadTextLines(path, lines))
        return 1;
    const LocationListFile file = ParseLocationList(lines, 16, 0, FavouriteCount);
    const int position = slotPosition(file.records, HomeSlot);
    return position ? position : 1;
}

// Decomposition splits "ã" into "a" and a combining mark, and the mark is dropped: "São Paulo"
// gives "sao paulo". Letters that do not decompose, such as "ø", are kept. Runs of blanks shrink
// to one and the ends are trimmed.
QString FoldedCityName(const QString &city)
{
    QString folded;
    for (const QChar ch : city.normalized(QString::NormalizationForm_D))
        if (ch.category() != QChar::Mark_NonSpacing)
            folded += ch.toLower();
    return folded.simplified();
}

// Takes the last part of the id: "America/Argentina/Buenos_Aires" gives "buenos aires". Ids
// without a slash, such as "UTC", and those under "Etc/" name no city and give an empty string.
QString CityOfZoneName(const QByteArray &zoneId)
{
    const QString id = QString::fromUtf8(zoneId);
    if (!id.contains(QLatin1Char('/')) || id.startsWith(QLatin1String("Etc/")))
        return {};
    QString city = id.section(QLatin1Char('/'), -1);
    city.replace(QLatin1Char('_'), QLatin1Char(' '));
    return FoldedCityName(city);
}

// zoneCity must already be folded, as CityOfZoneName returns it. The name alone is not enough: the
// place's standard offset must also agree within 1/120 hour, which is 30 seconds.
bool PlaceMatchesZone(const TLocationRec &rec, const QString &zoneCity, double standardHours,
                      const QStringList &zoneLabels)
{
    if (zoneCity.isEmpty() || FoldedCityName(rec.City) != zoneCity)
        return false;
    const QString label = ZoneLabelAt(zoneLabels, TimeZoneLine(rec));
    return !label.isEmpty() && qAbs(ZoneHoursOf(label) - standardHours) < 1.0 / 120;
}

bool MakeHomeOnFirstStart(LocationListFile &favourites, const TLocationRec &place, const QStringList &zoneLabels,
                          const QDateTime &utc, WorldTimeSettings &settings)
{
    // All the work is done on copies that are handed back only after the place was made home, so a
    // false return leaves the caller's list and settings unchanged.
    LocationListFile file = favourites;
    WorldTimeSettings s = settings;
    HomeLocation home;
    FavouriteLocations favs;
    if (const int homePos = slotPosition(file.records, HomeSlot))
        home.HomeRecord = file.records[std::size_t(homePos - 1)];
    if (sameCity(home.HomeRecord, place))
        return false;
    // A place outside the list is stored first, over the oldest favourite or the first record,
    // because UseFavouriteAsHome accepts only places in the list.
    if (!findRecord(file.records, [&](const TLocationRec &r) { return sameCity(r, place); })) {
        TLocationRec stored = place;
        stored.Slot.clear();
        const int oldest = slotPosition(file.records, OldestSlot);
        StoreOverFavourite(file, stored, oldest ? oldest : 1, home, s);
    }
    // UseFavouriteAsHome copies this index into MemLocationList, so it must be set before the
    // call.
    s.LocationListIndex = MemorisedList;
    if (UseFavouriteAsHome(file, place, zoneLabels, utc, utc.date().year(), s, home, favs) != UseResult::MadeHome)
        return false;
    favourites = std::move(file);
    settings = s;
    return true;
}

// Besides the rows, this updates the keys, cities and the home and replace indexes in favs. The
// zone texts are read from favs, so LoadFavourites must have run before on records in the same
// order.
ReplaceRows BuildReplaceRows(const LocationListFile &file, const TLocationRec &currentCity,
                             const QStringList &zoneLabels, bool dmsDisplay, FavouriteLocations &favs)
{
    ReplaceRows rows;
    const QString blank = QStringLiteral(" ");
    const int count = std::min<int>(int(file.records.size()), FavouriteCount);
    for (int k = 1; k <= count; ++k) {
        const TLocationRec &r = file.records[std::size_t(k - 1)];
        favs.FavouriteKeys[k] = r.City + r.Country;
        favs.FavouriteCities[k] = r.City;
        if (sameCity(r, currentCity))
            rows.alreadyFavourite = true;
        if (r.Slot == QLatin1String(HomeSlot))
            favs.HomeFavouriteIndex = k;
        if (r.Slot == QLatin1String(OldestSlot))
            favs.ReplaceIndex = k;
        rows.upper[k] = r.City + QLatin1String(", ") + r.Country;
        rows.lower[k] = coordinateText(TextToDouble(r.Latitude), dmsDisplay, blank) + r.BearingNS +
                        QLatin1String(", ") + coordinateText(TextToDouble(r.Longitude), dmsDisplay, blank) +
                        r.BearingWE + QLatin1String("; TZ: ") + favs.FavouriteZoneTexts[k];
    }
    // The current city always takes the row after the last favourite, even when the list is
    // shorter and leaves rows between them unfilled.
    const int row = FavouriteCount + 1;
    rows.upper[row] = currentCity.City + QLatin1String(", ") + currentCity.Country;
    // One blank before the bearing, as in the rows above (not two after the degrees and minutes).
    rows.lower[row] = coordinateText(TextToDouble(currentCity.Latitude), dmsDisplay, blank) + currentCity.BearingNS +
                      QLatin1String(", ") + coordinateText(TextToDouble(currentCity.Longitude), dmsDisplay, blank) +
                      currentCity.BearingWE + QLatin1String("; TZ: ") +
                      ZoneTextOf(ZoneLabelAt(zoneLabels, TimeZoneLine(currentCity)));
    return rows;
}

// Reads the name, coordinates, zone text and daylight-saving flag of one entry, so it must be
// built again after any of them changes. The 255 character limit is applied after the suffix is
// added, so a very long line loses its end.
void BuildHomeSummary(const FavouriteLocations &favs, int homeIndex, bool dmsDisplay, HomeLocation &home)
{
    const int h = std::clamp(homeIndex, 0, FavouriteCount);
    const QString line = favs.FavouriteNames[h] + QLatin1String(" [") +
                         (dmsDisplay ? favs.FavouriteCoordinatesDMS[h] : favs.FavouriteCoordinates[h]) +
                         QLatin1String("], TZ: ") + favs.FavouriteZoneTexts[h];
    home.HomeSummaryNoDst = truncated(line);
    home.HomeSummary = truncated(
        line + (favs.FavouriteDstFlags[h] == 1 ? QLatin1String(", DST: Active") : QLatin1String(", DST: Inactive")));
}

QString HomeLatitudeText(double latitude, bool dmsDisplay)
{
    // The width is a minimum: shorter text is padded with blanks on the left and longer text is
    // not cut.
    return dmsDisplay ? base::FormatDegreesMinutes(latitude) : TwoDecimals(latitude).rightJustified(2);
}

QString HomeLongitudeText(double longitude, bool dmsDisplay)
{
    return dmsDisplay ? base::FormatDegreesMinutes(longitude) : TwoDecimals(longitude).rightJustified(3);
}

}  // namespace worldtime
