// Cost of our astronomy library's rise and set: one RiseAndSet of the Sun and of the Moon (with
// the engine's positions already at hand for the day, and from nothing), and a whole year of
// both for one place, as the reports and the favourites' sun times ask for them; and a year of
// the Sun's twilight times.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/sky_ephemeris.h"

#include <benchmark/benchmark.h>

#include <QDate>

namespace {

using namespace lunar_dx;

constexpr double kLatitude = 51.5074, kLongitude = 0.1278, kZone = 0.0;

void riseAndSet(int body, const QDate &date)
{
    std::int32_t rh = 0, rm = 0, th = 0, tm = 0, sh = 0, sm = 0, status = 0;
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
    QString text;
    std::uint8_t above = 0;
    RiseAndSet(body, 0, 0, date.day(), date.month(), date.year(), kLatitude, kLongitude, kZone, 0, 0, 0, 0, 0, 0, rh,
               rm, th, tm, sh, sm, r1, r2, r3, r4, r5, r6, r7, r8, r9, text, status, above);
    benchmark::DoNotOptimize(rh + sh + th + status);
}

// The argument: 1 Sun, 0 Moon. Successive days, so the engine's positions are mostly at hand.
void BM_RiseAndSet(benchmark::State &state)
{
    const int body = static_cast<int>(state.range(0));
    QDate date(2025, 1, 1);
    for (auto _ : state) {
        riseAndSet(body, date);
        date = date.addDays(1);
        if (date.year() > 2025)
            date = QDate(2025, 1, 1);
    }
}
BENCHMARK(BM_RiseAndSet)->Arg(BodySun)->Arg(BodyMoon)->Unit(benchmark::kMicrosecond);

// One call on a day far from the last: every engine position the day needs is computed.
void BM_RiseAndSetCold(benchmark::State &state)
{
    const int body = static_cast<int>(state.range(0));
    for (auto _ : state) {
        sky::ClearCaches();
        riseAndSet(body, QDate(2025, 6, 21));
    }
}
BENCHMARK(BM_RiseAndSetCold)->Arg(BodySun)->Arg(BodyMoon)->Unit(benchmark::kMicrosecond);

// Every day of a year (the argument), the Sun and the Moon, starting from nothing: the calendar's
// first and last years, the present, and 1850, whose day counts run negative.
void BM_YearOfSunAndMoon(benchmark::State &state)
{
    const int year = static_cast<int>(state.range(0));
    for (auto _ : state) {
        sky::ClearCaches();
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            riseAndSet(BodySun, d);
            riseAndSet(BodyMoon, d);
        }
    }
}
BENCHMARK(BM_YearOfSunAndMoon)->Arg(1753)->Arg(1850)->Arg(2025)->Arg(2150)->Unit(benchmark::kMillisecond);

// Every day of a year, the morning begin and evening end of one twilight (the argument: its
// depression), starting from nothing.
void BM_YearOfTwilight(benchmark::State &state)
{
    const double depression = static_cast<double>(state.range(0));
    for (auto _ : state) {
        sky::ClearCaches();
        for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1)) {
            const SunTwilight t =
                SunTwilightTimes(depression, 0, d.day(), d.month(), d.year(), kLatitude, kLongitude, kZone, 0, 0, 0);
            benchmark::DoNotOptimize(t.begin + t.end);
        }
    }
}
BENCHMARK(BM_YearOfTwilight)->Arg(6)->Arg(18)->Unit(benchmark::kMillisecond);

}  // namespace
