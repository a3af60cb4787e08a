// A body of the VSOP87 planetary theory and the Earth's complete VSOP87D series (heliocentric
// ecliptic coordinates referred to the equinox of the date). The engine's Sun position is
// computed from the Earth.
//
// The series are summed in double precision: the theory's own accuracy (about 1e-8 rad for the
// Earth) lies eight orders above double's rounding, so extended precision buys nothing there.
#pragma once

namespace astronomy {

// Day count of 1 January 2000 00:00 on the date-time scale (days since 30 December 1899).
inline constexpr double J2000Day = 36526.0;

// One term A * cos(B + C * tau): A times 10^8, B in radians, C in radians per Julian millennium.
struct VSOPTerm {
    long double A = 0.0L;
    long double B = 0.0L;
    long double C = 0.0L;
};

// The terms of one series as constant data.
struct VSOPSeries {
    const VSOPTerm *terms;
    int count;
};

enum class VSOPCoordinate { Longitude, Latitude, Radius };

class TVSOP {
public:
    virtual ~TVSOP() = default;

    // The moment of computation as a day count on the date-time scale.
    double Date = 0.0;

    // Term i (0-based) of series Lp, Bp or Rp. The term is cleared first and stays all zeros
    // when p is outside 0..5, i is negative or i is past the end: a zero term ends a series.
    virtual void LongitudeTerm(int i, int p, VSOPTerm &term) const = 0;
    virtual void LatitudeTerm(int i, int p, VSOPTerm &term) const = 0;
    virtual void RadiusTerm(int i, int p, VSOPTerm &term) const = 0;

    // Julian millennia from 1 January 2000 12:00 on the scale of Date.
    long double Tau() const;
    long double Longitude() const;  // radians
    long double Latitude() const;   // radians
    long double Radius() const;     // AU
    // Corrects heliocentric L and B (radians, in place) to the FK5 frame.
    void ToFK5(long double &L, long double &B) const;

protected:
    using TermAccessor = void (TVSOP::*)(int, int, VSOPTerm &) const;
    // The six series (powers of tau 0..5) of a coordinate when the body holds them as constant
    // data, which are then summed by the fast path; null when only the term accessors give them.
    virtual const VSOPSeries *SeriesArrays(VSOPCoordinate) const { return nullptr; }
    long double SeriesValue(VSOPCoordinate coordinate, TermAccessor accessor) const;
};

class TVSOPEarth final : public TVSOP {
public:
    void LongitudeTerm(int i, int p, VSOPTerm &term) const override;
    void LatitudeTerm(int i, int p, VSOPTerm &term) const override;
    void RadiusTerm(int i, int p, VSOPTerm &term) const override;

protected:
    const VSOPSeries *SeriesArrays(VSOPCoordinate coordinate) const override;
};

// Heliocentric position of a body at a date, FK5-corrected: L in 0..360 degrees, B in degrees,
// R in AU.
void VSOPPositionOf(TVSOP &body, double date, long double &L, long double &B, long double &R);

template <class Body>
void VSOPPosition(double date, long double &L, long double &B, long double &R)
{
    Body body;
    VSOPPositionOf(body, date, L, B, R);
}

void VSOPEarthPosition(double date, long double &L, long double &B, long double &R);

}  // namespace astronomy
