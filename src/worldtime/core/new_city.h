// A place of the user's own: the checks of the new-city dialog, the record it builds, and the
// eight-place ring of the user-defined list (Data\User Defined.TXT).
#pragma once

#include "worldtime/core/location_lists.h"
#include "worldtime/core/location_record.h"

#include <QString>
#include <QStringList>

namespace worldtime {

inline constexpr int UserPlaceCount = 8;
// The city and country boxes take at most this many characters.
inline constexpr int NewCityNameLength = 15;

// The day-code choices of a rule: "Last", "1st" .. "31st" (index = day code).
QStringList DstDayCodeItems();

// What the dialog's boxes hold when "Save" is pressed. Indexes are the choosers' item
// indexes, -1 when nothing is chosen.
struct NewCityEntry {
    QString City, Country;
    QString LatitudeText, LongitudeText;  // decimal degrees
    bool DegreesMinutes = false;          // "D°M'": the four boxes below give the coordinates
    QString LatDegText, LatMinText, LonDegText, LonMinText;
    int BearingNSIndex = 0;                                 // 0 "N", 1 "S"
    int BearingWEIndex = 0;                                 // 0 "W", 1 "E"
    int TimeZoneIndex = -1;                                 // line of the zone file, 0-based
    int TimeZoneCount = 0;                                  // lines the zone chooser holds
    bool RuleChosen = false;                                // "Daylight Saving As Per Rule"
    int StartDay = -1, StartWeekday = -1, StartMonth = -1;  // day code, weekday 0..6 or 7, month index 0..11
    int EndDay = -1, EndWeekday = -1, EndMonth = -1;
};

struct NewCityCheck {
    QString error;  // the message of the first failed check; empty when the place is sound
    // With degrees and minutes: the composed coordinates with five decimals, for the decimal
    // boxes and the file.
    QString LatitudeText, LongitudeText;
    TLocationRec record;  // without its Slot
    bool ok() const { return error.isEmpty(); }
};

// The checks in the dialog's order, each on the values that will be stored: with degrees and
// minutes the coordinate checks see the composed values. A place needs a time zone, and a rule
// needs every one of its six choices, a month for each end and a day of the month for a fixed
// date.
NewCityCheck CheckNewCity(const NewCityEntry &entry);

// A new place into the ring: the oldest place (Slot "1") gives way, the others move one
// nearer the oldest end, the new one is "8", and the eight are sorted by city.
// Returns the 0-based position of the new place afterwards.
int AddUserPlace(LocationListFile &list, const TLocationRec &place);

// An edited place takes the position of the record named like it and keeps `slot`. False when
// no record has that city.
bool AmendUserPlace(LocationListFile &list, const TLocationRec &place, const QString &slot);

}  // namespace worldtime
