// The Chinese calendar's astronomy on the Sun and Moon engine: the search for a solar term and the
// new moon of a lunation, both in universal time, shared by the calendar and by the build-time
// generator of its tables, so that both give the same bits for the same instant.
//
// The engine's formulas run in dynamical time; the calendar's days are Beijing's civil days, so
// every instant here is brought to universal time with the engine's delta T before any time zone
// is applied.
#pragma once

namespace calendar {

// Moment (UT) when the Sun's apparent longitude reaches 15 * term degrees in that year, worked
// out afresh from the engine's Sun positions (a few full positions per term).
double SearchSolarTermDate(int year, int term);

// Moment (UT) of the new moon of lunation k, numbered as Meeus numbers them (0 is the new moon of
// 6 January 2000, negative before it).
double NewMoonOfLunation(int k);
// The lunation whose new moon lies nearest a moment, within one either way.
int LunationNear(double moment);

// The precomputed terms, generated at build time from SearchSolarTermDate: row y - first year,
// column term. SolarTermDate reads it inside its years and searches outside them.
struct SolarTermTable {
    int FirstYear;
    int LastYear;
    const double (*Terms)[24];
};
const SolarTermTable &GeneratedSolarTerms();

// The precomputed new moons of the same years and a little beyond, from NewMoonOfLunation:
// Moments[k - FirstLunation] for k in FirstLunation..LastLunation, in increasing order.
struct NewMoonTable {
    int FirstLunation;
    int LastLunation;
    const double *Moments;
};
const NewMoonTable &GeneratedNewMoons();

}  // namespace calendar
