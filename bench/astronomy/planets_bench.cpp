// Cost of one Planets page refresh at London: for each of the eight planets the method's three
// CalcPlanet calls (at midnight for rise and set, at the transit, at the picked time), and what
// the page computes in their place: the day's events each found from the planet's place at the
// event, then the places at the transit and at the picked time turned to the horizon.

#include "astronomy/core/u_astronomy.h"

#include <benchmark/benchmark.h>

namespace {

using namespace astronomy;

TAstronomy London()
{
    TAstronomy a(45672.0);  // 15 January 2025
    CoordinatePair place;
    MakeCoordPair(place, -0.13, 51.5);
    a.SetLocation(place);
    return a;
}

void BM_PlanetsRefreshThreeCalcPlanetEach(benchmark::State &state)
{
    TAstronomy a = London();
    for (auto _ : state) {
        for (int p = 0; p < PlanetCount; ++p)
            for (long double t : {0.0L, 0.5L, 0.9L}) {
                a.SetLocalTime(t);
                benchmark::DoNotOptimize(a.CalcPlanet(p));
            }
    }
}
BENCHMARK(BM_PlanetsRefreshThreeCalcPlanetEach)->Unit(benchmark::kMicrosecond);

void BM_PlanetsRefreshAsThePageComputesIt(benchmark::State &state)
{
    TAstronomy a = London();
    for (auto _ : state) {
        for (int p = 0; p < PlanetCount; ++p) {
            const PlanetEvents ev = a.CalcPlanetEvents(p);
            for (long double t : {ev.transit, 0.9L}) {
                a.SetLocalTime(t);
                const TPlanetLocRec loc = a.CalcPlanet(p);
                CoordinatePair ecl, hor;
                MakeCoordPair(ecl, loc.eclipticLongitude, loc.eclipticLatitude);
                a.ConvertCoordinates(csEcliptic, csHorizon, ecl, hor);
                benchmark::DoNotOptimize(hor);
            }
        }
    }
}
BENCHMARK(BM_PlanetsRefreshAsThePageComputesIt)->Unit(benchmark::kMicrosecond);

}  // namespace
