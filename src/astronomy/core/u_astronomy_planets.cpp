// The astronomy object's planetary method: the classical 1900-epoch mean elements of the eight
// planets with the principal perturbations, the Sun from Newcomb's theory, two passes for light
// time, nutation and aberration, and rise, transit and set from the apparent place. The method
// and its coefficients are those published by J. Meeus, Astronomical Formulae for Calculators
// (chapters 18, 23 and 25), in the radian form of P. Duffett-Smith, Astronomy with your Personal
// Computer (routines ELEMENT, PLANS and RISET).
#include "astronomy/core/u_astronomy.h"
#include "astronomy/core/u_astronomy_perturbations.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace astronomy {

using method::Frac;
using method::kPi;
using method::kRad;

namespace {

// Days of light time per AU.
constexpr long double kLightTime = 0.005775518L;
// The constant of aberration, radians.
constexpr long double kAberration = 0.000099387L;

long double Cubic(const std::array<long double, 4> &a, long double t)
{
    return a[0] + t * (a[1] + t * (a[2] + t * a[3]));
}

// Brings x into 0..2 pi.
long double Wrap2Pi(long double x)
{
    x = WrapRadians2Pi(x);
    return x < 0 ? x + 2 * kPi : x;
}

struct RiseSetConstants {
    long double transitShift;  // added to the right ascension
    long double widening;      // added to the hour angle of rising
};

RiseSetConstants RiseSetConstantsOf(int kind)
{
    static constexpr RiseSetConstants table[8] = {
        {0.0095L, 0.0207L}, {0.0077L, 0.0242L}, {0.0117L, 0.025L}, {-0.017L, 0.0285L},
        {0.002L, 0.0198L},  {0.0021L, 0.0195L}, {0.0028L, 0.02L},  {0.0045L, 0.0165L},
    };
    return kind >= 0 && kind < 8 ? table[kind] : RiseSetConstants{0, 0};
}

}  // namespace

// clang-format off
const std::array<TPlanetRecIn, PlanetCount> PlanetTable{{
    {"MERCURY", 178.179078L, 415.2057519L, 0.0003011L, 0,
     {75.899697L, 1.5554889L, 0.0002947L, 0}, {0.20561421L, 2.046e-05L, -3e-08L, 0},
     {7.002881L, 0.0018608L, -1.83e-05L, 0}, {47.145944L, 1.1852083L, 0.0001739L, 0},
     0.3870986L, 6.74L, -0.42L},
    {"VENUS", 342.767053L, 162.5533664L, 0.0003097L, 0,
     {130.163833L, 1.4080361L, -0.0009764L, 0}, {0.00682069L, -4.774e-05L, 9.1e-08L, 0},
     {3.393631L, 0.0010058L, -1e-06L, 0}, {75.779647L, 0.89985L, 0.00041L, 0},
     0.7233316L, 16.92L, -4.4L},
    {"MARS", 293.737334L, 53.17137642L, 0.0003107L, 0,
     {334.218203L, 1.8407584L, 0.0001299L, -1.19e-06L}, {0.0933129L, 9.2064e-05L, -7.7e-08L, 0},
     {1.850333L, -0.000675L, 1.26e-05L, 0}, {48.786442L, 0.7709917L, 1.4e-06L, -5.33e-06L},
     1.5236883L, 9.36L, -1.52L},
    {"JUPITER", 238.049257L, 8.434172183L, 0.0003347L, -1.65e-06L,
     {12.720972L, 1.6099617L, 0.00105627L, -3.43e-06L}, {0.04833475L, 0.00016418L, -4.676e-07L, -1.7e-09L},
     {1.308736L, -0.0056961L, 3.9e-06L, 0}, {99.443414L, 1.01053L, 0.00035222L, -8.51e-06L},
     5.202561L, 196.74L, -9.4L},
    {"SATURN", 266.564377L, 3.398638567L, 0.0003245L, -5.8e-06L,
     {91.098214L, 1.9584158L, 0.00082636L, 4.61e-06L}, {0.05589232L, -0.0003455L, -7.28e-07L, 7.4e-10L},
     {2.492519L, -0.0039189L, -1.549e-05L, 4e-08L}, {112.790414L, 0.8731951L, -0.00015218L, -5.31e-06L},
     9.554747L, 165.6L, -8.88L},
    {"URANUS", 244.19747L, 1.194065406L, 0.000316L, -6e-07L,
     {171.548692L, 1.4844328L, 0.0002372L, -6.1e-07L}, {0.0463444L, -2.658e-05L, 7.7e-08L, 0},
     {0.772464L, 0.0006253L, 3.95e-05L, 0}, {73.477111L, 0.4986678L, 0.0013117L, 0},
     19.21814L, 65.8L, -7.19L},
    {"NEPTUNE", 84.457994L, 0.6107942056L, 0.0003205L, -6e-07L,
     {46.727364L, 1.4245744L, 0.00039082L, -6.05e-07L}, {0.00899704L, 6.33e-06L, -2e-09L, 0},
     {1.779242L, -0.0095436L, -9.1e-06L, 0}, {130.681389L, 1.098935L, 0.00024987L, -4.718e-06L},
     30.10957L, 62.2L, -6.87L},
    {"PLUTO", 95.3113544L, 0.3980332167L, 0, 0,
     {224.017L, 0, 0, 0}, {0.25515L, 0, 0, 0}, {17.1329L, 0, 0, 0}, {110.191L, 0, 0, 0},
     39.8151L, 8.2L, -1},
}};
// clang-format on

