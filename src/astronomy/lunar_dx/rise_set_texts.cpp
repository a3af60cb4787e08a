/*
 * Turns the library's numeric rise, transit and set results for the Sun or the Moon into display
 * strings, and an azimuth into a compass name. Usually the date's daylight saving is worked out
 * first, the library is called once, and the returned status decides the wording and the order of
 * the parts. The Julian view first converts its date to the library's calendar, calls the library
 * directly for the Sun, then hands that date to the Moon routine. ukDstStartFlag belongs to the
 * caller, so a value written for one date lasts until a later call rewrites it.
 */
#include "astronomy/lunar_dx/rise_set_texts.h"

#include "astronomy/core/moon_chi.h"
#include "astronomy/lunar_dx/lunar_dx.h"
#include "base/text_helpers.h"
#include "worldtime/core/dst_rules.h"

#include <QDate>

#include <cmath>
#include <tuple>

namespace astronomy {

namespace {

// Outputs of one library call. The meaning of status depends on the body: 2 is a day without rise
// or set for the Sun, but a day that begins with moonset for the Moon.
struct RiseSetResult {
    std::int32_t riseHour = 0, riseMinute = 0, transitHour = 0, transitMinute = 0, setHour = 0, setMinute = 0;
    // Element 0 stays unused so that the indexes match the library's numbers; 1 and 2 are the
    // azimuths at rise and set.
    double reals[10] = {};  // 1..9 as the library numbers them
    QString text;
    std::int32_t status = 0;
    std::uint8_t above = 0;
};

RiseSetResult callRiseAndSet(int body, const ObserverPlace &place, std::int32_t ukDstStartFlag, int weekday, int day,
                             int month, int year, int dstMode, const DayDaylightSaving &dst)
{
    RiseSetResult r;
    lunar_dx::RiseAndSet(body, weekday, ukDstStartFlag, day, month, year, place.Latitude, place.Longitude,
                         place.TimeZone, 0, static_cast<std::int16_t>(dstMode), dst.InForce, dst.StartDay, dst.EndDay,
                         0, r.riseHour, r.riseMinute, r.transitHour, r.transitMinute, r.setHour, r.setMinute,
                         r.reals[1], r.reals[2], r.reals[3], r.reals[4], r.reals[5], r.reals[6], r.reals[7], r.reals[8],
                         r.reals[9], r.text, r.status, r.above);
    return r;
}

// With the daylight saving of the date at the place.
RiseSetResult riseAndSet(int body, const ObserverPlace &place, std::int32_t &ukDstStartFlag, int weekday, int day,
                         int month, int year)
{
    // Has to come before the call below, which passes on the flag this may have just rewritten.
    const DayDaylightSaving dst = PrepareDaylightSaving(place, day, month, year, ukDstStartFlag);
    return callRiseAndSet(body, place, ukDstStartFlag, weekday, day, month, year, place.DstMode, dst);
}

// The Julian view counts its days in the Julian calendar up to the changeover the user chose (the
// day after 4 October 1582 or after 2 September 1752); the library counts them in the Julian
// calendar up to 4 October 1582 only. A view date as the library counts it, so that the Sun and
// the Moon are those of the same day.
void viewDateForLibrary(CalendarChangeover changeover, int &day, int &month, int &year)
{
    // Tuples compare year first, then month, then day, so the bound itself is already Gregorian.
    const bool julian = changeover == CalendarChangeover::September1752
                            ? std::tuple(year, month, day) < std::tuple(1752, 9, 14)
                            : std::tuple(year, month, day) < std::tuple(1582, 10, 15);
    if (!julian)
        return;
    // Going through the day number keeps the physical day: with the 1752 changeover, 2 September
    // 1752 becomes 13 September 1752. Dates up to 4 October 1582 come back unchanged. The casts
    // need a year from 0 to 65535.
    const long double jd = JulianCalendarToJD(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                              static_cast<std::uint16_t>(day));
    std::uint16_t y = 0, m = 0, d = 0;
    JDToCalendarDateDefault(jd, y, m, d);
    day = d;
    month = m;
    year = y;
}

// The three lengths of one Moon text.
struct MoonTexts {
    QString shortText, medium, longText;
};

}  // namespace

DayDaylightSaving PrepareDaylightSaving(const ObserverPlace &place, int day, int month, int year,
                                        std::int32_t &ukDstStartFlag)
{
    DayDaylightSaving dst;
    // Noon is the probe: if the hour comes back changed, daylight saving is in force. Starting
    // from 12, an added hour cannot roll over into the next date, and the copies leave the date
    // asked for intact for the day-of-year test.
    int hour = 12, d = day, m = month, y = year;
    worldtime::AddDaylightSavingHour(place.DstStart, place.DstEnd, place.DstMode, hour, d, m, y);
    dst.InForce = hour != 12;
    if (dst.InForce) {
        // Leap years shift this number: 31 March is day 90 in a common year and day 91 in a leap
        // year, so the window must have been computed for this same year.
        const int dayOfYear = QDate(year, month, day).dayOfYear();
        dst.StartDay = dayOfYear == place.DstStart;
        // The start wins if both ends of the window fall on the same day, so the two flags are not
        // set together.
        dst.EndDay = !dst.StartDay && dayOfYear == place.DstEnd;
        ukDstStartFlag =
            dst.StartDay && place.TimeZone == 0.0 && place.Latitude > 49.0 && place.Latitude < 62.0 ? 1 : 0;
    }
    return dst;
}

void SunRiseTransitSetText(const ObserverPlace &place, std::int32_t &ukDstStartFlag, bool use24HourClock, int weekday,
                           int day, int month, int year, int layout, bool &hasTimes, QString &text,
                           QString &azimuthAtRise, QString &azimuthAtSet)
{
    const RiseSetResult r = riseAndSet(lunar_dx::BodySun, place, ukDstStartFlag, weekday, day, month, year);
    // Both statuses mean no rise or set for the Sun, so the hours are not formatted and the above
    // flag alone picks the wording.
    if (r.status == 1 || r.status == 2) {
        hasTimes = false;
        if (layout == 2)
            text = r.above ? QStringLiteral("Above") : QStringLiteral("Below");
        else
            text = r.above ? QStringLiteral("Sun always above the horizon!")
                           : QStringLiteral("Sun always below the horizon!");
    } else {
        const QString rise = base::FormatHourMinute(r.riseHour, r.riseMinute, use24HourClock);
        QString transit = base::FormatHourMinute(r.transitHour, r.transitMinute, use24HourClock);
        const QString set = base::FormatHourMinute(r.setHour, r.setMinute, use24HourClock);
        // Hours 13 to 21 read 1 to 9 on a 12-hour clock and need the extra digit; 22 and 23 read
        // 10 and 11 and do not.
        if (layout == 2 && !use24HourClock && (r.transitHour < 10 || (r.transitHour >= 13 && r.transitHour <= 21)))
            transit.prepend(QLatin1Char('0'));  // keeps the report's columns aligned
        switch (layout) {
        case 1:
            text = QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Transit: ") + transit +
                   QStringLiteral(", Sunset: ") + set;
            break;
        case 2: text = rise + QStringLiteral("  ") + transit + QStringLiteral("  ") + set; break;
        case 3: text = QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Sunset: ") + set; break;
        default:
            text = QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Transit: ") + transit + QLatin1Char(' ') +
                   r.text + QStringLiteral(", Sunset: ") + set;
            break;
        }
    }
    // Written on days without rise or set too. Rounding does not wrap, so 359.6 gives "360" and
    // not "0".
    azimuthAtRise = QString::number(std::lround(r.reals[1]));
    azimuthAtSet = QString::number(std::lround(r.reals[2]));
}

void MoonRiseTransitSetText(const ObserverPlace &place, std::int32_t &ukDstStartFlag, int weekday, int day, int month,
                            int year, bool use24Hour, QString &shortText, QString &longText, QString &mediumText,
                            std::int32_t &status, bool &transitShown)
{
    const RiseSetResult r = riseAndSet(lunar_dx::BodyMoon, place, ukDstStartFlag, weekday, day, month, year);
    status = r.status;
    // Neither rise nor set: all three lengths are filled here, and the return keeps the unused
    // hours from being formatted as times.
    if (r.status == 1) {
        transitShown = false;
        if (r.above) {
            shortText = mediumText = QStringLiteral("* Constantly Above Horizon *");
            longText = QStringLiteral("*** Moon Constantly Above The Horizon! ***");
        } else {
            shortText = mediumText = QStringLiteral("* Constantly Below Horizon *");
            longText = QStringLiteral("*** Moon Constantly Below The Horizon! ***");
        }
        return;
    }

    // The status fixes the order of the day: 2 is set, rise, transit; 3 is transit, rise, set; 4
    // is transit, set, rise; any other value left here is rise, transit, set.
    const bool setFirst = r.status == 2 || r.status == 4;
    const QString riseTime = base::FormatHourMinute(r.riseHour, r.riseMinute, use24Hour);
    const QString setTime = base::FormatHourMinute(r.setHour, r.setMinute, use24Hour);
    // A day can have a single event because the Moon rises and sets later from day to day. setTime
    // is already formatted by now, so it must not be shown when this is true.
    const bool noSecond = r.setHour == lunar_dx::NoEventHour;

    // The rise pair holds the day's first event, the set pair its second.
    MoonTexts first;
    // With status 4 and a rise pair of 3 and 5, the time 3:05 is a moonset and gets the label "S:
    // ".
    first.shortText = (setFirst ? QStringLiteral("S: ") : QStringLiteral("R: ")) + riseTime;
    first.medium = (setFirst ? QStringLiteral("Set: ") : QStringLiteral("Rise: ")) + riseTime;
    first.longText = (setFirst ? QStringLiteral("Moonset: ") : QStringLiteral("Moonrise: ")) + riseTime;
    MoonTexts second;
    // The blanks around N/A make it five characters wide, as wide as a time such as 12:34.
    second.shortText =
        (setFirst ? QStringLiteral("R: ") : QStringLiteral("S: ")) + (noSecond ? QStringLiteral(" N/A ") : setTime);
    second.medium =
        (setFirst ? QStringLiteral("Rise: ") : QStringLiteral("Set: ")) + (noSecond ? QStringLiteral("N/A") : setTime);
    second.longText = (setFirst ? QStringLiteral("Moonrise: ") : QStringLiteral("Moonset: ")) +
                      (noSecond ? QStringLiteral("N/A") : setTime);

    const MoonTexts transitNA{QStringLiteral("T:  N/A "), QStringLiteral("Transit: N/A"),
                              QStringLiteral("Transit: N/A")};
    MoonTexts transit = transitNA;
    // Status 2 puts the transit after the second event; when there is no second event the transit
    // stays N/A, whatever transitHour holds.
    if (noSecond && r.status == 2) {
        transitShown = false;
    } else if (r.transitHour != lunar_dx::NoEventHour) {
        const QString t = base::FormatHourMinute(r.transitHour, r.transitMinute, use24Hour);
        transit = {QStringLiteral("T: ") + t, QStringLiteral("Transit: ") + t, QStringLiteral("Transit: ") + t};
    } else {
        // No transit on the day: nothing to show its altitude for either.
        transitShown = false;
    }

    // TransitMovedLast gives the same sequence as FirstSecondTransit but uses the separate last
    // separator.
    enum class Order { FirstTransitSecond, TransitFirst, FirstSecondTransit, TransitMovedLast };
    Order order = Order::FirstTransitSecond;
    if (r.status == 3 || r.status == 4) {
        order = Order::TransitFirst;
        if (r.transitHour == 0) {
            // A transit just after midnight is shown only while the Moon then stands near due
            // south; otherwise it belongs to the night before.
            double jd = 0.0;
            // The time goes in as a fraction of the day: a transit at 0:30 adds 0.5 / 24, about
            // 0.021.
            lunar_dx::GregToJul(month, year, jd, day + (r.transitHour + r.transitMinute / 60.0) / 24.0);
            double sunRa = 0, sunDec = 0, moonRa = 0, moonDec = 0, sunAlt = 0, sunAz = 0, moonAlt = 0, moonAz = 0,
                   illuminated = 0, tilt = 0;
            lunar_dx::NowTimes(place.DstInForceNow, 3, sunRa, jd, place.Latitude, place.Longitude, place.TimeZone,
                               sunDec, moonRa, moonDec, sunAlt, sunAz, moonAlt, moonAz, illuminated, tilt);
            // The azimuth is rounded first, so 160 to 200 degrees pass: 159.6 becomes 160 and is
            // kept, 159.4 becomes 159 and is dropped. Of all the values NowTimes returns, only
            // this one is used.
            if (std::abs(std::lround(moonAz) - 180) > 20) {
                transitShown = false;
                // Replaces the time already built above, so the text and transitShown agree.
                transit = transitNA;
                order = Order::TransitMovedLast;
            }
        }
    } else if (r.status == 2) {
        order = Order::FirstSecondTransit;
    }

    // The lambda copies order when it is created, so it must stay below the branches that settle
    // it.
    auto join = [order](const QString &a, const QString &t, const QString &b, const QString &sep,
                        const QString &lastSep) {
        switch (order) {
        case Order::TransitFirst: return t + sep + a + sep + b;
        case Order::FirstSecondTransit: return a + sep + b + sep + t;
        case Order::TransitMovedLast: return a + sep + b + lastSep + t;
        default: return a + sep + t + sep + b;
        }
    };
    const QString blanks = QStringLiteral("  ");
    const QString comma = QStringLiteral(", ");
    shortText = join(first.shortText, transit.shortText, second.shortText, blanks, blanks);
    // The wider last separator shows only when a transit was moved to the end, as in "Rise: ..,
    // Set: ..,  Transit: N/A".
    mediumText = join(first.medium, transit.medium, second.medium, comma, QStringLiteral(",  "));
    longText = join(first.longText, transit.longText, second.longText, comma, QStringLiteral(",  "));
}

void JulianSunAstronomyTexts(const ObserverPlace &place, std::int32_t &ukDstStartFlag, bool use24HourClock, int day,
                             int julianMonth, int julianYear, CalendarChangeover changeover, QString &sunText,
                             QString &moonText)
{
    // Copies, because the conversion overwrites day, month and year; from there on all three are
    // in the library's calendar and must be used together.
    int month = julianMonth, year = julianYear;
    viewDateForLibrary(changeover, day, month, year);
    // The library takes a weekday but does not use it: the date's own, Monday first.
    const long double jd = CalendarDateToJDDefault(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                                   static_cast<std::uint16_t>(day));
    // Adding half a day makes the number whole for the entire civil day, and remainder 0 is a
    // Monday. 1 January 2000 gives 2451545, remainder 5, a Saturday.
    const int weekday = static_cast<int>(std::floor(jd + 0.5L)) % 7;
    // No daylight saving in the Julian view.
    const RiseSetResult r = callRiseAndSet(lunar_dx::BodySun, place, ukDstStartFlag, weekday, day, month, year, 0, {});
    if (r.status == 1 || r.status == 2) {
        sunText =
            r.above ? QStringLiteral("Sun constantly above horizon!") : QStringLiteral("Sun constantly below horizon!");
    } else {
        sunText = QStringLiteral("Rise: ") + base::FormatHourMinute(r.riseHour, r.riseMinute, use24HourClock) +
                  QStringLiteral(", Transit: ") +
                  base::FormatHourMinute(r.transitHour, r.transitMinute, use24HourClock) + QStringLiteral(", Set: ") +
                  base::FormatHourMinute(r.setHour, r.setMinute, use24HourClock);
    }
    // The Moon routine fills every length and flag; only the short text is kept, the others are
    // dropped here.
    QString longText, mediumText;
    std::int32_t status = 0;
    bool transitShown = true;
    MoonRiseTransitSetText(place, ukDstStartFlag, weekday, day, month, year, use24HourClock, moonText, longText,
                           mediumText, status, transitShown);
}

QString AzimuthToCompassPoint(double azimuth)
{
    static const char *const kPoints[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                            "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    // Written as a negated range so that NaN also ends in "N". Values outside 0 to 360 are not
    // wrapped: 450 gives "N", not "E", so the caller has to normalize first.
    if (!(azimuth >= 11.25 && azimuth < 348.75))
        return QStringLiteral("N");
    // For 90 degrees, 78.75 / 22.5 is 3.5, so the sector is 4, "E". The range test above keeps the
    // result between 1 and 15, inside the table.
    const int sector = 1 + static_cast<int>(std::floor((azimuth - 11.25) / 22.5));
    return QString::fromLatin1(kPoints[sector]);
}

}  // namespace astronomy
