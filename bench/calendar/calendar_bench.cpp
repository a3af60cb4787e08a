// Cost of the calendar routines the displays call most: a month layout, a Jewish date and a
// Chinese date. Each iteration takes another day. The Chinese dates keep the solar terms and
// new moons they compute, so a walk over days shows the cost the displays see; a first date on a
// fresh thread shows the cost of the first date the program asks for, and dates in years beyond
// the built-in solar-term table show the cost of the Sun and Moon engine itself.
#include "calendar/core/lunisolar_calendars.h"
#include "calendar/core/microca3.h"

#include "astronomy/core/moon_chi.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

void BM_MonthLayout(benchmark::State &state)
{
    int month = 0;
    for (auto _ : state) {
        const int year = 1753 + (month / 12) % 398;
        benchmark::DoNotOptimize(calendar::MonthLayout(month % 12 + 1, year, false));
        ++month;
    }
}
BENCHMARK(BM_MonthLayout);

// One date per iteration, stepping through 1900..2099 by `step` days.
template <class Decode>
void WalkDays(benchmark::State &state, int step, Decode decode)
{
    const double first = astronomy::EncodeAstroDate(1900, 1, 1);
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode(first + day));
        day = (day + step) % 73000;
    }
}

void BM_JewishDate(benchmark::State &state) { WalkDays(state, 37, calendar::DecodeJewishDate); }
BENCHMARK(BM_JewishDate);

// Day after day, as the displays ask.
void BM_ChineseDate(benchmark::State &state) { WalkDays(state, 1, calendar::DecodeChineseDate); }
BENCHMARK(BM_ChineseDate)->Unit(benchmark::kMicrosecond);

// The first Chinese date asked on a thread, so nothing is kept yet: days spread over 1901..2100.
// Only the decoding is timed, not the thread.
void BM_ChineseDateCold(benchmark::State &state)
{
    const double first = astronomy::EncodeAstroDate(1901, 1, 1);
    int day = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::thread([&] {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(calendar::DecodeChineseDate(first + day));
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }).join();
        state.SetIterationTime(seconds);
        day = (day + 367) % 73000;
    }
}
BENCHMARK(BM_ChineseDateCold)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first date of a year beyond the table and not asked before: its solar terms and new moons
// are computed afresh.
void BM_ChineseDateOfUnseenYear(benchmark::State &state)
{
    int year = 2200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            calendar::DecodeChineseDate(astronomy::EncodeAstroDate(static_cast<std::uint16_t>(year), 7, 1)));
        year = year < 9000 ? year + 3 : 2200;
    }
}
BENCHMARK(BM_ChineseDateOfUnseenYear)->Unit(benchmark::kMillisecond);

}  // namespace
