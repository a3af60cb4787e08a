/*
 * Gives access to a place's text fields by index and turns them into numbers: daylight saving
 * rule, zone line, signed coordinates and zone offset. The numeric readers go through TextToDouble
 * or TextToInt, so a damaged field yields 0 rather than an error. For an offset, TimeZoneLine
 * gives the line, ZoneLabelAt the label and ZoneHoursOf the hours.
 */
#include "worldtime/core/location_record.h"

#include <cmath>

#include <array>

namespace worldtime {

namespace {

using FieldPtr = QString TLocationRec::*;
// The order is that of the lines in the list files; swapping two entries would load and save those
// fields crosswise.
constexpr std::array<FieldPtr, LocationFieldCount> kFields = {
    &TLocationRec::City,       &TLocationRec::Country,      &TLocationRec::Latitude,   &TLocationRec::BearingNS,
    &TLocationRec::Longitude,  &TLocationRec::BearingWE,    &TLocationRec::TimeZone,   &TLocationRec::Dst,
    &TLocationRec::StartDay,   &TLocationRec::StartWeekday, &TLocationRec::StartMonth, &TLocationRec::EndDay,
    &TLocationRec::EndWeekday, &TLocationRec::EndMonth,     &TLocationRec::Slot};

}  // namespace

// The index must be 0..14; at() throws std::out_of_range for anything else.
QString &LocationField(TLocationRec &rec, int index) { return rec.*kFields.at(index); }

const QString &LocationField(const TLocationRec &rec, int index) { return rec.*kFields.at(index); }

double TextToDouble(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

int TextToInt(const QString &text)
{
    bool ok = false;
    // Only whole numbers pass: "5.5" gives 0, not 5.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString TwoDecimals(double value) { return QString::number(value, 'f', 2); }

// The match is exact, so "yes" or "YES" counts as no rule.
bool HasDstRule(const TLocationRec &rec) { return rec.Dst == QLatin1String("Yes"); }

DstRule DstRuleOf(const TLocationRec &rec)
{
    // Numbers left in the rule fields are ignored unless Dst says "Yes".
    if (!HasDstRule(rec))
        return {};
    DstRule r;
    r.StartDay = TextToInt(rec.StartDay);
    r.StartWeekday = TextToInt(rec.StartWeekday);
    r.StartMonth = TextToInt(rec.StartMonth);
    r.EndDay = TextToInt(rec.EndDay);
    r.EndWeekday = TextToInt(rec.EndWeekday);
    r.EndMonth = TextToInt(rec.EndMonth);
    return r;
}

int TimeZoneLine(const TLocationRec &rec) { return TextToInt(rec.TimeZone); }

double SignedLatitude(const TLocationRec &rec)
{
    const double v = TextToDouble(rec.Latitude);
    return rec.BearingNS == QLatin1String("S") ? -v : v;
}

double SignedLongitude(const TLocationRec &rec)
{
    const double v = TextToDouble(rec.Longitude);
    // Only an exact "E" negates, so an empty bearing counts as west: "26.37" with "E" gives
    // -26.37.
    return rec.BearingWE == QLatin1String("E") ? -v : v;
}

QString ZoneLabelAt(const QStringList &labels, int line)
{
    // Lines count from 1, so an unreadable TimeZone, read as 0, gives an empty label and then an
    // offset of 0.
    return line >= 1 && line <= labels.size() ? labels.at(line - 1) : QString();
}

QString ZoneTextOf(const QString &label) { return label.mid(1, 6); }

double ZoneHoursOf(const QString &label)
{
    // The world's zones run from -12 to +14 hours; anything else in the file (an overflowing
    // "9e9999", "nan") is read as no offset, like a label that holds no number.
    const double hours = TextToDouble(ZoneTextOf(label));
    return std::isfinite(hours) && std::fabs(hours) <= kMaxZoneHours ? hours : 0.0;
}

}  // namespace worldtime
