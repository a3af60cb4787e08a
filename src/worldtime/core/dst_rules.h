// Daylight-saving rules: turning a rule into the days of the year it starts and ends, and
// whether daylight saving is in force at a given local standard hour.
#pragma once

#include "worldtime/core/location_record.h"

#include <QDateTime>

namespace worldtime {

// Weekdays run 0 Monday .. 6 Sunday; 7 in a rule marks a fixed date.
inline constexpr int FixedDateWeekday = 7;

struct WeekdayOccurrences {
    int FirstDay = 0, SecondDay = 0, ThirdDay = 0, FourthDay = 0, LastDay = 0;  // of the month
    int FirstDayOfYear = 0, SecondDayOfYear = 0, ThirdDayOfYear = 0, FourthDayOfYear = 0, LastDayOfYear = 0;
};

// The first to fourth and the last given weekday of a month.
WeekdayOccurrences GetWeekdayOccurrences(int weekday, int month, int year);

// Day of the year of one end of a rule: with weekday 7 the day code is the day of the month;
// otherwise 0 picks the last such weekday, 1..3 the first to third and any other code the
// fourth. A month outside 1..12 (a place without a rule), and a fixed date on a day outside
// 1..31 (no rule the program writes; a damaged list's), resolve to 0.
int ResolveDstDay(int dayCode, int weekday, int month, int year);

// Days of the year on which daylight saving begins and ends; 0 in either means none.
struct DstWindow {
    int Start = 0;
    int End = 0;
    bool operator==(const DstWindow &) const = default;
};

DstWindow ResolveDstWindow(const DstRule &rule, int year);
// A place without a rule has the window 0, 0.
DstWindow LocationDstWindow(const TLocationRec &rec, int year);

// The user's daylight-saving mode. "Manual" in the chooser and a stored 1 both mean Automatic.
enum DstModeValue { DstAutomatic = 0, DstAlways = 1, DstNone = 2 };
int DstModeFromChooser(int itemIndex);
int DstModeFromSetting(int stored);

// Adds the daylight-saving hour to a standard-time reading. Returns true when the day rolled
// over. Mode 0 follows the start/end window, 1 always adds, anything else never does.
bool AddDaylightSavingHour(int startDay, int endDay, int mode, int &hour, int &day, int &month, int &year);

// A local standard-time reading, as the clock gives it.
struct LocalMoment {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
};

// Whether daylight saving is in force at that moment: the hour is moved by the window and
// mode (02:00 standard time at both ends) and the mode is not None.
bool DstInForceAt(const DstWindow &window, int mode, const LocalMoment &at);

// The wall-clock time of a place `zoneHours` east of Greenwich, without daylight saving, at a
// universal instant; its date and time are returned as a time without a zone (a UTC value).
QDateTime StandardTimeAt(const QDateTime &utc, double zoneHours);
LocalMoment StandardMomentAt(const QDateTime &utc, double zoneHours);

// The same instant on a place's own clock: its standard time, an hour on while its daylight
// saving is in force. The date and time read as the place's clock reads them and the offset is
// the place's, so the value still compares and subtracts as the instant it is.
QDateTime PlaceTimeAt(const QDateTime &utc, double zoneHours, bool dstInForce);

}  // namespace worldtime
