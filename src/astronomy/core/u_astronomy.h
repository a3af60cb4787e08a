// Unit U_Astronomy: the astronomy object, the program's second astronomy engine, written on the
// epoch 1900 January 0.5 (31 December 1899 12:00, Julian Day 2415020.0). It keeps a date, an
// observer and the times of one instant (local civil, universal, Greenwich and local sidereal),
// with nutation and obliquity for the date, and turns coordinates between the horizon, hour
// angle, equatorial, ecliptic and galactic systems. Its planetary method gives the planets'
// places and their rise, transit and set (u_astronomy_planets.cpp).
//
// Units, stated once: angles in degrees unless a name says radians; times as fractions of a day
// unless a name says hours; longitudes EAST positive here (the program's tables keep them west
// positive, so callers negate); zone in hours east of Greenwich. Everything is computed in long
// double, the widest floating type there is.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace astronomy {

// Date-time scale: days since 30 December 1899 00:00, the time of day as the fraction.
using TDateTime = double;

// CoordinateSystem tags.
enum CoordinateSystem : std::uint8_t {
    csNone = 0,
    csHorizon = 1,     // azimuth from north through east, altitude
    csEcliptic = 2,    // longitude, latitude
    csEquatorial = 3,  // right ascension, declination
    csHourAngle = 4,   // hour angle, declination
    csGalactic = 5,    // longitude, latitude in the B1950 frame
};

// RotationKind: the argument of TAstronomy::RotateCoordinates.
enum RotationKind {
    rkHorizonToHourAngle = 1,
    rkHourAngleToHorizon = 2,
    rkHourAngleToEquatorial = 3,
    rkEquatorialToHourAngle = 4,
    rkEquatorialToEcliptic = 5,
    rkEclipticToEquatorial = 6,
    rkEquatorialToGalactic = 7,
    rkGalacticToEquatorial = 8,
};

// TimeKind: the argument of TAstronomy::ConvertTime.
enum TimeKind {
    tkLocalCivil = 0,
    tkUniversal = 1,
    tkGreenwichSidereal = 2,
    tkLocalSidereal = 3,
};

// Two angles in degrees and the system they belong to. First: azimuth, hour angle, right
// ascension or longitude; second: altitude, declination or latitude.
struct CoordinatePair {
    long double first = 0;
    long double second = 0;
    std::uint8_t system = csNone;
};

void MakeCoordPair(CoordinatePair &pair, long double first, long double second);

// h brought into 0..24; the carry is -1 when 24 was added, +1 when it was subtracted, else 0.
// 24 itself stays 24.
struct WrappedHours {
    long double hours;
    int carry;
};
WrappedHours WrapHours24(long double h);
// a brought into 0..360 in place.
void WrapDegrees360(long double &a);
// x minus its whole turns of 2 pi, the count truncated toward zero: a negative x stays negative.
long double WrapRadians2Pi(long double x);

// "ddd° mm´": whole degrees in three places, minutes in two, the minute sign the acute accent.
// A minute count whose seconds reach 59.99 is raised by one, up to 60. A negative angle above
// -1 degree keeps its minus sign before the zero degrees. UTF-8.
std::string FormatDegreesMinutesWide(long double angle);

// One row of the constant planet table (Mercury 0 .. Pluto 7). T counts Julian centuries from
// 1900 January 0.5; every cubic is a0 + a1 T + a2 T^2 + a3 T^3.
struct TPlanetRecIn {
    const char *name;
    long double meanLongitude;                // L0, degrees
    long double revsPerCentury;               // its rate, revolutions per Julian century
    long double t2, t3;                       // degrees
    std::array<long double, 4> perihelion;    // longitude of the perihelion, degrees
    std::array<long double, 4> eccentricity;  // plain
    std::array<long double, 4> inclination;   // degrees
    std::array<long double, 4> node;          // longitude of the ascending node, degrees
    long double semiMajorAxis;                // AU
    long double diameterAt1AU;                // arcseconds
    long double magnitudeAt1AU;
};

inline constexpr int PlanetCount = 8;
extern const std::array<TPlanetRecIn, PlanetCount> PlanetTable;

