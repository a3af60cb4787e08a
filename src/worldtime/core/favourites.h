// The eight favourite places and the home place: the favourites file's model, the store and
// use rewrites, and the home globals the astronomy, calendar and clocks read.
#pragma once

#include "worldtime/core/dst_rules.h"
#include "worldtime/core/location_lists.h"
#include "worldtime/core/location_record.h"
#include "worldtime/core/worldtime_settings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace worldtime {

inline constexpr int FavouriteCount = 8;
inline const char *const HomeSlot = "8";
inline const char *const OldestSlot = "1";

// The home place. The settings that locate it ("Location Code: ", "Continent: ",
// "Mem Location: ", "Mem Continent: ") and the daylight-saving mode live in WorldTimeSettings:
// LocationCode, LocationListIndex, MemLocationSlot, MemLocationList and HomeDstMode.
struct HomeLocation {
    TLocationRec HomeRecord;   // as read from the favourites file, coordinates with two decimals
    double HomeLatitude = 0;   // north positive
    double HomeLongitude = 0;  // WEST positive
    double HomeTimeZone = 0;   // hours, east positive
    QString HomeZoneLabel;
    DstRule HomeDstRule;   // read by the calendar for the year it shows
    int HomeDstStart = 0;  // window of the year last computed (the calendar's)
    int HomeDstEnd = 0;
    int HomeDstStartNow = 0;  // window of the current year
    int HomeDstEndNow = 0;
    int HomeDstYearNow = 0;  // the home's year (standard time) that window belongs to
    std::uint8_t DstInForceNow = 0;
    QString HomeTitle;  // City, ", ", Country
    QString HomeSummary;
    QString HomeSummaryNoDst;
    int HomeIndex = 0;    // 1..8, the favourite whose Slot is "8"
    bool Placed = false;  // a place has been applied: its zone and window are known
};

// Parallel tables of the eight favourites, indexed 1..8 (element 0 unused).
struct FavouriteLocations {
    template <typename T>
    using Table = std::array<T, FavouriteCount + 1>;
    Table<QString> FavouriteNames;
    Table<QString> FavouriteCities;
    Table<QString> FavouriteKeys;
    Table<QString> FavouriteCoordinates;
    Table<QString> FavouriteCoordinatesDMS;
    Table<double> FavouriteLatitudes{};   // south negative
    Table<double> FavouriteLongitudes{};  // east negative
    Table<QString> FavouriteZoneTexts;
    Table<double> FavouriteZones{};
    Table<int> FavouriteDstStart{};
    Table<int> FavouriteDstEnd{};
    Table<std::uint8_t> FavouriteDstFlags{};
    // Each favourite's rule (zeros without one) and the year of its own standard time that its
    // window belongs to, so that the window follows the place into a new year.
    Table<DstRule> FavouriteDstRules{};
    Table<int> FavouriteDstYears{};
    int ReplaceIndex = 1;        // the favourite the next store overwrites
    int HomeFavouriteIndex = 1;  // the home's position, kept for the replace dialog
};

// "City, Country", the country shortened to its initials (or first three letters when it is
// one word) when the whole is longer than 20 characters.
QString BuildFavouriteName(const QString &city, const QString &country);

// Rebuilds the tables and the home record from the favourites file's records. The record at
// settings.MemLocationSlot fills the home record. Each favourite's window is that of the year
// its own standard time reads at the universal instant `utc`, and its flag is judged at that
// time, in the mode settings.HomeDstMode.
void LoadFavourites(const std::vector<TLocationRec> &records, const QStringList &zoneLabels, const QDateTime &utc,
                    const WorldTimeSettings &settings, HomeLocation &home, FavouriteLocations &favs);

// The tick's day roll-over: the flags again from the windows already stored, each judged at
// its own place's standard time.
void RefreshDstFlags(const QDateTime &utc, int dstMode, HomeLocation &home, FavouriteLocations &favs);

// The windows of the home and of every favourite whose own date has crossed into another year
// since they were worked out (a program that keeps running over the new year, a clock set
// forward or back, a wake from sleep), with the flags of those places. True when any changed.
bool RefreshDstWindows(const QDateTime &utc, int dstMode, HomeLocation &home, FavouriteLocations &favs);

// Whether the home's daylight saving is in force at the universal instant `utc`, judged at the
// home's own standard time with its window of the current year.
bool HomeDstInForceAt(const QDateTime &utc, int dstMode, const HomeLocation &home);

