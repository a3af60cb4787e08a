// Cost of the Sun and Moon engine's main calls: one Sun position (the whole VSOP87D Earth series),
// one Moon position, the four principal phases of a year, and the tick's search for the next
// solar and lunar eclipse.

#include "astronomy/core/eclipses.h"
#include "astronomy/core/moon_chi.h"

#include <benchmark/benchmark.h>

namespace {

using namespace astronomy;

void BM_Position(benchmark::State &state, CelestialPosition (*position)(double))
{
    double count = 45000.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(position(count));
        count += 0.37;
    }
}
BENCHMARK_CAPTURE(BM_Position, Sun, &SunPosition);
BENCHMARK_CAPTURE(BM_Position, Moon, &MoonPosition);

// New moons, first quarters, full moons and last quarters of one year (about 50 instants).
void BM_PhasesOfAYear(benchmark::State &state)
{
    const double start = EncodeAstroDate(2024, 1, 1);
    const double end = EncodeAstroDate(2025, 1, 1);
    for (auto _ : state) {
        int n = 0;
        for (TMoonPhase phase : {0, 2, 4, 6}) {
            for (double x = NextMoonPhaseAfter(phase, start); x < end; x = NextMoonPhaseAfter(phase, x + 1.0))
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PhasesOfAYear)->Unit(benchmark::kMicrosecond);

// The tick's search: from 1 January, lunation by lunation until an eclipse that lies after the
// start day (the argument: 0 solar, 1 lunar).
void BM_NextEclipse(benchmark::State &state)
{
    const bool solar = state.range(0) == 0;
    const double today = EncodeAstroDate(2026, 9, 1);
    for (auto _ : state) {
        double x = EncodeAstroDate(2026, 1, 1);
        for (;;) {
            x += 28.0;
            const TEclipseKind kind = NextEclipse(x, solar);
            if (kind != EclipseNone && x >= today)
                break;
        }
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_NextEclipse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