RiseSetKind RiseSetKindOfPlanet(int index)
{
    static constexpr RiseSetKind kinds[PlanetCount] = {rsMercury, rsVenus,  rsMars,    rsJupiter,
                                                       rsSaturn,  rsUranus, rsNeptune, rsPluto};
    return index >= 0 && index < PlanetCount ? kinds[index] : rsNone;
}

long double TAstronomy::CenturiesOfInstant() const { return (date + universalTime) / 36525.0L; }

TPlanetRec TAstronomy::PlanetElements(int index) const
{
    const TPlanetRecIn &in = PlanetTable[std::size_t(index)];
    const long double t = CenturiesOfInstant();
    TPlanetRec p;
    p.T = double(t);
    p.name = in.name;
    p.meanLongitude = in.meanLongitude + 360 * Frac(in.revsPerCentury * t) + in.t2 * t * t + in.t3 * t * t * t;
    WrapDegrees360(p.meanLongitude);
    p.dailyMotion = in.revsPerCentury * 0.009856263L + (in.t2 + in.t3) / 36525;
    p.perihelion = Cubic(in.perihelion, t);
    p.eccentricity = Cubic(in.eccentricity, t);
    p.inclination = Cubic(in.inclination, t);
    p.node = Cubic(in.node, t);
    p.semiMajorAxis = in.semiMajorAxis;
    p.diameterAt1AU = in.diameterAt1AU / 3600;
    p.magnitudeAt1AU = in.magnitudeAt1AU;
    return p;
}

KeplerSolution TAstronomy::SolveKepler(long double meanAnomaly, long double e)
{
    const long double m = WrapRadians2Pi(meanAnomaly);
    long double E = m;
    // Newton's method; the iteration count is bounded so that no eccentricity can hang it.
    for (int i = 0; i < 100; ++i) {
        const long double delta = E - e * std::sin(E) - m;
        if (std::fabs(delta) < 1e-6L)
            break;
        E -= delta / (1 - e * std::cos(E));
    }
    const long double nu = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    return {E, nu};
}

SunPlace TAstronomy::CalcSun() const
{
    const long double t = CenturiesOfInstant();
    const long double t2 = t * t;
    const long double L = 279.69668L + 360 * Frac(100.0021359L * t) + 0.0003025L * t2;
    const long double M = 358.47583L + 360 * Frac(99.99736042L * t) - (0.00015L + 0.0000033L * t) * t2;
    const long double e = 0.01675104L - 0.0000418L * t - 0.000000126L * t2;
    const KeplerSolution k = SolveKepler(M * kRad, e);
    // Perturbations by Venus (A, B), Jupiter (C), the Moon (D), an inequality of long period
    // (E') and Venus again in the distance (H).
    const long double A = (153.23L + 360 * Frac(62.55209472L * t)) * kRad;
    const long double B = (216.57L + 360 * Frac(125.1041894L * t)) * kRad;
    const long double C = (312.69L + 360 * Frac(91.56766028L * t)) * kRad;
    const long double D = (350.74L + 360 * Frac(1236.853095L * t) - 0.00144L * t2) * kRad;
    const long double E1 = (231.19L + 20.2L * t) * kRad;
    const long double H = (353.4L + 360 * Frac(183.1353208L * t)) * kRad;
    using std::cos;
    using std::sin;
    const long double lambda = Wrap2Pi(k.trueAnomaly + (L - M + 0.00134L * cos(A) + 0.00154L * cos(B) +
                                                        0.002L * cos(C) + 0.00179L * sin(D) + 0.00178L * sin(E1)) *
                                                           kRad);
    const long double R = 1.0000002L * (1 - e * cos(k.eccentricAnomaly)) + 0.00000543L * sin(A) + 0.00001575L * sin(B) +
                          0.00001672L * sin(C) + 0.00003076L * cos(D) + 0.00000927L * sin(H);
    return {lambda / kRad, R, M * kRad};
}

