// The program's own Sun and Moon engine: engine day counts and Julian Days, nutation, the
// apparent Sun (VSOP87D) and Moon (Meeus' truncation of ELP-2000/82), Moon phases, perigee and
// apogee, perihelion and aphelion. Eclipses: eclipses.h.
//
// Every instant is an engine day count: a double on the date-time scale (days since
// 30 December 1899 00:00, the fraction the time of day). The engine knows no time zone, daylight
// saving or delta T: formulas written for dynamical time are fed and read on whatever scale the
// caller's count is on. Delta T, to go from one to the other: delta_t.h.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace astronomy {

// Date conversion errors, with the messages "Invalid year", "Invalid month", "Invalid day",
// "Date invalid due to calendar change" and "Negative julian dates not supported".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine's own error: "Invalid TMoonPhase", "No TDateTime possible"; the calendar raises it
// with "Out of range of the algorithm".
class E_OutOfAlgorithmRange : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Day counts and Julian Days ---------------------------------------------------------------

// Julian Day = day count + JulianDayOffset.
inline constexpr long double JulianDayOffset = 2415018.5L;
// Julian Day of 15 October 1582 00:00, the first day of the Gregorian calendar.
inline constexpr long double CalendarSwitchJD = 2299160.5L;
// Day counts of 1 January 2000 and 1 January 1999 (EncodeAstroDate of those dates).
inline constexpr long double Epoch2000 = 36526.0L;
inline constexpr long double Epoch1999 = 36161.0L;
// Day counts before 30 December 1899 carry their time of day as the magnitude of the fraction
// (-1.9 is 21:36 of day -1), as the date-time convention has it.
bool DetectRtlDateRules();
extern const bool NegativeTimeAsMagnitude;

long double DateTimeToJD(double count);
double JDToDateTime(long double jd);

// Julian Day at 0h of a civil date; years 1..9999, months 1..12, days that exist in that month.
long double JulianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day);
long double GregorianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// Julian calendar before the switch, Gregorian from it on; dates in the gap are an error.
long double CalendarDateToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day, long double switchJD);
long double CalendarDateToJDDefault(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// Civil date of a Julian Day (its time of day dropped); negative Julian Days are an error.
void JDToJulianCalendar(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day);
void JDToGregorianCalendar(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day);
void JDToCalendarDate(long double switchJD, long double jd, std::uint16_t &year, std::uint16_t &month,
                      std::uint16_t &day);
void JDToCalendarDateDefault(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day);

// Day count of a date: Julian calendar before 15 October 1582, Gregorian from then on.
double EncodeAstroDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);
void DecodeAstroDate(double count, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day);

// ---- Positions -----------------------------------------------------------------------------------

struct CelestialPosition {
    long double longitude = 0.0L;       // apparent ecliptic longitude, degrees, 0 <= l < 360
    long double latitude = 0.0L;        // ecliptic latitude, degrees
    long double distance = 0.0L;        // from the Earth's centre, km
    long double rightAscension = 0.0L;  // degrees, -90 .. 270
    long double declination = 0.0L;     // degrees
};

// Nutation in longitude and the true obliquity of the ecliptic, both in degrees.
void NutationAndObliquity(double count, long double &deltaPsi, long double &epsilon);
// Adds the nutation to the longitude and fills right ascension and declination.
void EclipticToEquatorial(CelestialPosition &pos, double count);

CelestialPosition SunPosition(double count);
CelestialPosition MoonPosition(double count);
// Days since the last new moon from the elongation: 0 <= age < 29.530589.
long double MoonAgeDays(double count);
long double SunDistanceAU(double count);
long double MoonDistanceKm(double count);
// a - b brought into -180 < d <= 180.
long double SignedAngleDifference(long double a, long double b);

// ---- Phases, perigee and apogee, perihelion and aphelion -------------------------------------

// Eighths of a lunation: 0 new moon, 2 first quarter, 4 full moon, 6 last quarter; odd values
// lie half-way between. 8 and above are accepted where stated and give no instant.
using TMoonPhase = std::uint8_t;

inline constexpr long double SynodicMonth = 29.530589L;

// Mean phase of the lunation that a count picks (k rounded to the nearest integer, plus
// phase / 8): k, the mean instant (Julian Ephemeris Day) and the arguments in degrees, not
// brought into 0..360.
struct MeanPhaseParams {
    long double k = 0.0L;
    long double jde = 0.0L;
    long double M = 0.0L;       // the Sun's mean anomaly
    long double Mprime = 0.0L;  // the Moon's mean anomaly
    long double F = 0.0L;       // the Moon's argument of latitude
    long double Omega = 0.0L;   // longitude of the ascending node
    long double E = 0.0L;       // eccentricity factor of the Earth's orbit
};
MeanPhaseParams MeanMoonPhaseParams(TMoonPhase phase, double count);

// Instant of an even phase of lunation k (Meeus' method); odd phases raise "Invalid TMoonPhase".
double TrueMoonPhase(TMoonPhase phase, double count);
// Instant at which the Moon's age equals phase / 8 of a lunation, by iteration from the count.
double IterativeMoonPhase(TMoonPhase phase, double count);
// Odd phases iteratively, even ones by TrueMoonPhase; 8 and above give 0.
double MoonPhaseInstant(TMoonPhase phase, double count);
// The latest instant of the phase at or before the count / the first at or after it; a count
// exactly at an instant returns that instant. "No TDateTime possible" when none is found.
double LastMoonPhaseBefore(TMoonPhase phase, double count);
double NextMoonPhaseAfter(TMoonPhase phase, double count);

// Flag 0 perigee, 1 apogee: the instant of the passage of the anomalistic month the count picks.
double PerigeeApogeeAt(int flag, double count);
double NextPerigee(double count);
double NextApogee(double count);
// Flag 0 perihelion, 1 aphelion: the mean instant of the Earth's passage of the year the count picks.
double PerihelionAphelionAt(int flag, double count);
double NextPerihelion(double count);
double NextAphelion(double count);

}  // namespace astronomy
