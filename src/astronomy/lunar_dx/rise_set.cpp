// RiseAndSet: the day's rise, transit and set of the Sun or the Moon.
//
// The altitude minus the rise altitude is a smooth function of time. The Moon's day is scanned
// hour by hour; a parabola through three neighbouring samples shows a crossing even when the
// Moon only grazes the horizon between two samples (Montenbruck and Pfleger's method), and each
// crossing is then refined on the function itself. The Sun's rise and set, and the begin and end of
// its twilights, are found around its transit from the hour angle of the altitude (Meeus, chapter
// 15) with the declination of that moment, and refined the same way.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/sky_ephemeris.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace lunar_dx {

namespace {

using sky::kRadian;
constexpr double kSunRiseAltitude = -0.8333;
// The Sun's horizontal parallax at 1 AU: a twilight's depression is that of the Sun's centre seen
// from the place, and the geocentric altitude stands higher by this.
constexpr double kSunParallax = 8.794 / 3600.0;
constexpr double kHour = 1.0 / 24.0;
// Finer than half a second: the results are shown to the minute.
constexpr double kTimeTolerance = 0.2 / 86400.0;
// A first guess this close lies well inside the window that crossingNear brackets.
constexpr double kGuessTolerance = 20.0 / 86400.0;

double turnDiff(double a, double b) { return a - b - 360.0 * std::round((a - b) / 360.0); }

// The body as seen from one place during one day.
class Sky {
public:
    // sunAltitude: the altitude of the Sun's event (its rise and set, or a twilight's depression).
    Sky(int body, double latitude, double westLongitude, double utNoon, double sunAltitude = kSunRiseAltitude)
        : moon_(body == BodyMoon), latitude_(latitude), longitude_(westLongitude), sunAltitude_(sunAltitude),
          observer_(latitude, westLongitude), deltaT_(sky::DeltaTSeconds(utNoon) / 86400.0),
          nutation_(sky::NutationAt(utNoon + deltaT_))
    {}

    sky::Place place(double ut) const
    {
        return moon_ ? sky::MoonAt(ut + deltaT_, nutation_) : sky::SunAt(ut + deltaT_, nutation_);
    }
    sky::Horizontal horizontal(double ut, const sky::Place &p) const
    {
        return sky::HorizontalFromSidereal(p, sidereal(ut), latitude_, longitude_);
    }
    // The altitude at which the body rises and sets.
    double riseAltitude(double distanceKm) const
    {
        return moon_ ? 0.7275 * sky::HorizontalParallax(distanceKm) - 0.5667 : sunAltitude_;
    }
    // Altitude above the rise altitude: positive while the body is up.
    double above(double ut) const
    {
        const sky::Direction d = direction(ut);
        return sky::AltitudeFromSidereal(d, sidereal(ut), observer_) - riseAltitude(d.distanceKm);
    }
    double hourAngle(double ut) const { return sky::HourAngleFromSidereal(direction(ut), sidereal(ut), observer_); }
    // Where the body stands at ut: its hour angle now, and the hour angle (0..180 degrees) at
    // which a body of its declination stands at the rise altitude. False when such a body stays
    // above or below that altitude all day.
    bool hourAngles(double ut, double &now, double &ofRiseAltitude) const
    {
        const sky::Direction d = direction(ut);
        const double sinDeclination = d.z;
        const double cosDeclination = std::sqrt(d.x * d.x + d.y * d.y);
        const double x = (std::sin(riseAltitude(d.distanceKm) * kRadian) - observer_.sinLatitude * sinDeclination) /
                         (observer_.cosLatitude * cosDeclination);
        if (!(x > -1.0 && x < 1.0))
            return false;
        ofRiseAltitude = std::acos(x) / kRadian;
        now = sky::HourAngleFromSidereal(d, sidereal(ut), observer_);
        return true;
    }
    // Degrees per day by which the hour angle grows.
    double hourAngleRate() const { return moon_ ? 347.8 : 360.0; }

private:
    sky::Direction direction(double ut) const
    {
        return moon_ ? sky::MoonDirectionAt(ut + deltaT_, nutation_) : sky::SunDirectionAt(ut + deltaT_, nutation_);
    }
    double sidereal(double ut) const { return sky::GreenwichSiderealTime(ut, nutation_.equationOfEquinoxes); }

