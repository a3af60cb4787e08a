/*
 * Computes the instants and builds the strings for the astronomy labels, without keeping any state
 * between calls. Searches for an apsis or an eclipse run in terrestrial time, and delta T is taken
 * off the result before anyone sees it. A UT instant goes through LocalInstant to reach the home
 * clock, and from there to FormatAstroDateTime, directly or through ApsisText and EclipseText. The
 * remaining functions turn hours or degrees into whole parts and remainders for display.
 */
#include "astronomy/lunar_dx/real_time_texts.h"

#include "astronomy/core/delta_t.h"
#include "astronomy/core/moon_chi.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "astronomy/lunar_dx/twilight_distance.h"
#include "base/text_helpers.h"
#include "worldtime/core/dst_rules.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace astronomy {

namespace {

constexpr double kHour = 1.0 / 24.0;
constexpr double kMinute = 1.0 / 1440.0;
constexpr double kKmPerAU = 149600000.0;

// Midnight of this date is count 0.0, so 1.5 is noon on 31 December 1899.
const QDate kDayZero(1899, 12, 30);

// Added to a UT count this gives terrestrial time, subtracted from a terrestrial count it gives
// UT.
double deltaTDays(double count) { return DeltaTSeconds(count) / 86400.0; }

// The date and the whole minutes of a count (from day 0 on), the seconds rounded first so that
// 04:43:59.9999 reads 04:44.
QDateTime clockOf(double count)
{
    // floor keeps the fraction from 0 up to 1. A fraction that rounds up to 86400 seconds, such as
    // 23:59:59.9, is carried into the next date by addSecs.
    const double day = std::floor(count);
    const qint64 seconds = std::llround((count - day) * 86400.0);
    return QDateTime(kDayZero.addDays(qint64(day)), QTime(0, 0)).addSecs(seconds);
}

// Expects terrestrial time, unlike ApsisDistanceMiles. Both branches return miles, so refinePass
// can use one pair of starting values for the Sun and the Moon.
double distanceMilesTT(Apsis kind, double tt)
{
    if (kind == Apsis::Perihelion || kind == Apsis::Aphelion)
        return double(SunDistanceAU(tt)) * kKmPerAU * MilesPerKm;
    return double(MoonDistanceKm(tt)) * MilesPerKm;
}

bool nearest(Apsis kind) { return kind == Apsis::Perihelion || kind == Apsis::Perigee; }

// One pass of the refinement: from `start` in steps, while the distance keeps getting better.
double refinePass(Apsis kind, double start, double step, int steps)
{
    const bool smaller = nearest(kind);
    // Worse than any real distance of either body, so the first sample is accepted and bestTime is
    // a sampled time.
    double best = smaller ? 900000000.0 : 0.0;
    double bestTime = start;
    double t = start;
    for (int i = 0; i < steps; ++i) {
        const double d = distanceMilesTT(kind, t);
        // An equal distance ends the pass too. This finds the extremum only when the start lies
        // before it and the distance moves steadily towards it.
        if (smaller ? d >= best : d <= best)
            break;
        best = d;
        bestTime = t;
        t += step;
    }
    // The last improving sample; the true extremum can lie up to one step before or after it.
    return bestTime;
}

// Hours split into whole hours and rounded minutes (60 carried into the hour), of a time known
// to lie within the day.
void splitHours(double hours, int &h, int &m)
{
    h = int(std::trunc(hours));
    m = int(std::lround((hours - h) * 60.0));
    // 5.999 hours splits into 5 and 59.94 minutes, which rounds to 60 and becomes 6:00. In the
    // same way 23.995 becomes hour 24, which the caller has to handle.
    if (m == 60) {
        m = 0;
        ++h;
    }
}

QString clockText(int h, int m, bool use24Hour)
{
    const QString suffix = base::GetAmPmSuffix(use24Hour, h);
    return (use24Hour ? base::PadTwoDigits(h) : QString::number(h)) + QLatin1Char(':') + base::PadTwoDigits(m) + suffix;
}

QString plural(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1String(std::abs(n) == 1 ? one : many);
}

}  // namespace

bool MoonPictureDue(bool fullRefresh, int minute, int second)
{
    return fullRefresh || (second == 0 && minute % 5 == 0);
}

double LocalInstant(double utCount, double zone, const ShownDaylightSaving &dst)
{
    const double standard = utCount + zone * kHour;
    const QDateTime at = clockOf(standard);
    int hour = at.time().hour(), day = at.date().day(), month = at.date().month(), year = at.date().year();
    const worldtime::DstWindow window = worldtime::ResolveDstWindow(dst.Rule, year);
    // The helper works on the clock fields, and only whether it shifted them matters here. The
    // hour is then added to the count itself, so 23:30 standard time becomes 00:30 of the next
    // date without using the edited fields.
    const int before = hour;
    const bool rolled = worldtime::AddDaylightSavingHour(window.Start, window.End, dst.Mode, hour, day, month, year);
    return standard + ((rolled || hour != before) ? kHour : 0.0);
}

