// The astronomy object's times and coordinates. Sidereal time follows the IAU 1982 expression
// of Greenwich mean sidereal time at 0h UT (Aoki et al.); nutation is the short series and the
// mean obliquity the IAU 1980 polynomial, both as Meeus gives them (Astronomical Formulae for
// Calculators; Astronomical Algorithms, chapters 12 and 22); the rotations are those of
// Duffett-Smith, Astronomy with your Personal Computer.
#include "astronomy/core/u_astronomy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace astronomy {

using method::Frac;
using method::kPi;
using method::kRad;

// One instance for the whole program. Its setters overwrite the stored date, place and times, so
// each user sees the values set last.
TAstronomy AstronomyObject;

namespace {

// A sidereal day per solar day, and its inverse.
constexpr long double kSiderealRate = 1.002737908L;
constexpr long double kSolarRate = 0.9972695677L;
// The sidereal gain of one solar day, in hours.
constexpr long double kDailyGain = 0.0657098244L;

// Calendar date of a day on the date-time scale (proleptic Gregorian).
void CivilDate(long double dateTime, int &y, int &m, int &d)
{
    // Days since 1 March 0000 of the civil-from-days algorithm (H. Hinnant).
    const long long days = static_cast<long long>(std::floor(dateTime)) - 25569 + 719468;
    // An era is 400 years, or 146097 days. Integer division truncates towards zero, so negative
    // days are shifted first to round down: day -1 falls in era -1, not 0.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this
    // gives (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March as 0, which puts the leap day at the end of the year. Day 306
    // gives month 10, January, and the next line makes it day 1.
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

std::string TimeText(long double fraction)
{
    // Rounded to the millisecond, then held below a full day, so a fraction just short of 1 prints
    // as 23:59:59 and not as 24:00:00.
    const int ms = int(std::min<long long>(std::llround(std::fmod(std::fabs(fraction), 1.0L) * 86400000.0L), 86399999));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60);
    return buf;
}

std::string DateTimeText(long double dateTime)
{
    int y = 0, m = 0, d = 0;
    CivilDate(dateTime, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d ", d, m, y);
    // The fraction is taken by floor, as CivilDate takes the day, so date and time agree before
    // day zero too: -0.25 is 18:00 on day -1.
    return buf + TimeText(dateTime - std::floor(dateTime));
}

}  // namespace

// Sets the two values only; the pair's system tag stays as it was.
void MakeCoordPair(CoordinatePair &pair, long double first, long double second)
{
    pair.first = first;
    pair.second = second;
}

// The carry tells the direction of the wrap, not the number of days: -1 from below zero, 1 from
// above 24, otherwise 0. So -1 gives 23 with carry -1, while exactly 24 stays 24 with carry 0.
WrappedHours WrapHours24(long double h)
{
    int carry = 0;
    while (h < 0) {
        h += 24;
        carry = -1;
    }
    while (h > 24) {
        h -= 24;
        carry = 1;
    }
    return {h, carry};
}

// Wraps in place, one turn per pass, so it suits angles a few turns out. Both 0 and 360 are left
// as they are.
void WrapDegrees360(long double &a)
{
    while (a > 360)
        a -= 360;
    while (a < 0)
        a += 360;
}

// Truncation keeps the sign of x, so the result lies between -2 pi and 2 pi: -7 becomes about
// -0.717, not a positive angle.
long double WrapRadians2Pi(long double x) { return x - 2 * kPi * std::trunc(x / (2 * kPi)); }

std::string FormatDegreesMinutesWide(long double angle)
{
    const int d = static_cast<int>(std::trunc(angle));
    long double m = std::fabs(Frac(angle)) * 60;
    const long double s = Frac(m) * 60;
    int minutes = static_cast<int>(std::trunc(m));
    if (s >= 59.99L)
        ++minutes;
    // The minute sign is the acute accent, U+00B4.
    char buf[40];
    // A whole part of zero cannot show a minus sign, so angles between -1 and 0 get it from the
    // format: -0.5 prints with a leading minus, 0 degrees and 30 minutes.
    std::snprintf(buf, sizeof buf, angle < 0 && d == 0 ? "-%3d\u00B0 %02d\u00B4" : "%3d\u00B0 %02d\u00B4", d, minutes);
    return buf;
}

TAstronomy::TAstronomy(TDateTime today) { SetDate(today); }

// Refreshes what depends on the date alone. The stored times and the sidereal sine and cosine
// still belong to the old date until one of the time setters is called.
void TAstronomy::SetDate(TDateTime value)
{
    date = value - epoch;
    int m = 0, d = 0;
    // The year is kept because SiderealAtMidnight needs it to match the date.
    CivilDate(value, year, m, d);
    // Must come before CalcObliquity, which adds the nutation in obliquity found here.
    CalcNutation();
    CalcObliquity();
}

// Takes degrees, with east longitude positive, as the sidereal conversions add it. The local
// sidereal time is not updated here, so set the place before the time.
void TAstronomy::SetLocation(const CoordinatePair &pair)
{
    longitude = pair.first;
    latitude = pair.second;
    sinLatitude = std::sin(latitude * kRad);
    cosLatitude = std::cos(latitude * kRad);
}

long double TAstronomy::SiderealAtMidnight() const
{
    // Julian centuries from J2000.0 to 0h universal time of the date. The whole days go by
    // floor, not truncation, so dates before the epoch find their own midnight too.
    const long double t0 = (std::floor(date - 0.5L) + 0.5L) / 36525.0L - 1;
    // 2400 x (year - 2000) / 100 hours are whole days: taking them out before the wrap keeps
    // the sum small.
    return WrapHours24(6.697374558L + 2400 * (t0 - (year - 2000) / 100.0L) + 0.0513366L * t0 +
                       0.00002586222L * t0 * t0 - 0.000000001722L * t0 * t0 * t0)
        .hours;
}

// Keeps the sine and cosine of the sidereal angle, at 15 degrees per hour, for the rotations
// between hour angle and equatorial coordinates.
void TAstronomy::StoreSidereal(long double lstHours)
{
    sinSidereal = std::sin(15 * lstHours * kRad);
    cosSidereal = std::cos(15 * lstHours * kRad);
}

// Takes a fraction of a day and works forward: local civil time, universal time, Greenwich
// sidereal time, local sidereal time. The date is not changed, even when universal time falls on a
// neighbouring day.
void TAstronomy::SetLocalTime(long double t)
{
    localCivilTime = Frac(t);
    long double gst0 = SiderealAtMidnight();
    const WrappedHours ut = WrapHours24(24 * localCivilTime - daylightSavingHours - zone);
    // May lie outside 0 to 1, to show that the day differs: 01:00 in a zone two hours ahead gives
    // 23 hours with carry -1, stored as -1/24.
    universalTime = ut.hours / 24 + ut.carry;
    // The universal day is the next or the previous one: its midnight is a day's gain away.
    if (ut.carry == 1)
        gst0 += kDailyGain;
    else if (ut.carry == -1)
        gst0 -= kDailyGain;
    const long double gst = WrapHours24(gst0 + kSiderealRate * ut.hours).hours;
    greenwichSiderealTime = gst / 24;
    const long double lst = WrapHours24(gst + longitude / 15).hours;
    localSiderealTime = lst / 24;
    StoreSidereal(lst);
}

// Converts to local time and lets SetLocalTime derive the rest, so the stored universal time is
// worked back from local time, not copied from u.
void TAstronomy::SetUniversalTime(long double u)
{
    const WrappedHours local = WrapHours24(24 * u + daylightSavingHours + zone);
    SetLocalTime(local.hours / 24 + local.carry);
}

void TAstronomy::SetSiderealTime(long double s)
{
    // Stored first, because SiderealToCivil reads this field again for the sine and cosine.
    localSiderealTime = s;
    SiderealToCivil(s);
}

void TAstronomy::SetGreenwichSiderealTime(long double g)
{
    // The carry is dropped: sidereal time is used as an angle here, and SiderealToCivil finds the
    // civil time within the current date.
    const WrappedHours lst = WrapHours24(24 * g + longitude / 15);
    SetSiderealTime(lst.hours / 24);
}

// The reverse of SetLocalTime: the sidereal time elapsed since local midnight, converted to solar
// hours, is the civil time.
void TAstronomy::SiderealToCivil(long double s)
{
    // The sidereal time at local midnight.
    const long double g0 = WrapHours24(SiderealAtMidnight() - kSiderealRate * (daylightSavingHours + zone)).hours;
    const WrappedHours g = WrapHours24(24 * Frac(s) - longitude / 15);
    greenwichSiderealTime = g.hours / 24 + g.carry;
    // When g is less than g0, the sidereal clock has passed 24 since midnight: g0 = 20 and g = 2
    // give 26 - 20 = 6 sidereal hours, or about 5.98 solar hours. A sidereal time that occurs
    // twice in one civil day gives the earlier moment.
    const WrappedHours c = WrapHours24(((g0 > g.hours ? g.hours + 24 : g.hours) - g0) * kSolarRate);
    localCivilTime = Frac(c.hours / 24) + c.carry;
    const WrappedHours u = WrapHours24(c.hours - daylightSavingHours - zone);
    universalTime = Frac(u.hours / 24) + u.carry;
    StoreSidereal(24 * localSiderealTime);
}

void TAstronomy::CalcNutation()
{
    // Centuries from 1900 January 0.5; the time of day is not added.
    const long double t = date / 36525.0L;
    const long double t2 = t * t;
    // The rates are in turns per century. Frac drops the whole turns before the product with 360,
    // which keeps the angle small and its digits intact.
    const long double L = (279.6967L + 360 * Frac(100.0021358L * t) + 0.000303L * t2) * kRad;
    const long double Lm = (270.4342L + 360 * Frac(1336.855231L * t) - 0.001133L * t2) * kRad;
    const long double M = (358.4758L + 360 * Frac(99.99736056L * t) - 0.00015L * t2) * kRad;
    const long double Mm = (296.1046L + 360 * Frac(1325.552359L * t) + 0.009192L * t2) * kRad;
    const long double N = (259.1833L - 360 * Frac(5.372616667L * t) + 0.002078L * t2) * kRad;
    using std::cos;
    using std::sin;
    // Coefficients are in arcseconds, the second number in a bracket being the change per century.
    // The sums are divided by 3600 below to give degrees.
    const long double dpsi = (-17.2327L - 0.01737L * t) * sin(N) + (-1.2729L - 0.00013L * t) * sin(2 * L) +
                             0.2088L * sin(2 * N) - 0.2037L * sin(2 * Lm) + (0.1261L - 0.00031L * t) * sin(M) +
                             0.0675L * sin(Mm) - (0.0497L - 0.00012L * t) * sin(2 * L + M) - 0.0342L * sin(2 * Lm - N) -
                             0.0261L * sin(2 * Lm + Mm) + 0.0214L * sin(2 * L - M) -
                             0.0149L * sin(2 * L - 2 * Lm + Mm) + 0.0124L * sin(2 * L - N) + 0.0114L * sin(2 * Lm - Mm);
    const long double deps = (9.21L + 0.00091L * t) * cos(N) + (0.5522L - 0.00029L * t) * cos(2 * L) -
                             0.0904L * cos(2 * N) + 0.0884L * cos(2 * Lm) + 0.0216L * cos(2 * L + M) +
                             0.0183L * cos(2 * Lm - N) + 0.0113L * cos(2 * Lm + Mm) - 0.0093L * cos(2 * L - M) -
                             0.0066L * cos(2 * L - N);
    nutationLongitude = dpsi / 3600;
    nutationObliquity = deps / 3600;
}

void TAstronomy::CalcObliquity()
{
    const long double t = date / 36525.0L - 1;  // centuries from J2000.0
    // Mean obliquity in degrees, less a polynomial in arcseconds, plus the nutation: the sine and
    // cosine kept below are those of the true obliquity.
    obliquity = 23.43929167L - (46.815L * t + 0.0006L * t * t - 0.00181L * t * t * t) / 3600 + nutationObliquity;
    sinObliquity = std::sin(obliquity * kRad);
    cosObliquity = std::cos(obliquity * kRad);
}

// Turns the direction into a unit vector, multiplies it by the matrix for this kind and reads the
// angles back. It relies on the stored sines and cosines of latitude, sidereal time and obliquity.
// An unknown kind leaves out untouched, and the system tag is never set here.
void TAstronomy::RotateCoordinates(int kind, const CoordinatePair &in, CoordinatePair &out) const
{
    using Row = std::array<long double, 3>;
    std::array<Row, 3> r{};
    const long double sf = sinLatitude, cf = cosLatitude;
    const long double st = sinSidereal, ct = cosSidereal;
    const long double se = sinObliquity, ce = cosObliquity;
    // The B1950 equatorial-to-galactic matrix.
    static constexpr std::array<Row, 3> galactic{{{-0.0669887L, -0.8727558L, -0.4835389L},
                                                  {0.4927285L, -0.4503470L, 0.7445846L},
                                                  {-0.8676008L, -0.1883746L, 0.4601998L}}};
    switch (kind) {
    // This matrix is its own inverse, so one case serves both directions; the same holds for the
    // hour angle and equatorial pair below.
    case rkHorizonToHourAngle:
    case rkHourAngleToHorizon: r = {{{-sf, 0, cf}, {0, -1, 0}, {cf, 0, sf}}}; break;
    case rkHourAngleToEquatorial:
    case rkEquatorialToHourAngle: r = {{{ct, st, 0}, {st, -ct, 0}, {0, 0, 1}}}; break;
    case rkEquatorialToEcliptic: r = {{{1, 0, 0}, {0, ce, se}, {0, -se, ce}}}; break;
    case rkEclipticToEquatorial: r = {{{1, 0, 0}, {0, ce, -se}, {0, se, ce}}}; break;
    case rkEquatorialToGalactic: r = galactic; break;
    case rkGalacticToEquatorial:
        // The inverse of a rotation is its transpose, so the galactic matrix is read with rows and
        // columns exchanged.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r[i][j] = galactic[j][i];
        break;
    default: return;
    }
    const long double a = in.first * kRad, b = in.second * kRad;
    const Row v{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    Row w{};
    for (int i = 0; i < 3; ++i)
        w[i] = r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
    // Keeps the division below from dividing by zero; the arctangent then comes out at a quarter
    // turn either way.
    if (std::fabs(w[0]) < 1e-20L)
        w[0] = 1e-20L;
    // The arctangent covers only the half circle where w[0] is positive, so half a turn is added
    // for the other: (-1, 0) gives 0, then 180 degrees.
    long double first = std::atan(w[1] / w[0]);
    if (w[0] < 0)
        first += kPi;
    while (first < 0)
        first += 2 * kPi;
    while (first > 2 * kPi)
        first -= 2 * kPi;
    out.first = first / kRad;
    // Rounding can push w[2] slightly past 1, where asin would return NaN.
    out.second = std::asin(std::clamp(w[2], -1.0L, 1.0L)) / kRad;
}

// Applies the rotations of a chain one after another. The result holds for the place, date and
// sidereal time now stored, so these must be set first.
void TAstronomy::ConvertCoordinates(int from, int to, const CoordinatePair &in, CoordinatePair &out) const
{
    if (from == to || from == csNone || to == csNone) {
        out = in;
        out.system = std::uint8_t(from);
        return;
    }
    // The chain of rotations from each system (row) to each other (column), 0 ending a chain.
    static constexpr int chains[6][6][3] = {
        {},
        {{}, {}, {1, 3, 5}, {1, 3}, {1}, {1, 3, 7}},
        {{}, {6, 4, 2}, {}, {6}, {6, 4}, {6, 7}},
        {{}, {4, 2}, {5}, {}, {4}, {7}},
        {{}, {2}, {3, 5}, {3}, {}, {3, 7}},
        {{}, {8, 4, 2}, {8, 5}, {8}, {8, 4}, {}},
    };
    // Keeps the table index in range; the two coordinates in out stay as the caller passed them.
    if (from < 1 || from > 5 || to < 1 || to > 5) {
        out.system = std::uint8_t(to);
        return;
    }
    CoordinatePair p = in;
    for (int kind : chains[from][to]) {
        if (kind == 0)
            break;
        // Starts as a copy because RotateCoordinates writes only the two angles, and the other
        // fields must have a value too.
        CoordinatePair next = p;
        RotateCoordinates(kind, p, next);
        p = next;
    }
    out.first = p.first;
    out.second = p.second;
    out.system = std::uint8_t(to);
}

ConvertedTime TAstronomy::ConvertTime(int from, int to, long double value, bool withDate) const
{
    // The setters overwrite the stored times, so the work is done on a copy that has the same
    // place, zone and daylight saving, and this object stays unchanged.
    TAstronomy copy(*this);
    // The date must be set before the time, since the sidereal conversions start from its
    // midnight. Without a date in the value, the object's own date is used.
    if (withDate)
        copy.SetDate(double(std::floor(value)));
    const long double t = value - std::floor(value);
    switch (from) {
    case tkLocalCivil: copy.SetLocalTime(t); break;
    case tkUniversal: copy.SetUniversalTime(t); break;
    case tkGreenwichSidereal: copy.SetGreenwichSiderealTime(t); break;
    case tkLocalSidereal: copy.SetSiderealTime(t); break;
    default: break;
    }
    long double time = 0;
    switch (to) {
    case tkLocalCivil: time = copy.localCivilTime; break;
    case tkUniversal: time = copy.universalTime; break;
    case tkGreenwichSidereal: time = copy.greenwichSiderealTime; break;
    case tkLocalSidereal: time = copy.localSiderealTime; break;
    default: break;
    }
    if (withDate) {
        // A time below 0 or above 1 moves the result to the neighbouring day: -1/24 gives 23:00 on
        // the day before.
        const long double result = time + copy.GetDate();
        return {result, DateTimeText(result)};
    }
    return {time, TimeText(time)};
}

}  // namespace astronomy