    bool moon_;
    double latitude_;
    double longitude_;
    double sunAltitude_;
    sky::Observer observer_;
    double deltaT_;
    sky::Nutation nutation_;
};

// A crossing of the rise altitude inside [a, b], where above(a) and above(b) have opposite signs
// (Illinois variant of the false position method).
double refineCrossing(const Sky &sky, double a, double fa, double b, double fb)
{
    int side = 0;
    double x = a;
    for (int i = 0; i < 40 && b - a > kTimeTolerance; ++i) {
        x = (a * fb - b * fa) / (fb - fa);
        const double fx = sky.above(x);
        if ((fx > 0.0) == (fb > 0.0)) {
            b = x;
            fb = fx;
            if (side == -1)
                fa /= 2.0;
            side = -1;
        } else {
            a = x;
            fa = fx;
            if (side == +1)
                fb /= 2.0;
            side = +1;
        }
        if (fx == 0.0)
            return x;
    }
    return (a * fb - b * fa) / (fb - fa);
}

struct Crossing {
    double time = 0.0;
    bool rise = false;
};

// Every crossing of the rise altitude in [start, end], in time order.
std::vector<Crossing> crossingsIn(const Sky &sky, double start, double end, int intervals)
{
    std::vector<Crossing> out;
    const double step = (end - start) / intervals;
    std::vector<double> f(static_cast<std::size_t>(intervals) + 1);
    for (int k = 0; k <= intervals; ++k)
        f[static_cast<std::size_t>(k)] = sky.above(start + k * step);
    auto add = [&](double a, double fa, double b, double fb) {
        out.push_back({refineCrossing(sky, a, fa, b, fb), fa <= 0.0});
    };
    for (int k = 1; k < intervals; k += 2) {
        const double ym = f[static_cast<std::size_t>(k - 1)];
        const double y0 = f[static_cast<std::size_t>(k)];
        const double yp = f[static_cast<std::size_t>(k + 1)];
        const double tm = start + (k - 1) * step;
        const double t0 = start + k * step;
        const double tp = start + (k + 1) * step;
        if ((ym > 0.0) != (y0 > 0.0))
            add(tm, ym, t0, y0);
        if ((y0 > 0.0) != (yp > 0.0))
            add(t0, y0, tp, yp);
        if ((ym > 0.0) == (y0 > 0.0) && (y0 > 0.0) == (yp > 0.0)) {
            // No sign change at the samples: a parabola whose vertex lies inside the interval on
            // the other side of the horizon means a short visit above (or below) it.
            const double a = (yp + ym) / 2.0 - y0;
            const double b = (yp - ym) / 2.0;
            if (a == 0.0)
                continue;
            const double xe = -b / (2.0 * a);
            const double ye = (a * xe + b) * xe + y0;
            if (std::fabs(xe) >= 1.0 || (ye > 0.0) == (y0 > 0.0))
                continue;
            const double te = t0 + xe * step;
            const double fe = sky.above(te);
            if ((fe > 0.0) == (y0 > 0.0))
                continue;
            add(tm, ym, te, fe);
            add(te, fe, tp, yp);
        }
    }
    return out;
}

// The first upper transit (hour angle 0) at or after start, none when it falls at or after end.
// Day counts run negative before 30 December 1899, so no time can stand for "no transit".
std::optional<double> transitIn(const Sky &sky, double start, double end)
{
    const double rate = sky.hourAngleRate();
    double t = start + std::fmod(360.0 - sky.hourAngle(start), 360.0) / rate;
    for (int i = 0; i < 6; ++i) {
        const double dt = -turnDiff(sky.hourAngle(t), 0.0) / rate;
        t += dt;
        if (std::fabs(dt) < kTimeTolerance)
            break;
    }
    if (t < start)
        t += 360.0 / rate;  // the hour angle was a hair past 0 at the start
    if (t >= end)
        return std::nullopt;
    return t;
}

// The Sun's rise before its transit (rise = true, searched in [lo, transit]) or its set after it
// (searched in [transit, hi]), starting from a first guess.
bool crossingNear(const Sky &sky, double guess, bool rise, double lo, double hi, double &time)
{
    constexpr double kWindow = 10.0 / 1440.0;
    const double a = std::fmax(lo, guess - kWindow);
    const double b = std::fmin(hi, guess + kWindow);
    const double fa = sky.above(a);
    const double fb = sky.above(b);
    if ((fa > 0.0) != rise && (fb > 0.0) == rise) {
        time = refineCrossing(sky, a, fa, b, fb);
        return true;
    }
    // The guess was poor (near the polar day or night, where the declination's change over the
    // day matters): scan the whole half-day on that side of the transit.
    const std::vector<Crossing> crossings = crossingsIn(sky, lo, hi, 12);
    bool found = false;
    for (const Crossing &c : crossings) {
        if (c.rise != rise)
            continue;
        time = c.time;
        found = true;
        if (!rise)
            break;  // the first set after the transit; for the rise, the last one before it
    }
    return found;
}

// The Sun's crossing of its event altitude within half a day before the transit (climbing:
// morning) or after it (sinking: evening). The first guess takes the hour angle of that altitude
// from the Sun's declination at the guessed moment, a few times over: the declination moves by up
// to a tenth of a degree between the transit and a twilight, and in high latitudes, where the Sun
// skims the altitude at a shallow angle, that alone shifts a twilight by minutes and makes the
// morning and the evening differ. The crossing is then refined on the altitude itself; with no
// guess (the Sun at that moment never reaches the altitude) the half-day is scanned, since on
// the edge days one side of the transit may still have its crossing.
bool sunCrossing(const Sky &sky, double transit, bool morning, double &time)
{
    const double lo = morning ? transit - 0.5 : transit;
    const double hi = morning ? transit : transit + 0.5;
    double guess = morning ? lo : hi;
    double t = transit;
    for (int i = 0; i < 3; ++i) {
        double now = 0.0, hourAngle = 0.0;
        if (!sky.hourAngles(t, now, hourAngle))
            break;
        const double step = turnDiff(morning ? -hourAngle : hourAngle, now) / 360.0;
        t += step;
        guess = std::fmin(hi, std::fmax(lo, t));
        if (std::fabs(step) < kGuessTolerance)
            break;
    }
    return crossingNear(sky, guess, morning, lo, hi, time);
}

// The Sun's rise before the transit and its set after it. False when either is missing, and on
// the days when the Sun at its transit stays above or below the horizon all day: those days read
// as the midnight Sun or the polar night even where one of the two still happens.
bool sunRiseAndSet(const Sky &sky, double transit, double &rise, double &set)
{
    double now = 0.0, hourAngle = 0.0;
    return sky.hourAngles(transit, now, hourAngle) && sunCrossing(sky, transit, true, rise) &&
           sunCrossing(sky, transit, false, set);
}

// The Sun's transit, rise and set on one day at one place. A page that shows the day's rise and
// set usually asks for its twilights next, which need the same three again; the last day's are
// kept (per thread) for that, and forgotten with the ephemeris caches.
struct SunDay {
    std::optional<double> transit;
    bool risesAndSets = false;  // both the rise before the transit and the set after it happen
    double rise = 0.0;
    double set = 0.0;
};

SunDay sunDay(double latitude, double westLongitude, double utNoon, double start, double end)
{
    struct Kept {
        std::uint64_t generation = 0;
        bool valid = false;
        double latitude = 0.0, westLongitude = 0.0, utNoon = 0.0, start = 0.0, end = 0.0;
        SunDay day;
    };
    thread_local Kept kept;
    const std::uint64_t generation = sky::CacheGeneration();
    if (kept.valid && kept.generation == generation && kept.latitude == latitude &&
        kept.westLongitude == westLongitude && kept.utNoon == utNoon && kept.start == start && kept.end == end)
        return kept.day;
    const Sky sky(BodySun, latitude, westLongitude, utNoon);
    SunDay day;
    day.transit = transitIn(sky, start, end);
    day.risesAndSets = day.transit && sunRiseAndSet(sky, *day.transit, day.rise, day.set);
    kept = {generation, true, latitude, westLongitude, utNoon, start, end, day};
    return day;
}

struct LocalClock {
    double standardMidnight = 0.0;  // UT day count of 00:00 standard time on the date
    bool inForce = false;
    bool startDay = false;
    bool endDay = false;
    double switchHour = 2.0;  // standard time of the change on the start day

