// FirstEquinox and CalcNextMoonPhases: instants from the engine's Sun and Moon phases, turned
// into local time and rounded to the minute.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/sky_ephemeris.h"

#include "astronomy/core/moon_chi.h"
#include "base/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lunar_dx {

namespace {

using sky::kRadian;

struct LocalMinute {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// A local day count split into its date and its time, rounded to the minute.
LocalMinute splitLocal(double localCount)
{
    // Rounding comes before the split so that a carry reaches the date: 100.9999 becomes minute
    // 145440, which is 0:00 of day 101 and not 24:00 of day 100.
    const double minutes = std::round(localCount * 1440.0);
    // Floor, not truncation, keeps the time of day positive for negative counts: -0.25 is 18:00 of
    // day -1.
    const double midnight = std::floor(minutes / 1440.0);
    const int ofDay = static_cast<int>(minutes - midnight * 1440.0);
    std::uint16_t y = 0, m = 0, d = 0;
    // The half day aims at noon, well away from the date boundary.
    astronomy::JDToCalendarDateDefault(midnight + sky::kJulianDayOffset + 0.5, y, m, d);
    return {y, m, d, ofDay / 60, ofDay % 60};
}

// Delta T is looked up with the TT count itself; it changes so slowly that the difference does not
// matter.
double utFromTT(double tt) { return tt - sky::DeltaTSeconds(tt) / 86400.0; }

QString clockText(int hour, int minute, bool use24Hour)
{
    const QString suffix = base::GetAmPmSuffix(use24Hour, hour);
    return base::PadTwoDigits(hour) + QLatin1Char(':') + base::PadTwoDigits(minute) + suffix;
}

}  // namespace

void FirstEquinox(int year, int kind, int /*newYearWeekday*/, double zone, int /*reserved*/, bool /*flag*/,
                  std::int16_t dstMode, int &day, int &month, int &resultYear, int &hour, int &minute)
{
    // 0 to 3 are the March equinox, June solstice, September equinox and December solstice; other
    // values go to the nearest end, which keeps the table index valid.
    kind = std::clamp(kind, 0, 3);
    // Mean instants (Meeus, table 27.B), then the engine's apparent longitude of the Sun is
    // brought to the season's multiple of 90 degrees (Meeus, chapter 27).
    static constexpr double kMean[4][5] = {
        {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
        {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
        {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
        {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
    };
    const double Y = (year - 2000) / 1000.0;
    const double *c = kMean[kind];
    double tt = c[0] + Y * (c[1] + Y * (c[2] + Y * (c[3] + Y * c[4]))) - sky::kJulianDayOffset;
    for (int i = 0; i < 8; ++i) {
        const double lambda = double(astronomy::SunPosition(tt).longitude);
        // 58 is about the number of days the Sun takes to move one radian. The sine handles the
        // wrap at 360: for kind 0 and a longitude of 359.9 the step is a tenth of a day forward,
        // not a year back.
        const double step = 58.0 * std::sin((kind * 90.0 - lambda) * kRadian);
        tt += step;
        // A millionth of a day is under a tenth of a second, far finer than the minute shown.
        if (std::fabs(step) < 1e-6)
            break;
    }
    // Only mode 1 adds the hour; the other modes give standard time.
    const double local = utFromTT(tt) + (zone + (dstMode == 1 ? 1.0 : 0.0)) / 24.0;
    const LocalMinute t = splitLocal(local);
    day = t.day;
    month = t.month;
    resultYear = t.year;
    hour = t.hour;
    minute = t.minute;
}

void CalcNextMoonPhases(std::int32_t /*ukDstStartFlag*/, int month, int year, int /*newYearWeekday*/, double zone,
                        bool /*flag*/, std::int16_t /*dstMode*/, bool use24Hour, std::array<std::int32_t, 7> &day,
                        std::array<std::int32_t, 7> &type, std::array<std::int32_t, 7> &hour,
                        std::array<std::int32_t, 7> &minute, std::int32_t &count, std::int32_t &nextDay,
                        std::int32_t &nextMonth, std::int32_t &nextYear, std::array<QString, 7> &texts)
{
    double jdStart = 0.0;
    double jdEnd = 0.0;
    GregToJul(month, year, jdStart, 1.0);
    // In December this passes month 13, so GregToJul has to carry it into January. The end is
    // exclusive.
    GregToJul(month + 1, year, jdEnd, 1.0);
    // Whole minutes of local standard time, so that a phase is placed in the month by the same
    // rounding that shows its time.
    const double startMinute = std::round((jdStart - sky::kJulianDayOffset) * 1440.0);
    const double endMinute = std::round((jdEnd - sky::kJulianDayOffset) * 1440.0);
    // Starts a minute early because a phase 20 seconds before midnight rounds to 0:00 of the first
    // and belongs to this month.
    const double searchFrom = sky::TTCount(jdStart - sky::kJulianDayOffset - zone / 24.0) - 1.0 / 1440.0;

    struct Phase {
        double localMinute;
        int type;
    };
    std::vector<Phase> phases;
    for (int t = 0; t < 4; ++t) {
        const auto eighth = static_cast<astronomy::TMoonPhase>(2 * t);
        double x = astronomy::NextMoonPhaseAfter(eighth, searchFrom);
        // Two of each type, since a phase can recur within a month after about 29.5 days, and the
        // first one past the month is needed too.
        for (int n = 0; n < 2; ++n) {
            phases.push_back({std::round((utFromTT(x) + zone / 24.0) * 1440.0), t});
            // One day on, so the search does not find the same instant again.
            x = astronomy::NextMoonPhaseAfter(eighth, x + 1.0);
        }
    }
    // Phases were gathered type by type; the early break below relies on time order.
    std::sort(phases.begin(), phases.end(),
              [](const Phase &a, const Phase &b) { return a.localMinute < b.localMinute; });

    count = 0;
    bool nextFilled = false;
    for (const Phase &p : phases) {
        if (p.localMinute < startMinute)
            continue;
        const bool inMonth = p.localMinute < endMinute;
        if (!inMonth && nextFilled)
            break;
        // Slots 1 to 5 are for the month and 6 for the first phase after it. Skipping instead of
        // stopping lets that later phase still be found.
        if (inMonth && count == 5)
            continue;
        // Slots between count and 6 keep whatever the caller had in them, so readers must go by
        // count.
        const int slot = inMonth ? ++count : 6;
        const LocalMinute t = splitLocal(p.localMinute / 1440.0);
        day[slot] = t.day;
        type[slot] = p.type;
        hour[slot] = t.hour;
        minute[slot] = t.minute;
        texts[slot] = clockText(t.hour, t.minute, use24Hour);
        if (!inMonth) {
            nextDay = t.day;
            nextMonth = t.month;
            nextYear = t.year;
            nextFilled = true;
        }
    }
}

}  // namespace lunar_dx
