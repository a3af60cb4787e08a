// The search for the moment of a solar term on the Sun and Moon engine, shared by the calendar and
// by the build-time generator of the Chinese calendar's term table, so that both give the same
// bits for the same term.
#pragma once

namespace calendar {

// Moment when the Sun's apparent longitude reaches 15 * term degrees in that year, worked out
// afresh from the engine's Sun positions (several full positions per term).
double SearchSolarTermDate(int year, int term);

// The precomputed terms, generated at build time from SearchSolarTermDate: row y - first year,
// column term. SolarTermDate reads it inside its years and searches outside them.
struct SolarTermTable {
    int FirstYear;
    int LastYear;
    const double (*Terms)[24];
};
const SolarTermTable &GeneratedSolarTerms();

}  // namespace calendar