// The elements of one planet for a date.
struct TPlanetRec {
    double T = 0;  // Julian centuries from 1900 January 0.5
    std::string name;
    long double meanLongitude = 0;  // L, degrees 0..360
    long double dailyMotion = 0;    // n, degrees per day
    long double perihelion = 0;     // degrees
    long double eccentricity = 0;
    long double inclination = 0;    // degrees
    long double node = 0;           // degrees
    long double semiMajorAxis = 0;  // AU
    long double diameterAt1AU = 0;  // degrees
    long double magnitudeAt1AU = 0;
};

// The result of TAstronomy::CalcPlanet.
struct TPlanetLocRec {
    TPlanetRec planet;
    long double azimuthRise = 0, azimuthSet = 0;              // degrees; 0 when the planet never rises or sets
    long double rise = 0, transit = 0, set = 0;               // local sidereal time, fractions of a sidereal day
    long double helioLongitude = 0, helioLatitude = 0;        // degrees, light time of the first pass
    long double radiusVector = 0;                             // AU
    long double firstDistance = 0;                            // AU, from the Earth, first pass
    long double eclipticLongitude = 0, eclipticLatitude = 0;  // geocentric, geometric (degrees)
    long double distance = 0;                                 // AU, from the Earth
    CoordinatePair equatorial;  // apparent right ascension in HOURS, declination in degrees
};

// RiseSetKind: the transit shift added to the right ascension and the widening added to the
// hour angle of rising, in radians. Saturn (index 4) uses kind 5 and Uranus (index 5) kind 4.
enum RiseSetKind {
    rsMercury = 0,
    rsVenus = 1,
    rsMars = 2,
    rsJupiter = 3,
    rsUranus = 4,
    rsSaturn = 5,
    rsNeptune = 6,
    rsPluto = 7,
    rsNone = 8,
};
RiseSetKind RiseSetKindOfPlanet(int index);

// The three reports of TAstronomy::CalcRiseSet.
inline constexpr const char *NoLatitudeText = "No Latitude entered!";
inline constexpr const char *NeverSetsText = "NEVER SETS";
inline constexpr const char *NeverRisesText = "NEVER RISES";

struct RiseSetResult {
    std::string text;                             // empty when the body rises and sets
    long double rise = 0, transit = 0, set = 0;   // local sidereal HOURS, 0..24
    long double azimuthRise = 0, azimuthSet = 0;  // degrees
};

// A planet's rise, transit and set on the object's date as clock times, each found from the
// planet's place at that event (see TAstronomy::CalcPlanetEvents).
struct PlanetEvents {
    std::string text;                             // a CalcRiseSet report when the planet does not rise and set that day
    long double rise = 0, transit = 0, set = 0;   // local civil time, fractions of the day
    long double azimuthRise = 0, azimuthSet = 0;  // degrees
    // The day has no such event: it falls just before the day's midnight or after its end (a
    // planet's day can be longer than the clock's). Its time and azimuth stay 0.
    bool noRise = false, noTransit = false, noSet = false;
};

// The apparent altitude 0 of a planet's centre lies 34' of refraction below the true horizon.
inline constexpr long double PlanetHorizonDepression = 34.0L / 60;

struct SunPlace {
    long double longitude;    // true geometric longitude, degrees
    long double distance;     // R, AU
    long double meanAnomaly;  // radians
};

struct KeplerSolution {
    long double eccentricAnomaly;  // radians
    long double trueAnomaly;       // radians
};

struct ConvertedTime {
    long double value;
    std::string text;  // "hh:mm:ss", or "dd/mm/yyyy hh:mm:ss" with the date
};

class TAstronomy {
public:
    // The epoch on the date-time scale: 31 December 1899 12:00.
    static constexpr long double Epoch = 1.5L;

    // Set on `today`, place and zone zero, no location (latitude cosine 0).
    explicit TAstronomy(TDateTime today = Epoch);
    void Assign(const TAstronomy &other) { *this = other; }

    // date = value - epoch; the calendar year; nutation and obliquity for the date.
    void SetDate(TDateTime value);
    TDateTime GetDate() const { return double(date + epoch); }

    // The observer: first = longitude (EAST positive), second = latitude.
    void SetLocation(const CoordinatePair &pair);

