#include "calendar/core/solar_term_search.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/core/delta_t.h"
#include "astronomy/core/moon_chi.h"

#include <cmath>
#include <cstdint>

namespace calendar {

namespace {

double UniversalTime(double dynamicalTime) { return dynamicalTime - astronomy::DeltaTSeconds(dynamicalTime) / 86400.0; }

// Day count of 1 January 2000, from which Meeus counts the lunations, and the mean lunation.
constexpr double kLunationEpoch = 36526.0;
constexpr double kMeanLunation = 36525.0 / 1236.85;

}  // namespace

double SearchSolarTermDate(int year, int term)
{
    const double target = 15.0 * term;
    const double guess = term * 15.218424583333333 + 31 + 28 + 21;
    // Terms 19..23 fall in January to March: their guess runs past the end of the year before.
    double moment = astronomy::EncodeAstroDate(static_cast<std::uint16_t>(guess > 365 ? year - 1 : year), 1, 1) + guess;
    // Newton-like steps converge in a handful of passes; the cap only guards against a loop
    // that rounding could keep from meeting the tolerance.
    for (int pass = 0; pass < 100; ++pass) {
        const long double longitude = astronomy::SunPosition(moment).longitude;
        const long double difference = astronomy::SignedAngleDifference(target, longitude);
        if (std::fabs(difference) <= 3e-10L)
            break;
        moment += static_cast<double>(58 * astronomy::SinDeg(difference));
    }
    return UniversalTime(moment);
}

double NewMoonOfLunation(int k)
{
    // Any count whose lunation number rounds to k picks lunation k.
    return UniversalTime(astronomy::TrueMoonPhase(0, kLunationEpoch + k * kMeanLunation));
}

int LunationNear(double moment)
{
    // The first new moon of 2000 came 5.6 days after the epoch.
    return static_cast<int>(std::lround((moment - kLunationEpoch - 5.6) / kMeanLunation));
}

}  // namespace calendar
