/*
 * Checks what the new-city dialog holds, turns a sound entry into a location record and keeps the
 * user's places in a list of fixed size. Both coordinates are read into one common form first, so
 * the checks and the stored record work from the same text and value. The checks yield a message,
 * and a record is filled in only when that message is empty. The record leaves its Slot unset;
 * adding or amending a place supplies it, as Slot holds a place's age while the list itself is
 * kept in another order.
 */
#include "worldtime/core/new_city.h"

#include "worldtime/core/dst_rules.h"
#include "worldtime/core/favourites.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace worldtime {

namespace {

// The C locale fixes "." as the decimal point for every user. "nan" and "inf" convert without
// error, hence the isfinite test: a NaN would pass the range checks, since every comparison with
// it is false.
std::optional<double> decimalOf(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// An empty box, a fraction such as "30.5" or a number too big for an int gives none.
std::optional<int> wholeOf(const QString &text)
{
    bool ok = false;
    const int v = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// One coordinate as the dialog reads it: the decimal box, or degrees and minutes.
struct Coordinate {
    std::optional<double> value;  // none when its text does not convert
    // Both stay 0 for a decimal entry, which lets the degree and minute checks pass without asking
    // which form was used.
    int degrees = 0, minutes = 0;
    QString text;  // the text that will be stored
};

// Degrees 51 and minutes 30 give the value 51.5 and the text "51.50000". If either box does not
// convert, value and text both stay empty. Ranges are not tested here: 10 degrees 75 minutes
// becomes 11.25, and it is the minutes check in firstFault that refuses it.
Coordinate readCoordinate(const QString &decimalText, bool dms, const QString &degText, const QString &minText)
{
    Coordinate c;
    if (!dms) {
        c.text = decimalText.trimmed();
        c.value = decimalOf(c.text);
        return c;
    }
    const std::optional<int> d = wholeOf(degText), m = wholeOf(minText);
    if (!d || !m)
        return c;
    c.degrees = *d;
    c.minutes = *m;
    c.value = *d + *m / 60.0;
    c.text = QString::number(*c.value, 'f', 5);
    return c;
}

const QString kLatitudeRange = QStringLiteral("Latitude must be between 0 and 90");
const QString kLongitudeRange = QStringLiteral("Longitude must be between 0 and 180");

// Returns the message of the first failed row, so the order of the table decides which fault the
// user sees when there are several.
QString firstFault(const NewCityEntry &e, const Coordinate &lat, const Coordinate &lon)
{
    // -1 marks a chooser with nothing chosen. This is tested ahead of endSound, which therefore
    // gets no negative index.
    const bool ruleComplete = e.StartDay >= 0 && e.StartWeekday >= 0 && e.StartMonth >= 0 && e.EndDay >= 0 &&
                              e.EndWeekday >= 0 && e.EndMonth >= 0;
    // A fixed date needs a day of the month, and each end a month ("N/A" is none).
    const auto endSound = [](int day, int weekday, int month) {
        // Day code 0 ("Last") is accepted with a weekday but not with FixedDateWeekday, where it
        // names no day.
        return day <= 31 && weekday <= FixedDateWeekday && month < 12 && (weekday != FixedDateWeekday || day >= 1);
    };
    // All the conditions are evaluated while the table is built, before any row is looked at. A
    // row that reads a coordinate's value must therefore test for its presence itself, even though
    // an earlier row already reports a missing one.
    const struct {
        bool failed;
        const char *message;
    } checks[] = {
        {e.City.trimmed().isEmpty(), "You must enter a city name!"},
        {e.Country.trimmed().isEmpty(), "You must enter a country name!"},
        {e.City == e.Country, "Please ensure the name of your city and country differ!"},
        {!lat.value, "Latitude must be between 0 and 90"},
        {!lon.value, "Longitude must be between 0 and 180"},
        {lat.value && (*lat.value > 90 || *lat.value < 0), "Latitude must be between 0 and 90"},
        {lon.value && (*lon.value > 180 || *lon.value < 0), "Longitude must be between 0 and 180"},
        {e.BearingNSIndex != 0 && e.BearingNSIndex != 1, "Latitude must be North or South!"},
        {e.BearingWEIndex != 0 && e.BearingWEIndex != 1, "Longitude must be West or East!"},
        {lat.minutes < 0 || lat.minutes > 59, "Latitude minutes must be in range 0 to 59!"},
        {lon.minutes < 0 || lon.minutes > 59, "Longitude minutes must be in range 0 to 59!"},
        {lat.degrees < 0 || lat.degrees > 90, "Latitude must be in range 0 to 90!"},
        {lon.degrees < 0 || lon.degrees > 180, "Longitude must be between 0 and 180"},
        {e.TimeZoneIndex < 0 || e.TimeZoneIndex >= e.TimeZoneCount, "You must choose a time zone!"},
        {e.RuleChosen && (!ruleComplete || !endSound(e.StartDay, e.StartWeekday, e.StartMonth) ||
                          !endSound(e.EndDay, e.EndWeekday, e.EndMonth)),
         "You have not selected valid dates for Daylight Saving Time!"},
    };
    for (const auto &c : checks)
        if (c.failed)
            return QLatin1String(c.message);
    return {};
}

}  // namespace

QStringList DstDayCodeItems()
{
    QStringList items{QStringLiteral("Last")};
    for (int d = 1; d <= 31; ++d) {
        // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22 and 23 follow
        // their last digit.
        const int lastTwo = d % 100;
        const char *suffix = "th";
        if (lastTwo < 11 || lastTwo > 13) {
            switch (d % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
            }
        }
        items << QString::number(d) + QLatin1String(suffix);
    }
    return items;
}

NewCityCheck CheckNewCity(const NewCityEntry &e)
{
    NewCityCheck result;
    const Coordinate lat = readCoordinate(e.LatitudeText, e.DegreesMinutes, e.LatDegText, e.LatMinText);
    const Coordinate lon = readCoordinate(e.LongitudeText, e.DegreesMinutes, e.LonDegText, e.LonMinText);
    // Handed back before the checks, so a refused entry returns its coordinate texts too.
    result.LatitudeText = lat.text;
    result.LongitudeText = lon.text;
    result.error = firstFault(e, lat, lon);
    if (!result.ok())
        return result;

    TLocationRec &r = result.record;
    r.City = e.City;
    r.Country = e.Country;
    r.Latitude = lat.text;
    r.BearingNS = e.BearingNSIndex == 0 ? QStringLiteral("N") : QStringLiteral("S");
    r.Longitude = lon.text;
    r.BearingWE = e.BearingWEIndex == 0 ? QStringLiteral("W") : QStringLiteral("E");
    // The record counts zones from 1: the chooser's index 0 is stored as "1".
    r.TimeZone = QString::number(e.TimeZoneIndex + 1);
    if (e.RuleChosen) {
        r.Dst = QStringLiteral("Yes");
        // Months are stored from 1, so index 2 becomes "3"; day codes and weekdays go in
        // unchanged. The order here must match record fields 8 to 13, which the loop fills by
        // number.
        const int values[6] = {e.StartDay, e.StartWeekday, e.StartMonth + 1, e.EndDay, e.EndWeekday, e.EndMonth + 1};
        for (int i = 0; i < 6; ++i)
            LocationField(r, 8 + i) = QString::number(values[i]);
    } else {
        r.Dst = QStringLiteral("No");
        for (int i = 0; i < 6; ++i)
            LocationField(r, 8 + i) = QStringLiteral("0");
    }
    return result;
}

int AddUserPlace(LocationListFile &list, const TLocationRec &place)
{
    auto &records = list.records;
    // A short list is padded with empty records and a longer one cut, so the ranks below run
    // exactly from 0 to UserPlaceCount - 1.
    while (records.size() < std::size_t(UserPlaceCount))
        records.emplace_back();
    records.resize(std::size_t(UserPlaceCount));

    // Oldest first by Slot; a slot that is no number counts as oldest, so a damaged ring heals.
    std::vector<std::size_t> byAge(records.size());
    for (std::size_t i = 0; i < byAge.size(); ++i)
        byAge[i] = i;
    // Sorting indexes leaves the records where they are; a stable sort lets equal slots keep their
    // list order.
    std::stable_sort(byAge.begin(), byAge.end(), [&](std::size_t a, std::size_t b) {
        return TextToInt(records[a].Slot) < TextToInt(records[b].Slot);
    });
    const std::size_t replaced = byAge.front();
    // Slots are rewritten from rank instead of lowered by one, which also closes gaps and
    // duplicates: the second oldest becomes "1" and the youngest so far "7".
    for (std::size_t age = 1; age < byAge.size(); ++age)
        records[byAge[age]].Slot = QString::number(int(age));
    records[replaced] = place;
    records[replaced].Slot = QString::number(UserPlaceCount);

    // Sorting moves the new record, so its position has to be looked up again by city and country.
    SortFavouriteRecords(records);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].City == place.City && records[i].Country == place.Country)
            return int(i);
    return 0;
}

// The city alone identifies the record, and only the first match is replaced. The list is not
// sorted again, so the place keeps its position.
bool AmendUserPlace(LocationListFile &list, const TLocationRec &place, const QString &slot)
{
    for (TLocationRec &r : list.records) {
        if (r.City == place.City) {
            r = place;
            // Must follow the copy, which overwrites the old Slot with that of `place`.
            r.Slot = slot;
            return true;
        }
    }
    return false;
}

}  // namespace worldtime
