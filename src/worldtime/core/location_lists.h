// The thirteen location list files, the zone label file, and reading and writing them.
#pragma once

#include "worldtime/core/location_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace worldtime {

inline constexpr int LocationListCount = 13;
inline constexpr int UserDefinedList = 9;
inline constexpr int MemorisedList = 10;
inline constexpr int CapitalsList = 11;
inline constexpr int AlphaList = 12;

struct LocationListInfo {
    const char *caption;   // the entry of the list chooser
    const char *fileName;  // under the Data folder
    int linesPerRecord;    // 16 where the record carries its Slot, else 15
};

// Index 0..12; anything else answers list 0.
const LocationListInfo &LocationList(int index);
bool ListHasSlot(int index);
// Program-folder path in the program's own spelling, e.g. "Data\UK.TXT".
QString LocationListPath(int index);
inline const char *const TimeZonesPath = "Data\\TimeZones.TXT";
inline const char *const FavouritesPath = "Data\\Memorised Locations.TXT";
inline const char *const UserDefinedPath = "Data\\User Defined.TXT";

// The city names of a list, in file order. After the count and blank lines the file is read
// in blocks of N records until it ends; a count below 1 gives no names.
QStringList ReadListCityNames(const QStringList &lines, int linesPerRecord);

// Record k (0-based) of a list. Lines missing at the end of the file read as empty fields;
// in a 15-line list the Slot field takes the record's blank line, so it is empty.
// A latitude or longitude that is no finite number of degrees within its range (at most 90
// and 180 either side of zero) reads as "0", as unreadable text does, and each such line adds
// "line <n>: ..." (1-based) to `faults` when given.
TLocationRec ReadListRecord(const QStringList &lines, int k, int linesPerRecord, QStringList *faults = nullptr);

// What is wrong with a list file's lines, each fault "line <n>: ..." (1-based): a first line
// that is no count of places (a whole number from 1 on), and the coordinates of its records
// that ReadListRecord reads as 0. Empty for a sound list.
QStringList LocationListFaults(const QStringList &lines, int linesPerRecord);

// A list read whole, as the favourites and user-defined writers need it.
struct LocationListFile {
    int count = 0;  // the count line as read
    std::vector<TLocationRec> records;
};
// Reads `count` records (at most maxRecords, when given) and pads to minRecords with empty
// records, so writers that always write a fixed number of records have them. Coordinates are
// checked as ReadListRecord checks them.
LocationListFile ParseLocationList(const QStringList &lines, int linesPerRecord, int minRecords = 0,
                                   int maxRecords = -1, QStringList *faults = nullptr);

// The file text: the count, a blank line, each record's fields (with Slot when asked)
// followed by a blank line; UTF-8 with CR LF.
QByteArray FormatLocationList(const LocationListFile &list, bool withSlot);
// Writes the file whole through a temporary file; on failure the old file stays and error
// says why.
bool SaveLocationList(const QString &path, const LocationListFile &list, bool withSlot, QString *error = nullptr);

}  // namespace worldtime
