// A place as the location lists store it: fifteen short text fields, and the numbers read
// from them.
#pragma once

#include <QString>
#include <QStringList>

namespace worldtime {

// Field order is the order of the lines in every list file.
struct TLocationRec {
    QString City;
    QString Country;
    QString Latitude;   // unsigned degrees, 0..90
    QString BearingNS;  // "N" or "S"
    QString Longitude;  // unsigned degrees, 0..180
    QString BearingWE;  // "W" or "E"
    QString TimeZone;   // 1-based line of the zone label file
    QString Dst;        // "Yes" when the six rule fields hold a rule
    QString StartDay;
    QString StartWeekday;
    QString StartMonth;
    QString EndDay;
    QString EndWeekday;
    QString EndMonth;
    QString Slot;  // favourites and user-defined list only

    bool operator==(const TLocationRec &) const = default;
};

inline constexpr int LocationFieldCount = 15;
// Lines of a record without the Slot field, before its blank line.
inline constexpr int LocationFieldsWithoutSlot = 14;

QString &LocationField(TLocationRec &rec, int index);
const QString &LocationField(const TLocationRec &rec, int index);

// The six rule numbers of a place, 0 when the place keeps no daylight saving.
struct DstRule {
    int StartWeekday = 0;
    int StartMonth = 0;
    int EndWeekday = 0;
    int EndMonth = 0;
    int StartDay = 0;  // day code: 0 last, 1..4 occurrence, or the day of the month with weekday 7
    int EndDay = 0;

    bool operator==(const DstRule &) const = default;
};

// Conversions that, like the program always has, treat unreadable text as 0.
double TextToDouble(const QString &text);
int TextToInt(const QString &text);
// Two decimals with a point, the form coordinates are shown and rewritten in.
QString TwoDecimals(double value);

bool HasDstRule(const TLocationRec &rec);
DstRule DstRuleOf(const TLocationRec &rec);  // zeros without a rule
int TimeZoneLine(const TLocationRec &rec);

// Signed coordinates: north positive, WEST positive.
double SignedLatitude(const TLocationRec &rec);
double SignedLongitude(const TLocationRec &rec);

// Zone labels: one per line of the zone file; a place's TimeZone n selects line n.
QString ZoneLabelAt(const QStringList &labels, int line);
// Characters 2..7 of a label carry the offset in decimal hours ("+05.50"); an offset that is no
// number or lies beyond kMaxZoneHours either way reads as 0.
inline constexpr double kMaxZoneHours = 14.0;
QString ZoneTextOf(const QString &label);
double ZoneHoursOf(const QString &label);

}  // namespace worldtime