RiseSetResult TAstronomy::CalcRiseSet(const CoordinatePair &equatorial, int kind, long double depression) const
{
    RiseSetResult r;
    if (cosLatitude == 0) {
        r.text = NoLatitudeText;
        return r;
    }
    const long double dec = equatorial.second * kRad;
    const long double x = depression * kRad;
    const long double cosH = -(std::sin(x) + sinLatitude * std::sin(dec)) / (cosLatitude * std::cos(dec));
    if (cosH < -1) {
        r.text = NeverSetsText;
        return r;
    }
    if (cosH > 1) {
        r.text = NeverRisesText;
        return r;
    }
    const RiseSetConstants c = RiseSetConstantsOf(kind);
    const long double H = std::acos(cosH);
    const long double cosA = (std::sin(dec) + sinLatitude * std::sin(x)) / (cosLatitude * std::cos(x));
    const long double A = std::acos(std::clamp(cosA, -1.0L, 1.0L));
    const long double m = (equatorial.first * kRad + c.transitShift) / kRad / 15;
    const long double h = (H + c.widening) / kRad / 15;
    auto hours = [](long double v) {
        while (v < 0)
            v += 24;
        while (v > 24)
            v -= 24;
        return v;
    };
    r.rise = hours(m + 24 - h);
    r.transit = hours(m);
    r.set = hours(m + h);
    r.azimuthRise = Wrap2Pi(A) / kRad;
    r.azimuthSet = Wrap2Pi(2 * kPi - A) / kRad;
    return r;
}

TPlanetLocRec TAstronomy::CalcPlanet(int p)
{
    // 1. The elements of all eight: the perturbations use the others' mean anomalies.
    std::array<TPlanetRec, PlanetCount> el;
    for (int j = 0; j < PlanetCount; ++j)
        el[std::size_t(j)] = PlanetElements(j);
    const TPlanetRec &P = el[std::size_t(p)];
    const long double t = CenturiesOfInstant();

    // 2. The Sun, and the Earth's heliocentric longitude opposite it.
    const SunPlace sun = CalcSun();
    const long double R = sun.distance;
    const long double LE = sun.longitude * kRad + kPi;

    TPlanetLocRec res;
    long double tau = 0;
    long double lp = 0, psi = 0, r = 0, rho = 0, rp = 0;
    const long double inc = P.inclination * kRad, node = P.node * kRad;
    // 3. Two passes: the second sees the planet where it was when its light left.
    for (int pass = 0; pass < 2; ++pass) {
        MeanAnomalies M;
        M.sun = sun.meanAnomaly;
        for (int j = 0; j < PlanetCount; ++j) {
            const TPlanetRec &e = el[std::size_t(j)];
            M.planet[std::size_t(j)] = (e.meanLongitude - e.perihelion - tau * e.dailyMotion) * kRad;
        }
        const Perturbations d = PlanetPerturbations(p, t, M, P.eccentricity);
        const long double e1 = P.eccentricity + d.eccentricity;
        const KeplerSolution k = SolveKepler(M.planet[std::size_t(p)] + d.meanAnomaly, e1);
        r = (1 - e1 * e1) * (P.semiMajorAxis + d.semiMajorAxis) / (1 + e1 * std::cos(k.trueAnomaly)) + d.radius;
        const long double u = k.trueAnomaly + P.perihelion * kRad + (d.meanLongitude - d.meanAnomaly);
        const long double un = u - node;
        psi = std::asin(std::sin(inc) * std::sin(un)) + d.latitude;
        lp = std::atan(std::cos(inc) * std::sin(un) / std::cos(un));
        if (std::cos(un) < 0)
            lp += kPi;
        lp += node + d.longitude * kRad;
        if (lp > 2 * kPi)
            lp -= 2 * kPi;
        rp = r * std::cos(psi);
        rho = std::sqrt(R * R + r * r - 2 * R * r * std::cos(psi) * std::cos(lp - LE));
        tau = kLightTime * rho;
        if (pass == 0) {
            res.helioLongitude = lp / kRad;
            res.helioLatitude = psi / kRad;
            res.radiusVector = r;
            res.firstDistance = rho;
        }
    }

    // 4, 5. The geocentric ecliptic place, geometric.
    long double lambda = 0;
    if (p < 2)
        lambda = std::atan(-rp * std::sin(lp - LE) / (R - rp * std::cos(lp - LE))) + LE + kPi;
    else
        lambda = std::atan(R * std::sin(lp - LE) / (rp - R * std::cos(lp - LE))) + lp;
    lambda = Wrap2Pi(lambda);
    long double beta = std::atan(rp * std::tan(psi) * std::sin(lambda - lp) / (R * std::sin(lp - LE)));
    res.eclipticLongitude = lambda / kRad;
    res.eclipticLatitude = beta / kRad;
    res.distance = rho;

    // 6, 7. Nutation and aberration give the apparent place.
    CalcNutation();
    lambda += nutationLongitude * kRad;
    const long double q = LE + kPi - lambda;
    lambda -= kAberration * std::cos(q) / std::cos(beta);
    beta -= kAberration * std::sin(q) * std::sin(beta);

    // 8, 9. Equatorial, then rise, transit and set over the true horizon.
    CoordinatePair ecl;
    MakeCoordPair(ecl, lambda / kRad, beta / kRad);
    CoordinatePair eq;
    RotateCoordinates(rkEclipticToEquatorial, ecl, eq);
    const RiseSetResult rs = CalcRiseSet(eq, RiseSetKindOfPlanet(p), 0);

    // 10. Hours of right ascension; fractions of the sidereal day.
    res.equatorial.first = eq.first / 15;
    res.equatorial.second = eq.second;
    res.equatorial.system = csEquatorial;
    res.rise = rs.rise / 24;
    res.transit = rs.transit / 24;
    res.set = rs.set / 24;
    res.azimuthRise = rs.azimuthRise;
    res.azimuthSet = rs.azimuthSet;
    res.planet = P;
    return res;
}