    // Local clock time in hours from the date's standard-time midnight, with the daylight-saving
    // hour where it is in force.
    double clockHours(double ut) const
    {
        const double h = (ut - standardMidnight) * 24.0;
        bool shifted = inForce;
        if (inForce && startDay)
            shifted = h >= switchHour;
        else if (inForce && endDay)
            shifted = h < 1.0;
        return h + (shifted ? 1.0 : 0.0);
    }
    double windowStart() const { return standardMidnight - (inForce && !startDay ? kHour : 0.0); }
    double windowEnd() const { return standardMidnight + 1.0 - (inForce && !endDay ? kHour : 0.0); }
    double middle() const { return (windowStart() + windowEnd()) / 2.0; }
};

// The clock of a local date at a place.
LocalClock dayClock(std::int32_t ukDstStartFlag, int day, int month, int year, double zone, std::uint8_t dstInForce,
                    std::uint8_t dstStartDay, std::uint8_t dstEndDay)
{
    double jd = 0.0;
    GregToJul(month, year, jd, day);
    LocalClock clock;
    clock.standardMidnight = jd - sky::kJulianDayOffset - zone / 24.0;
    clock.inForce = dstInForce != 0;
    clock.startDay = dstStartDay != 0;
    clock.endDay = !clock.startDay && dstEndDay != 0;
    clock.switchHour = ukDstStartFlag == 1 ? 1.0 : 2.0;
    return clock;
}

void splitClock(double hours, bool clampToDay, std::int32_t &hour, std::int32_t &minute)
{
    long total = std::lround(hours * 60.0);
    if (clampToDay && total > 23 * 60 + 59)
        total = 23 * 60 + 59;  // 23:59:40 rounds up, but stays on the date
    hour = static_cast<std::int32_t>(std::floor(total / 60.0));
    minute = static_cast<std::int32_t>(total - 60L * hour);
}

QString dayLengthText(double hours)
{
    const long minutes = std::lround(hours * 60.0);
    return QStringLiteral("(Day Length: %1h %2m)").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void RiseAndSet(int body, int /*weekday*/, std::int32_t ukDstStartFlag, int day, int month, int year, double latitude,
                double longitude, double zone, int /*reserved1*/, std::int16_t /*dstMode*/, std::uint8_t dstInForce,
                std::uint8_t dstStartDay, std::uint8_t dstEndDay, int /*reserved2*/, std::int32_t &riseHour,
                std::int32_t &riseMinute, std::int32_t &transitHour, std::int32_t &transitMinute, std::int32_t &setHour,
                std::int32_t &setMinute, double &Real1, double &Real2, double &Real3, double &Real4, double &Real5,
                double &Real6, double &Real7, double &Real8, double &Real9, QString &text, std::int32_t &status,
                std::uint8_t &above)
{
    const bool moon = body == BodyMoon;
    const LocalClock clock = dayClock(ukDstStartFlag, day, month, year, zone, dstInForce, dstStartDay, dstEndDay);
    const double start = clock.windowStart();
    const double end = clock.windowEnd();
    const Sky sky(body, latitude, longitude, clock.middle());

    riseHour = setHour = transitHour = NoEventHour;
    riseMinute = setMinute = transitMinute = 0;
    Real1 = Real2 = 0.0;
    status = StatusNormal;
    text.clear();

    const SunDay sun = moon ? SunDay{} : sunDay(latitude, longitude, clock.middle(), start, end);
    const std::optional<double> transit = moon ? transitIn(sky, start, end) : sun.transit;
    if (transit)
        splitClock(clock.clockHours(*transit), true, transitHour, transitMinute);

    // The transit's figures, or the middle of the day's when there is no transit.
    const double reference = transit.value_or((start + end) / 2.0);
    const sky::Place place = sky.place(reference);
    const sky::Horizontal refHorizon = sky.horizontal(reference, place);
    const double h0 = sky.riseAltitude(place.distanceKm);
    const double parallax = sky::HorizontalParallax(place.distanceKm);
    const double x = (std::sin(h0 * kRadian) - std::sin(latitude * kRadian) * std::sin(place.declination * kRadian)) /
                     (std::cos(latitude * kRadian) * std::cos(place.declination * kRadian));
    Real3 = place.declination;
    Real4 = x <= -1.0 ? 180.0 : x >= 1.0 ? 0.0 : std::acos(x) / kRadian;
    Real5 = moon ? refHorizon.altitude -
                       std::asin(std::sin(parallax * kRadian) * std::cos(refHorizon.altitude * kRadian)) / kRadian
                 : refHorizon.altitude;
    Real6 = place.rightAscension;
    Real7 = parallax;
    Real8 = moon ? 0.2725 * parallax : 959.63 / 3600.0 / (place.distanceKm / sky::kKmPerAU);
    Real9 = place.distanceKm;
    above = refHorizon.altitude > h0 ? 1 : 0;

    auto azimuthAt = [&sky](double t) { return sky.horizontal(t, sky.place(t)).azimuth; };

    if (!moon) {
        if (!sun.risesAndSets) {
            // No rise before the transit or no set after it. On the days between the midnight Sun
            // and ordinary days one of the two still happens, but the day is then shown as one
            // of the midnight Sun: the Sun is up at its transit.
            const bool up = transit && refHorizon.altitude > h0;
            status = up ? StatusNoRiseOrSet : StatusSunBelow;
            above = up ? 1 : 0;
            text = dayLengthText(up ? 24.0 : 0.0);
            return;
        }
        splitClock(clock.clockHours(sun.rise), false, riseHour, riseMinute);
        splitClock(clock.clockHours(sun.set), false, setHour, setMinute);
        Real1 = azimuthAt(sun.rise);
        Real2 = azimuthAt(sun.set);
        text = dayLengthText((sun.set - sun.rise) * 24.0);
        return;
    }

    const std::vector<Crossing> crossings = crossingsIn(sky, start, end, 24);
    if (crossings.empty()) {
        status = StatusNoRiseOrSet;  // `above` as at the transit: the Moon stays there all day
        return;
    }
    const Crossing &first = crossings.front();
    splitClock(clock.clockHours(first.time), true, riseHour, riseMinute);
    for (const Crossing &c : crossings) {
        if (c.rise != first.rise) {
            splitClock(clock.clockHours(c.time), true, setHour, setMinute);
            break;
        }
    }
    bool riseSeen = false, setSeen = false;
    for (const Crossing &c : crossings) {
        if (c.rise && !riseSeen)
            Real1 = azimuthAt(c.time);
        if (!c.rise && !setSeen)
            Real2 = azimuthAt(c.time);
        (c.rise ? riseSeen : setSeen) = true;
    }
    const bool setFirst = !first.rise;
    const bool transitFirst = transit && *transit < first.time;
    status = setFirst ? (transitFirst ? StatusMoonSetAndTransitFirst : StatusMoonSetFirst)
                      : (transitFirst ? StatusMoonTransitFirst : StatusNormal);
}

SunTwilight SunTwilightTimes(double depression, std::int32_t ukDstStartFlag, int day, int month, int year,
                             double latitude, double longitude, double zone, std::uint8_t dstInForce,
                             std::uint8_t dstStartDay, std::uint8_t dstEndDay)
{
    const LocalClock clock = dayClock(ukDstStartFlag, day, month, year, zone, dstInForce, dstStartDay, dstEndDay);
    const SunDay sun = sunDay(latitude, longitude, clock.middle(), clock.windowStart(), clock.windowEnd());
    SunTwilight result;
    if (!sun.transit)
        return result;
    const Sky twilight(BodySun, latitude, longitude, clock.middle(), kSunParallax - depression);
    double begin = 0.0, end = 0.0;
    result.begins = sunCrossing(twilight, *sun.transit, true, begin);
    result.ends = sunCrossing(twilight, *sun.transit, false, end);
    if (result.begins)
        result.begin = clock.clockHours(begin);
    if (result.ends)
        result.end = clock.clockHours(end);
    if (sun.risesAndSets) {
        result.morningHours = result.begins ? (sun.rise - begin) * 24.0 : 0.0;
        result.eveningHours = result.ends ? (end - sun.set) * 24.0 : 0.0;
    }
    return result;
}

}  // namespace lunar_dx
