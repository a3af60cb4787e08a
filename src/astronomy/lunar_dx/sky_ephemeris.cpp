#include "astronomy/lunar_dx/sky_ephemeris.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/core/delta_t.h"
#include "astronomy/core/moon_chi.h"
#include "astronomy/core/trig_kernels.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lunar_dx::sky {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// By the engine's kernels (trig_kernels.h): the searches take sines and cosines at every step.
using astronomy::double_precision::CosDeg;
using astronomy::double_precision::SinDeg;
using astronomy::trig::SinCos;
using astronomy::trig::SinCosDegrees;
double atan2D(double y, double x) { return std::atan2(y, x) / kDegree; }
double asinD(double x) { return std::asin(std::fmax(-1.0, std::fmin(1.0, x))) / kDegree; }

// The same bits as fmod(a, 360) brought into 0..360, at a fraction of fmod's cost: a - 360 k is
// exact once k is the whole turns (the two lie within a turn of each other), and where a / 360
// rounds up to the next whole turn the remainder comes out negative and is put right below.
double norm360(double a)
{
    const double r = a - 360.0 * std::floor(a / 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// a - b brought into -180..180.
double turnDiff(double a, double b) { return a - b - 360.0 * std::round((a - b) / 360.0); }

// ---- Interpolated series -------------------------------------------------------------------------
//
// A quantity of the engine is read at nodes spaced `Step` days on the TT day-count scale and
// interpolated with a Lagrange polynomial through the `Order` nodes around the instant. Spacing
// and order were chosen against the engine itself (tests check the result against an independent
// ephemeris): the Sun's longitude every 40 days through 6 nodes and the Moon's every 2 days
// through 8 nodes stay within a few arcseconds of the engine.
//
// A node is cached by its index in a small direct-mapped table per thread, so a run of calls for
// neighbouring days reuses the nodes and a call far away simply overwrites them.

template <int Fields>
struct NodeValues {
    std::array<double, Fields> v{};
};

template <int Fields, int Slots>
struct NodeCache {
    static_assert((Slots & (Slots - 1)) == 0, "the slot of a node is its index's low bits");
    // No node index comes near this, so it marks an empty slot.
    static constexpr std::int64_t kEmpty = std::numeric_limits<std::int64_t>::min();
    std::array<std::int64_t, Slots> index = filled(kEmpty);
    std::array<NodeValues<Fields>, Slots> values{};

    template <class Compute>
    const NodeValues<Fields> &get(std::int64_t i, Compute &&compute)
    {
        const auto slot = static_cast<std::size_t>(i) & std::size_t(Slots - 1);
        if (index[slot] != i) {
            values[slot] = compute(i);
            index[slot] = i;
        }
        return values[slot];
    }
    void clear() { index = filled(kEmpty); }

private:
    // constexpr, so that the thread's tables are set up without a guard on every use.
    static constexpr std::array<std::int64_t, Slots> filled(std::int64_t v)
    {
        std::array<std::int64_t, Slots> a;
        a.fill(v);
        return a;
    }
};

// Weights of the Lagrange polynomial through nodes 0..Order-1 at u: prefix and suffix products of
// (u - k) over the constant denominators, so no division depends on u.
template <int Order>
std::array<double, Order> lagrangeWeights(double u)
{
    static constexpr std::array<double, Order> inverseDenominators = [] {
        std::array<double, Order> d{};
        for (int j = 0; j < Order; ++j) {
            double p = 1.0;
            for (int k = 0; k < Order; ++k)
                if (k != j)
                    p *= double(j - k);
            d[static_cast<std::size_t>(j)] = 1.0 / p;
        }
        return d;
    }();
    std::array<double, Order> w{};
    double left = 1.0;
#pragma GCC unroll 8
    for (int j = 0; j < Order; ++j) {
        w[static_cast<std::size_t>(j)] = left;
        left *= u - j;
    }
    double right = 1.0;
#pragma GCC unroll 8
    for (int j = Order - 1; j >= 0; --j) {
        w[static_cast<std::size_t>(j)] *= right * inverseDenominators[static_cast<std::size_t>(j)];
        right *= u - j;
    }
    return w;
}

// Sun nodes: apparent longitude, latitude (degrees) and distance (km).
constexpr double kSunStep = 40.0;
constexpr int kSunOrder = 6;
enum SunField { SunLon, SunLat, SunDist, SunFields };

// Nutation nodes: true obliquity and the equation of the equinoxes (degrees). Cheap to compute,
// so they are kept apart from the Sun's: a Moon on its own never asks for the Sun.
constexpr double kNutationStep = 10.0;
constexpr int kNutationOrder = 4;
enum NutationField { NutObliquity, NutEqEq, NutationFields };

// Moon nodes: apparent longitude, latitude (degrees), distance (km).
constexpr double kMoonStep = 2.0;
constexpr int kMoonOrder = 8;
enum MoonField { MoonLon, MoonLat, MoonDist, MoonFields };

thread_local NodeCache<SunFields, 64> sunCache;
thread_local NodeCache<NutationFields, 64> nutationCache;
thread_local NodeCache<MoonFields, 256> moonCache;

// The Sun's and the Moon's nodes share one layout: longitude, latitude, distance.
static_assert(int(SunLon) == int(MoonLon) && int(SunLat) == int(MoonLat) && int(SunDist) == int(MoonDist) &&
              int(SunFields) == int(MoonFields));

// A longitude wraps at 360 degrees, which no polynomial follows; the nodes keep it as its
// difference from a mean longitude (within a few degrees for the Sun and the Moon), and the mean
// is added back at the instant asked for. Mean longitudes of Meeus, (25.2) and (47.1), linear terms.
struct MeanLongitude {
    double atJ2000 = 0.0;  // degrees
    double rate = 0.0;     // degrees per day
    double at(double ttCount) const { return atJ2000 + rate * (ttCount - 36526.5); }
};
constexpr MeanLongitude kSunMean{280.46646, 0.98564736};
constexpr MeanLongitude kMoonMean{218.3164477, 13.17639648};

NodeValues<SunFields> positionNode(const astronomy::CelestialPosition &p, const MeanLongitude &mean, double t)
{
    NodeValues<SunFields> n;
    n.v[SunLon] = turnDiff(double(p.longitude), mean.at(t));
    n.v[SunLat] = double(p.latitude);
    n.v[SunDist] = double(p.distance);
    return n;
}

NodeValues<SunFields> sunNode(std::int64_t i)
{
    const double t = double(i) * kSunStep;
    return positionNode(astronomy::SunPosition(t), kSunMean, t);
}

NodeValues<NutationFields> nutationNode(std::int64_t i)
{
    long double deltaPsi = 0.0L;
    long double epsilon = 0.0L;
    astronomy::NutationAndObliquity(double(i) * kNutationStep, deltaPsi, epsilon);
    NodeValues<NutationFields> n;
    n.v[NutObliquity] = double(epsilon);
    n.v[NutEqEq] = double(deltaPsi) * CosDeg(double(epsilon));
    return n;
}

NodeValues<MoonFields> moonNode(std::int64_t i)
{
    const double t = double(i) * kMoonStep;
    return positionNode(astronomy::MoonPosition(t), kMoonMean, t);
}

// Interpolates every field at t.
template <int Fields, int Slots, int Order, class Compute>
std::array<double, Fields> interpolate(NodeCache<Fields, Slots> &cache, double step, double t, Compute &&compute)
{
    const double s = t / step;
    const auto first = static_cast<std::int64_t>(std::floor(s)) - (Order / 2 - 1);
    const std::array<double, Order> w = lagrangeWeights<Order>(s - double(first));
    // The nodes first, then the sums, so that no call for a missing node sits among the sums and
    // they stay in registers; unrolled, as the loops are short and run for every step of every
    // search.
    static_assert(Slots >= Order, "the nodes of one instant take distinct slots, so none evicts another");
    std::array<const NodeValues<Fields> *, Order> nodes{};
#pragma GCC unroll 8
    for (int j = 0; j < Order; ++j)
        nodes[static_cast<std::size_t>(j)] = &cache.get(first + j, compute);
    std::array<double, Fields> out{};
#pragma GCC unroll 8
    for (int j = 0; j < Order; ++j) {
#pragma GCC unroll 4
        for (int f = 0; f < Fields; ++f)
            out[static_cast<std::size_t>(f)] +=
                w[static_cast<std::size_t>(j)] * nodes[static_cast<std::size_t>(j)]->v[static_cast<std::size_t>(f)];
    }
    return out;
}

Place equatorialPlace(double lon, double lat, double dist, const Nutation &nutation)
{
    Place p;
    p.longitude = lon;
    p.latitude = lat;
    p.distanceKm = dist;
    const double se = nutation.sinObliquity;
    const double ce = nutation.cosObliquity;
    SinCos ofLat, ofLon;
    SinCosDegrees(lat, lon, ofLat, ofLon);
    p.rightAscension = norm360(atan2D(ofLon.sin * ce - ofLat.sin / ofLat.cos * se, ofLon.cos));
    p.declination = asinD(ofLat.sin * ce + ofLat.cos * se * ofLon.sin);
    return p;
}

Direction directionOf(double lon, double lat, double dist, const Nutation &nutation)
{
    SinCos ofLat, ofLon;
    SinCosDegrees(lat, lon, ofLat, ofLon);
    Direction d;
    d.x = ofLat.cos * ofLon.cos;
    d.y = ofLat.cos * ofLon.sin * nutation.cosObliquity - ofLat.sin * nutation.sinObliquity;
    d.z = ofLat.cos * ofLon.sin * nutation.sinObliquity + ofLat.sin * nutation.cosObliquity;
    d.distanceKm = dist;
    return d;
}

}  // namespace

double TTCount(double utCount) { return utCount + DeltaTSeconds(utCount) / 86400.0; }

Nutation NutationAt(double ttCount)
{
    const auto v = interpolate<NutationFields, 64, kNutationOrder>(nutationCache, kNutationStep, ttCount, nutationNode);
    const SinCos ofObliquity = SinCosDegrees(v[NutObliquity]);
    return {v[NutObliquity], v[NutEqEq], ofObliquity.sin, ofObliquity.cos};
}

Place SunAt(double ttCount, const Nutation &nutation)
{
    const auto v = interpolate<SunFields, 64, kSunOrder>(sunCache, kSunStep, ttCount, sunNode);
    return equatorialPlace(norm360(v[SunLon] + kSunMean.at(ttCount)), v[SunLat], v[SunDist], nutation);
}

Place MoonAt(double ttCount, const Nutation &nutation)
{
    const auto v = interpolate<MoonFields, 256, kMoonOrder>(moonCache, kMoonStep, ttCount, moonNode);
    return equatorialPlace(norm360(v[MoonLon] + kMoonMean.at(ttCount)), v[MoonLat], v[MoonDist], nutation);
}

Direction SunDirectionAt(double ttCount, const Nutation &nutation)
{
    const auto v = interpolate<SunFields, 64, kSunOrder>(sunCache, kSunStep, ttCount, sunNode);
    return directionOf(v[SunLon] + kSunMean.at(ttCount), v[SunLat], v[SunDist], nutation);
}

Direction MoonDirectionAt(double ttCount, const Nutation &nutation)
{
    const auto v = interpolate<MoonFields, 256, kMoonOrder>(moonCache, kMoonStep, ttCount, moonNode);
    return directionOf(v[MoonLon] + kMoonMean.at(ttCount), v[MoonLat], v[MoonDist], nutation);
}

Place SunAt(double ttCount) { return SunAt(ttCount, NutationAt(ttCount)); }
Place MoonAt(double ttCount) { return MoonAt(ttCount, NutationAt(ttCount)); }

double GreenwichSiderealTime(double utCount, double equationOfEquinoxes)
{
    // Meeus (12.4), with the whole days taken out before the large rate multiplies them.
    const double d = utCount - 36526.5;  // days from J2000.0 (UT)
    const double T = d / 36525.0;
    const double whole = std::floor(d);
    const double mean =
        280.46061837 + 0.98564736629 * whole + 360.98564736629 * (d - whole) + T * T * (0.000387933 - T / 38710000.0);
    return norm360(mean + equationOfEquinoxes);
}

double GreenwichSiderealTime(double utCount)
{
    return GreenwichSiderealTime(utCount, NutationAt(TTCount(utCount)).equationOfEquinoxes);
}

double HorizontalParallax(double distanceKm) { return asinD(kEarthRadiusKm / distanceKm); }

Horizontal ToHorizontal(const Place &place, double utCount, double latitude, double westLongitude)
{
    return HorizontalFromSidereal(place, GreenwichSiderealTime(utCount), latitude, westLongitude);
}

Horizontal HorizontalFromSidereal(const Place &place, double siderealTime, double latitude, double westLongitude)
{
    Horizontal h;
    h.hourAngle = turnDiff(siderealTime - westLongitude - place.rightAscension, 0.0);
    const SinCos ofLatitude = SinCosDegrees(latitude);
    SinCos ofDeclination, ofHourAngle;
    SinCosDegrees(place.declination, h.hourAngle, ofDeclination, ofHourAngle);
    const double sp = ofLatitude.sin;
    const double cp = ofLatitude.cos;
    const double sd = ofDeclination.sin;
    const double cd = ofDeclination.cos;
    const double ch = ofHourAngle.cos;
    h.altitude = asinD(sp * sd + cp * cd * ch);
    h.azimuth = norm360(atan2D(ofHourAngle.sin, ch * sp - sd / cd * cp) + 180.0);
    return h;
}

Observer::Observer(double latitude, double westLongitude) : westLongitude(westLongitude)
{
    const SinCos ofLatitude = SinCosDegrees(latitude);
    sinLatitude = ofLatitude.sin;
    cosLatitude = ofLatitude.cos;
}

// With the local sidereal time theta and the hour angle H = theta - ra:
//   sin(altitude) = sin(lat) sin(dec) + cos(lat) cos(dec) cos(H),
// where cos(dec) cos(H) = x cos(theta) + y sin(theta) and cos(dec) sin(H) = x sin(theta) - y cos(theta).
double AltitudeFromSidereal(const Direction &d, double greenwichSidereal, const Observer &o)
{
    const SinCos theta = SinCosDegrees(greenwichSidereal - o.westLongitude);
    const double cosDecCosH = d.x * theta.cos + d.y * theta.sin;
    return asinD(o.sinLatitude * d.z + o.cosLatitude * cosDecCosH);
}

double HourAngleFromSidereal(const Direction &d, double greenwichSidereal, const Observer &o)
{
    const SinCos theta = SinCosDegrees(greenwichSidereal - o.westLongitude);
    const double s = theta.sin;
    const double c = theta.cos;
    return atan2D(d.x * s - d.y * c, d.x * c + d.y * s);
}

double IlluminatedFraction(const Place &sun, const Place &moon)
{
    const double cosPsi = CosDeg(moon.latitude) * CosDeg(moon.longitude - sun.longitude);
    const double psi = std::acos(std::fmax(-1.0, std::fmin(1.0, cosPsi)));
    const double i = std::atan2(sun.distanceKm * std::sin(psi), moon.distanceKm - sun.distanceKm * cosPsi);
    return (1.0 + std::cos(i)) / 2.0;
}

double BrightLimbAngle(const Place &sun, const Place &moon)
{
    const double dra = sun.rightAscension - moon.rightAscension;
    return norm360(atan2D(CosDeg(sun.declination) * SinDeg(dra),
                          SinDeg(sun.declination) * CosDeg(moon.declination) -
                              CosDeg(sun.declination) * SinDeg(moon.declination) * CosDeg(dra)));
}

namespace {
thread_local std::uint64_t cacheGeneration = 0;
}

void ClearCaches()
{
    sunCache.clear();
    nutationCache.clear();
    moonCache.clear();
    ++cacheGeneration;
}

std::uint64_t CacheGeneration() { return cacheGeneration; }

}  // namespace lunar_dx::sky