    // Each sets one time of the instant on the object's date and derives the others.
    void SetLocalTime(long double t);
    void SetUniversalTime(long double u);
    void SetSiderealTime(long double s);
    void SetGreenwichSiderealTime(long double g);

    void CalcNutation();
    void CalcObliquity();

    // One rotation; kind 0 (or any kind outside 1..8) leaves `out` untouched.
    void RotateCoordinates(int kind, const CoordinatePair &in, CoordinatePair &out) const;
    // The chain of rotations from one system to another; the output is tagged with `to`.
    void ConvertCoordinates(int from, int to, const CoordinatePair &in, CoordinatePair &out) const;
    // A time of kind `from` turned into kind `to`, on a copy of this object (this one is not
    // changed). With the date, value's whole days are the date and the result carries it too.
    ConvertedTime ConvertTime(int from, int to, long double value, bool withDate) const;

    // The planetary method (u_astronomy_planets.cpp).
    TPlanetRec PlanetElements(int index) const;
    SunPlace CalcSun() const;
    static KeplerSolution SolveKepler(long double meanAnomaly, long double eccentricity);
    RiseSetResult CalcRiseSet(const CoordinatePair &equatorial, int kind, long double depression) const;
    TPlanetLocRec CalcPlanet(int index);
    // Rise, transit and set of planet `index` on the object's date in local civil time. The
    // method's own rise and set (CalcPlanet) take the place of local midnight and widen the
    // hour angle by a constant per planet, which leaves them up to ten minutes out for a fast
    // planet; here each event is found again from the planet's place at the event until it
    // stands, over the horizon lowered by refraction, within the object's own day. A planet that
    // never rises or never sets (text) still gets its transit. Works on a copy: this object is
    // not changed.
    PlanetEvents CalcPlanetEvents(int index) const;

    // Fields the callers set directly: there is no setter for the zone or the daylight saving.
    long double zone = 0;         // hours east of Greenwich
    int daylightSavingHours = 0;  // hours added to standard time

    // Read-only views of the state.
    long double Date() const { return date; }
    int Year() const { return year; }
    long double UniversalTime() const { return universalTime; }
    long double LocalSiderealTime() const { return localSiderealTime; }
    long double GreenwichSiderealTime() const { return greenwichSiderealTime; }
    long double LocalCivilTime() const { return localCivilTime; }
    long double Longitude() const { return longitude; }
    long double Latitude() const { return latitude; }
    long double NutationInLongitude() const { return nutationLongitude; }
    long double NutationInObliquity() const { return nutationObliquity; }
    long double Obliquity() const { return obliquity; }

private:
    void SiderealToCivil(long double s);
    // Greenwich sidereal time at 0h universal time of the object's date, hours 0..24.
    long double SiderealAtMidnight() const;
    void StoreSidereal(long double lstHours);
    long double CenturiesOfInstant() const;

    long double date = 0;  // days since the epoch
    int year = 1900;
    long double universalTime = 0;  // day fraction plus the carry (-1, 0, +1)
    long double localSiderealTime = 0;
    long double greenwichSiderealTime = 0;  // day fraction plus the carry
    long double localCivilTime = 0;
    long double longitude = 0;  // EAST positive
    long double latitude = 0;
    long double epoch = Epoch;
    long double sinLatitude = 0, cosLatitude = 0;  // 0 and 0 until a location is set
    long double sinObliquity = 0, cosObliquity = 0;
    long double sinSidereal = 0, cosSidereal = 1;  // of 15 x local sidereal hours
    long double nutationLongitude = 0, nutationObliquity = 0;
    long double obliquity = 0;
};

// The one shared instance. Its state is whatever the last caller set: every caller sets the
// date, zone, daylight saving, location and time before computing.
extern TAstronomy AstronomyObject;

// The planetary method's own constants and helpers, in the 80-bit precision it works in; shared
// by its three source files.
namespace method {
inline constexpr long double kPi = 3.1415926535897932385L;
inline constexpr long double kRad = kPi / 180.0L;
inline long double Frac(long double x) { return x - std::trunc(x); }
}  // namespace method

}  // namespace astronomy