PlanetEvents TAstronomy::CalcPlanetEvents(int index) const
{
    // An event is found again from the planet's place at the last estimate until the step is
    // below half a second. Each estimate keeps its own day: one just before midnight stays on
    // the evening before instead of wrapping to the small hours of the same date.
    constexpr long double kConverged = 0.5L / 86400;
    constexpr int kMaxRounds = 12;
    constexpr long double kSiderealPerSolar = 1.00273790935L;
    struct Sample {
        RiseSetResult rs;          // over the lowered horizon, local sidereal hours
        long double ra = 0;        // right ascension, hours: the transit's sidereal time
        long double sidereal = 0;  // local sidereal time at the moment, hours
    };
    const long double day = std::floor(GetDate());
    TAstronomy copy(*this);
    // The place at local time t of the object's day; t below 0 or from 1 on is in the day before
    // or after.
    auto sampleAt = [&copy, day, index](long double t) {
        const long double whole = std::floor(t);
        if (double(day + whole) != copy.GetDate())
            copy.SetDate(double(day + whole));
        copy.SetLocalTime(t - whole);
        const TPlanetLocRec loc = copy.CalcPlanet(index);
        CoordinatePair eq;
        MakeCoordPair(eq, loc.equatorial.first * 15, loc.equatorial.second);
        return Sample{copy.CalcRiseSet(eq, rsNone, PlanetHorizonDepression), loc.equatorial.first,
                      copy.LocalSiderealTime() * 24};
    };
    auto targetOf = [](const Sample &s, int e) { return e == 0 ? s.rs.rise : e == 1 ? s.ra : s.rs.set; };
    // The event nearest the estimate t, or nothing when the planet stops rising or setting on
    // the way or the search does not settle.
    auto refine = [&](int e, long double t) -> std::optional<std::pair<long double, Sample>> {
        for (int round = 0; round < kMaxRounds; ++round) {
            const Sample s = sampleAt(t);
            if (e != 1 && !s.rs.text.empty())
                return std::nullopt;
            const long double step = std::remainder(targetOf(s, e) - s.sidereal, 24.0L) / kSiderealPerSolar / 24;
            if (std::fabs(step) < kConverged)
                return std::make_pair(t, s);
            t += step;
        }
        return std::nullopt;
    };

    PlanetEvents out;
    copy.SetDate(double(day));
    // A planet close to staying up (or down) may rise or set late in a day whose midnight has
    // it up all the time: noon and the day's end are looked at too.
    Sample midnight = sampleAt(0);
    for (const long double t : {0.5L, 0.999L}) {
        if (midnight.rs.text.empty())
            break;
        if (Sample later = sampleAt(t); later.rs.text.empty())
            midnight = later;
    }
    out.text = midnight.rs.text;
    long double *const times[3] = {&out.rise, &out.transit, &out.set};
    bool *const missing[3] = {&out.noRise, &out.noTransit, &out.noSet};
    for (int e = 0; e < 3; ++e) {
        // A planet that stays up or down all day still crosses the meridian.
        if (e != 1 && !out.text.empty())
            continue;
        const long double first = ConvertTime(tkLocalSidereal, tkLocalCivil, targetOf(midnight, e) / 24, false).value;
        auto found = refine(e, first);
        // Found on the day before or after: the day's own event is a day's turn away, if any.
        if (found && (found->first < 0 || found->first >= 1))
            found = refine(e, found->first < 0 ? found->first + 1 : found->first - 1);
        if (!found || found->first < 0 || found->first >= 1) {
            *missing[e] = true;
            continue;
        }
        *times[e] = found->first;
        if (e == 0)
            out.azimuthRise = found->second.rs.azimuthRise;
        if (e == 2)
            out.azimuthSet = found->second.rs.azimuthSet;
    }
    return out;
}

}  // namespace astronomy