QString FormatAstroDateTime(double localCount, bool use24Hour, bool shortDayName)
{
    // Day and month names follow the system locale, while the word "at" stays English.
    const QDateTime at = clockOf(localCount);
    const QString date = QLocale::system().toString(at.date(), shortDayName ? QStringLiteral("ddd, d MMMM yyyy")
                                                                            : QStringLiteral("dddd, d MMMM yyyy"));
    return date + QStringLiteral(" at ") + base::FormatHourMinute(at.time().hour(), at.time().minute(), use24Hour);
}

double ApsisDistanceMiles(Apsis kind, double utCount) { return distanceMilesTT(kind, utCount + deltaTDays(utCount)); }

double NextApsisUT(Apsis kind, double utNow)
{
    auto passage = [kind](double tt) {
        switch (kind) {
        case Apsis::Perihelion: return NextPerihelion(tt);
        case Apsis::Aphelion: return NextAphelion(tt);
        case Apsis::Perigee: return NextPerigee(tt);
        case Apsis::Apogee: return NextApogee(tt);
        }
        return tt;
    };
    auto refined = [kind](double x) {
        // 120 hourly steps cover five days from two days before the engine's date. The best hour
        // can be off by an hour either way, so the second pass starts an hour early and its 180
        // minutes reach two hours past it.
        const double hourly = refinePass(kind, std::floor(x) - 2.0, kHour, 120);
        const double best = refinePass(kind, hourly - kHour, kMinute, 180);
        return best - deltaTDays(best);
    };
    // The engine's perihelion and aphelion are mean passages, up to two days from the true ones:
    // start a little before now, so a true passage still to come is not skipped for the next
    // year's, and go on to the next one when the found passage is already past.
    const double tt = utNow + deltaTDays(utNow);
    double x = passage(tt - 5.0);
    double found = refined(x);
    // Both sides are UT, since refined() has already removed delta T. Starting again from x + 5.0
    // puts the search beyond the passage just rejected.
    if (found <= utNow)
        found = refined(passage(x + 5.0));
    return found;
}

QString ApsisText(Apsis kind, double localCount, bool use24Hour, const QString &distanceText)
{
    // Indexed by the Apsis value, so the order must match the enum.
    static const char *const kNames[4] = {"Next Perihelion: ", "Next Aphelion: ", "Next Perigee: ", "Next Apogee: "};
    return QLatin1String(kNames[int(kind)]) + FormatAstroDateTime(localCount, use24Hour, true) +
           QStringLiteral(", Distance: ") + distanceText;
}

ShownEclipse NextShownEclipse(bool solar, const QDate &today, double zone, const ShownDaylightSaving &dst)
{
    ShownEclipse shown;
    double x = EncodeAstroDate(std::uint16_t(today.year()), 1, 1);
    // Two eclipse seasons a year: a few years of lunations always hold the next one.
    for (int lunation = 0; lunation < 80; ++lunation, x += 28.0) {
        const TEclipseKind kind = NextEclipse(x, solar);
        if (kind == EclipseNone)
            continue;
        // x is now the eclipse's terrestrial time, not the start of the search. Adding 28 days to
        // it stays short of a lunation of about 29.5 days, so the next new or full Moon is not
        // stepped over.
        const double local = LocalInstant(x - deltaTDays(x), zone, dst);
        // Counts calendar dates, not 24-hour spans: ten past midnight tomorrow is 1 day away even
        // late this evening, and an eclipse earlier today still counts as 0.
        const int days = int(today.daysTo(clockOf(local).date()));
        if (days < 0)
            continue;
        shown.Kind = kind;
        shown.LocalCount = local;
        shown.Days = days;
        return shown;
    }
    // Kind is still EclipseNone here, which EclipseText turns into an empty string.
    return shown;
}

QString EclipseText(bool solar, const ShownEclipse &eclipse, bool use24Hour)
{
    static const char *const kSolar[6] = {"",
                                          "Partial Solar Eclipse: ",
                                          "Non-Central Solar Eclipse: ",
                                          "Annular Solar Eclipse: ",
                                          "Circular Total Solar Eclipse: ",
                                          "Total Solar Eclipse: "};
    // Indexed by the eclipse kind; the empty entries keep the partial, total and penumbral names
    // at their own values.
    static const char *const kLunar[7] = {
        "", "Partial Lunar Eclipse: ", "", "", "", "Total Lunar Eclipse: ", "Penumbral Lunar Eclipse: "};
    // The limits are the last index of each table, so a penumbral kind is refused for the Sun.
    if (eclipse.Kind == EclipseNone || eclipse.Kind > (solar ? 5 : 6))
        return QString();
    const QString name = QLatin1String(solar ? kSolar[eclipse.Kind] : kLunar[eclipse.Kind]);
    const QString count = eclipse.Days == 0   ? QStringLiteral(" (Today)")
                          : eclipse.Days == 1 ? QStringLiteral(" (1 day)")
                                              : QStringLiteral(" (%1 days)").arg(eclipse.Days);
    return name + FormatAstroDateTime(eclipse.LocalCount, use24Hour) + count;
}