// The home's own clock at the universal instant `utc` (PlaceTimeAt with the home's zone and
// daylight saving): the moment the calendar's today, the alarms and the home's astronomy read.
QDateTime HomeTimeAt(const QDateTime &utc, int dstMode, const HomeLocation &home);

// Makes `rec` the home place's position, zone and rule: coordinates, zone label and hours,
// HomeDstRule, the windows of the current year and of the calendar's year, DstInForceNow.
void ApplyHomePlace(const TLocationRec &rec, const QStringList &zoneLabels, const QDateTime &utc, int calendarYear,
                    int dstMode, HomeLocation &home);

// The home window of the year the calendar shows (0, 0 in mode None or without a rule).
DstWindow CalendarYearDstWindow(const HomeLocation &home, int dstMode, int year);

// Records sorted by City as the writers sort them: seven passes over the neighbouring pairs,
// comparing the names byte by byte.
void SortFavouriteRecords(std::vector<TLocationRec> &records);

// The two rewrites of the favourites file change the file's records, the home and the
// location keys in place. Callers work on copies and keep them once the file (and then the
// location keys of Data\SCHEMES.INI) has been written; a refused or failed write leaves
// everything as it was.

// "Original Store": puts `currentCity` over favourite `replaceIndex`, keeping its Slot, and
// follows the home's new position in MemLocationSlot (and LocationCode while the saved list is
// the one the home was chosen from).
enum class StoreResult { Stored, AlreadyFavourite };
StoreResult StoreOverFavourite(LocationListFile &file, const TLocationRec &currentCity, int replaceIndex,
                               const HomeLocation &home, WorldTimeSettings &settings);

// "Use": makes the favourite named like `currentCity` the home place and recomputes everything
// the home feeds, including the rule the calendar resolves for `calendarYear`, at once.
enum class UseResult { MadeHome, AlreadyHome, NotFavourite };
UseResult UseFavouriteAsHome(LocationListFile &file, const TLocationRec &currentCity, const QStringList &zoneLabels,
                             const QDateTime &utc, int calendarYear, WorldTimeSettings &settings, HomeLocation &home,
                             FavouriteLocations &favs);

// The 1-based position of the home favourite (Slot "8") in the favourites file at `path`; 1
// when the file cannot be read or names no home. The location keys that put the home back
// after a restore of the file are this position (Mem Location) and one less (Location Code)
// in the favourites' own list.
int HomeFavouritePosition(const QString &path);

// ---- A first start: the home place from the computer's time zone ---------------------------

// The city a tz zone name stands for, folded for comparison: its last part, underscores as
// blanks, without accents or case ("America/New_York" gives "new york"); empty for a name
// that names no city ("UTC", "Etc/GMT+5").
QString CityOfZoneName(const QByteArray &zoneId);
// The same folding of a place's city name ("São Paulo" gives "sao paulo").
QString FoldedCityName(const QString &city);
// Whether `rec` is the place of a zone: its city folds to `zoneCity` and its zone (a line of
// `zoneLabels`) is `standardHours`, the zone's standard offset.
bool PlaceMatchesZone(const TLocationRec &rec, const QString &zoneCity, double standardHours,
                      const QStringList &zoneLabels);
// Makes `place` the home of the favourites file: stored over the favourite whose Slot is "1"
// when it is not among them, then used as "Use" does (its Slot becomes "8"; the list the
// settings locate the home in is the favourites' own). False, with nothing changed, when
// `place` already is the home.
bool MakeHomeOnFirstStart(LocationListFile &favourites, const TLocationRec &place, const QStringList &zoneLabels,
                          const QDateTime &utc, WorldTimeSettings &settings);

// The rows of the "Replace Favourite" dialog for a store of `currentCity`.
struct ReplaceRows {
    bool alreadyFavourite = false;
    std::array<QString, FavouriteCount + 2> upper;  // rows 1..8, row 9 the place to store
    std::array<QString, FavouriteCount + 2> lower;
};
ReplaceRows BuildReplaceRows(const LocationListFile &file, const TLocationRec &currentCity,
                             const QStringList &zoneLabels, bool dmsDisplay, FavouriteLocations &favs);

// The home summary line ("Name [coordinates], TZ: +00.00, DST: Active") with and without its
// daylight-saving part.
void BuildHomeSummary(const FavouriteLocations &favs, int homeIndex, bool dmsDisplay, HomeLocation &home);

// Texts of the home coordinates on the Location tab: degrees and minutes, or two decimals.
QString HomeLatitudeText(double latitude, bool dmsDisplay);
QString HomeLongitudeText(double longitude, bool dmsDisplay);

}  // namespace worldtime
