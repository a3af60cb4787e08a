// The workloads bench/compare/compare times against the reference libraries, one benchmark each,
// each iteration one whole workload (reference_workloads.mjs does the same in JavaScript):
//   SunPosition: 2 000 apparent Sun positions, 0.37 days apart from 1 January 2024.
//   YearOfRiseSetAndTwilight: every day of 2025 in London: the Sun's and the Moon's rise and set
//     and the morning and evening civil twilight, starting from nothing.
//   ChineseDates: the Chinese date of every day of 1901..2100.
//   HebrewDates: the Hebrew date of every day of 1753..2150.
#include "astronomy/core/moon_chi.h"
#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/sky_ephemeris.h"
#include "calendar/core/lunisolar_calendars.h"

#include <benchmark/benchmark.h>

#include <QDate>

namespace {

constexpr double kLatitude = 51.5074, kLongitude = 0.1278, kZone = 0.0;

double Moment(const QDate &date) { return static_cast<double>(date.toJulianDay() - 2415019); }

void SunPosition(benchmark::State &state)
{
    const double first = Moment(QDate(2024, 1, 1));
    for (auto _ : state) {
        long double sum = 0;
        for (int i = 0; i < 2000; ++i)
            sum += astronomy::SunPosition(first + 0.37 * i).longitude;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SunPosition)->Unit(benchmark::kMillisecond);

void YearOfRiseSetAndTwilight(benchmark::State &state)
{
    using namespace lunar_dx;
    for (auto _ : state) {
        sky::ClearCaches();
        for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1)) {
            for (const int body : {BodySun, BodyMoon}) {
                std::int32_t rh = 0, rm = 0, th = 0, tm = 0, sh = 0, sm = 0, status = 0;
                double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
                QString text;
                std::uint8_t above = 0;
                RiseAndSet(body, 0, 0, d.day(), d.month(), d.year(), kLatitude, kLongitude, kZone, 0, 0, 0, 0, 0, 0, rh,
                           rm, th, tm, sh, sm, r1, r2, r3, r4, r5, r6, r7, r8, r9, text, status, above);
                benchmark::DoNotOptimize(rh + sh + status);
            }
            const SunTwilight t =
                SunTwilightTimes(6, 0, d.day(), d.month(), d.year(), kLatitude, kLongitude, kZone, 0, 0, 0);
            benchmark::DoNotOptimize(t.begin + t.end);
        }
    }
}
BENCHMARK(YearOfRiseSetAndTwilight)->Unit(benchmark::kMillisecond);

void ChineseDates(benchmark::State &state)
{
    const double first = Moment(QDate(1901, 1, 1));
    const double last = Moment(QDate(2100, 12, 31));
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (double day = first; day <= last; ++day) {
            const calendar::ChineseDateRec rec = calendar::DecodeChineseDate(day);
            sum += rec.Day + static_cast<std::uint32_t>(rec.Month + rec.YearNumber);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ChineseDates)->Unit(benchmark::kMillisecond);

void HebrewDates(benchmark::State &state)
{
    const double first = Moment(QDate(1753, 1, 1));
    const double last = Moment(QDate(2150, 12, 31));
    for (auto _ : state) {
        int sum = 0;
        for (double day = first; day <= last; ++day) {
            const calendar::JewishDate date = calendar::DecodeJewishDate(day);
            sum += date.Day + date.Month + date.Year;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(HebrewDates)->Unit(benchmark::kMillisecond);

}  // namespace