TwilightLine MakeTwilightLine(int twilightType, const QString &twilightText, double twilightHours, bool begins,
                              double beginHours, bool ends, double endHours, bool use24Hour)
{
    static const char *const kNames[3] = {"Civil Twilight: ", "Nautical Twilight: ", "Astronomical Twilight: "};
    TwilightLine line;
    // Returns with Changed false, which tells the caller to leave its day fractions alone.
    if (twilightHours == 0.0) {
        line.Text = QStringLiteral("Twilight Start: N/A, Twilight End: N/A");
        return line;
    }
    line.Changed = true;
    const QString na = QStringLiteral("N/A");
    QString start = na, end = na;
    line.Begin = 0.0;
    line.End = 1.0;
    if (begins && beginHours >= 0.0) {
        int h = 0, m = 0;
        splitHours(beginHours, h, m);
        // Built from the rounded minutes so that the fraction agrees with the text: 5.6833 hours
        // shows as 5:41 and gives 341 / 1440, about 0.2368.
        line.Begin = (h + m / 60.0) / 24.0;
        start = clockText(h, m, use24Hour);
    }
    if (ends && endHours < 24.0) {
        int h = 0, m = 0;
        splitHours(endHours, h, m);
        // An end such as 23.995 passes the test above but rounds to 24:00, so it is treated like
        // one after midnight: N/A and 1.0.
        if (h < 24) {
            line.End = (h + m / 60.0) / 24.0;
            end = clockText(h, m, use24Hour);
        }
    }
    line.Text = QStringLiteral("Twilight Start: ") + start + QStringLiteral(", ") +
                QLatin1String(kNames[std::clamp(twilightType, 0, 2)]) + twilightText +
                QStringLiteral(", Twilight End: ") + end;
    return line;
}

QString MoonAgeText(int days, int hours, int minutes)
{
    return QStringLiteral("Age of Moon: ") + plural(days, " day ", " days ") + plural(hours, " hour ", " hours ") +
           plural(minutes, " min ", " mins ");
}

QString EquationOfTimeText(double hours)
{
    const double minutes = hours * 60.0;
    const int whole = int(std::trunc(minutes));
    // Truncated, so the seconds cannot reach 60. For -0.0535 hours the minutes are -3.21, giving
    // -3 mins 12 secs.
    const int seconds = int(std::trunc(std::abs(minutes - whole) * 60.0));
    // Under a minute either side, the sign goes with the seconds' minute: "-0 mins".
    const QString wholeText = (minutes < 0.0 && whole == 0) ? QStringLiteral("-0") : QString::number(whole);
    return QStringLiteral(", Time Eq: ") + wholeText + QLatin1String(std::abs(whole) == 1 ? " min " : " mins ") +
           QString::number(seconds) + QLatin1String(seconds == 1 ? " sec" : " secs");
}

QString AltitudeAtTransitText(const QString &body, double altitude)
{
    return body + QStringLiteral(" Altitude at Transit: ") + QString::number(altitude, 'f', 1) + QStringLiteral("° (") +
           QString::number(180.0, 'f', 1) + QStringLiteral("°)");
}

QString RightAscensionText(double degrees)
{
    // 15 degrees make one hour, so 92.5 degrees reads 6h 10.00m.
    const double r = degrees / 15.0;
    const int whole = int(std::trunc(r));
    return QStringLiteral("%1").arg(whole, 3) + QStringLiteral("h ") + QString::number((r - whole) * 60.0, 'f', 2) +
           QStringLiteral("m");
}

QString DeclinationText(double degrees)
{
    const int whole = int(std::trunc(degrees));
    const QString wholeText =
        (degrees < 0.0 && whole == 0) ? QStringLiteral(" -0") : QStringLiteral("%1").arg(whole, 3);
    return wholeText + QStringLiteral("° ") + QString::number(std::abs(degrees - whole) * 60.0, 'f', 2) +
           QStringLiteral("'");
}

QString UpOrDown(double altitudeNow, double altitudeLater)
{
    return altitudeLater > altitudeNow ? QStringLiteral("Up") : QStringLiteral("Down");
}

QString AzimuthPairText(const QString &firstLead, double first, const QString &secondLead, double second)
{
    auto one = [](double az) { return QString::number(az, 'f', 1) + QStringLiteral("° ") + AzimuthToCompassPoint(az); };
    QString text = firstLead + one(first);
    // An empty second lead leaves out the second azimuth altogether, and its value is ignored.
    if (!secondLead.isEmpty())
        text += secondLead + one(second);
    return text;
}

}  // namespace astronomy
