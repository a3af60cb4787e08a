// Moon phases (Meeus, chapter 49), perigee and apogee (chapter 50), perihelion and aphelion
// (chapter 38, mean passages).

#include "astronomy/core/ah_math.h"
#include "astronomy/core/moon_chi.h"
#include "astronomy/core/moon_chi_tables.h"

#include <cmath>

namespace astronomy {

namespace {

// Nearest integer with ties to even, the processor's default rounding.
long double RoundEven(long double x) { return std::nearbyint(x); }

// The periodic corrections are summed in double precision (see ah_math.h): a day's rounding there
// is some 1e-16 of the terms, far below the series' own accuracy.
namespace dp = double_precision;

double PhaseCorrection(const moon_tables::PhaseTerm (&terms)[25], const MeanPhaseParams &p)
{
    const double E = static_cast<double>(p.E);
    const double M = static_cast<double>(p.M);
    const double Mprime = static_cast<double>(p.Mprime);
    const double F = static_cast<double>(p.F);
    const double Omega = static_cast<double>(p.Omega);
    const double ePow[3] = {1.0, E, E * E};
    double sum = 0.0;
    for (const auto &t : terms)
        sum += static_cast<double>(t.coefficient) * ePow[t.ePower] *
               dp::SinDeg(M * t.M + Mprime * t.Mprime + F * t.F + Omega * t.Omega);
    return sum;
}

// The 14 additional corrections of every phase, from the planetary arguments A1..A14.
double PlanetaryCorrection(double k, double T)
{
    struct Argument {
        double base, rate, coefficient;
    };
    static constexpr Argument kArguments[14] = {
        {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
        {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
        {207.14, 2.453732, 0.000060},  {154.84, 7.30686, 0.000056},  {34.52, 27.261239, 0.000047},
        {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
        {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
    };
    double sum = 0.0;
    for (int i = 0; i < 14; ++i) {
        double A = kArguments[i].base + kArguments[i].rate * k;
        if (i == 0)
            A -= 0.009173 * T * T;
        sum += kArguments[i].coefficient * dp::SinDeg(A);
    }
    return sum;
}

// Shared by NextPerigee, NextApogee, NextPerihelion and NextAphelion: the first passage at or
// after the count, stepping the count through the cycles from `lead` days before it.
double NextPassage(double (*passageAt)(int, double), int flag, double count, double lead, double step)
{
    double a = count - lead;
    double r = a;
    while (r < count) {
        r = passageAt(flag, a);
        a += step;
    }
    return r;
}

}  // namespace

MeanPhaseParams MeanMoonPhaseParams(TMoonPhase phase, double count)
{
    MeanPhaseParams p;
    const long double T0 = (static_cast<long double>(count) - Epoch2000) / 36525.0L;
    p.k = RoundEven(T0 * 1236.85L) + static_cast<long double>(phase) / 8.0L;
    const long double k = p.k;
    const long double T = k / 1236.85L;
    const long double T2 = T * T;
    const long double T3 = T2 * T;
    const long double T4 = T3 * T;
    p.jde = 2451550.09765L + 29.530588853L * k + 0.0001337L * T2 - 0.00000015L * T3 + 0.00000000073L * T4;
    p.M = 2.5534L + 29.10535669L * k - 0.0000218L * T2 - 0.00000011L * T3;
    p.Mprime = 201.5643L + 385.81693528L * k + 0.0107438L * T2 + 0.00001239L * T3 - 0.000000058L * T4;
    p.F = 160.7108L + 390.67050274L * k - 0.0016341L * T2 - 0.00000227L * T3 + 0.000000011L * T4;
    p.Omega = 124.7746L - 1.5637558L * k + 0.0020691L * T2 + 0.00000215L * T3;
    // E from the lunation's own T (as Meeus has it), not from the count: the instant of a phase
    // then depends on its lunation alone, so a search from exactly that instant finds it again.
    p.E = 1.0L - 0.002516L * T - 0.0000074L * T2;
    return p;
}

double TrueMoonPhase(TMoonPhase phase, double count)
{
    if (phase != 0 && phase != 2 && phase != 4 && phase != 6)
        throw E_OutOfAlgorithmRange("Invalid TMoonPhase");
    const MeanPhaseParams p = MeanMoonPhaseParams(phase, count);
    long double jde = p.jde;
    if (phase == 0) {
        jde += PhaseCorrection(moon_tables::kNewMoon, p);
    } else if (phase == 4) {
        jde += PhaseCorrection(moon_tables::kFullMoon, p);
    } else {
        jde += PhaseCorrection(moon_tables::kQuarter, p);
        const double M = static_cast<double>(p.M);
        const double Mprime = static_cast<double>(p.Mprime);
        const double W = 0.00306 - 0.00038 * static_cast<double>(p.E) * dp::CosDeg(M) + 0.00026 * dp::CosDeg(Mprime) -
                         0.00002 * dp::CosDeg(Mprime - M) + 0.00002 * dp::CosDeg(Mprime + M) +
                         0.00002 * dp::CosDeg(2.0 * static_cast<double>(p.F));
        jde += phase == 2 ? W : -W;
    }
    jde += PlanetaryCorrection(static_cast<double>(p.k), static_cast<double>(p.k / 1236.85L));
    return JDToDateTime(jde);
}

double IterativeMoonPhase(TMoonPhase phase, double count)
{
    const long double target = phase * SynodicMonth / 8.0L;
    double x = count;
    // The age follows time at about one day per day, so a few passes reach 1e-7 day; the cap
    // only guards against a count so far out that the series stop converging.
    for (int pass = 0; pass < 100; ++pass) {
        long double d = MoonAgeDays(x) - target;
        if (d > SynodicMonth / 2.0L)
            d -= SynodicMonth;
        x = static_cast<double>(x - d);
        if (std::fabs(d) < 1e-7L)
            break;
    }
    return x;
}

double MoonPhaseInstant(TMoonPhase phase, double count)
{
    if (phase >= 8)
        return 0.0;
    if (phase % 2 == 1)
        return IterativeMoonPhase(phase, count);
    return TrueMoonPhase(phase, count);
}

double LastMoonPhaseBefore(TMoonPhase phase, double count)
{
    double c = count + 28.0;
    double r = c;
    while (r > count) {
        r = MoonPhaseInstant(phase, c);
        c -= 28.0;
        if (r == 0.0)
            throw E_OutOfAlgorithmRange("No TDateTime possible");
    }
    return r;
}

double NextMoonPhaseAfter(TMoonPhase phase, double count)
{
    double c = count - 28.0;
    double r = c;
    for (;;) {
        if (count <= r)
            return r;
        r = MoonPhaseInstant(phase, c);
        c += 28.0;
        if (r == 0.0)
            throw E_OutOfAlgorithmRange("No TDateTime possible");
    }
}

double PerigeeApogeeAt(int flag, double count)
{
    long double k = RoundEven(((static_cast<long double>(count) - Epoch1999) / 365.25L - 0.97L) * 13.2555L);
    if (flag == 1)
        k += 0.5L;
    const long double T = k / 1325.55L;
    const long double T2 = T * T;
    const long double T3 = T2 * T;
    const long double T4 = T3 * T;
    const long double D = 171.9179L + 335.9106046L * k - 0.010025L * T2 - 0.00001156L * T3 + 0.000000055L * T4;
    const long double M = 347.3477L + 27.1577721L * k - 0.0008323L * T2 - 0.000001L * T3;
    const long double F = 316.6109L + 364.5287911L * k - 0.0125131L * T2 - 0.0000148L * T3;

    long double sum = 0.0L;
    auto add = [&](const moon_tables::ApsisTerm &t) {
        sum += (t.coefficient * 0.0001L + t.rate * 0.00001L * T) * SinDeg(D * t.D + F * t.F + M * t.M);
    };
    if (flag == 0) {
        for (const auto &t : moon_tables::kPerigee)
            add(t);
    } else {
        for (const auto &t : moon_tables::kApogee)
            add(t);
    }
    const long double jde =
        2451534.6698L + 27.55454988L * k - 0.0006886L * T2 - 0.000001098L * T3 + 0.0000000052L * T4 + sum;
    return JDToDateTime(jde);
}

// The anomalistic month (27.55 days) is shorter than 28 days: steps of 28 days sometimes moved k
// on by two and skipped the passage sought. Steps of 27 days move it by at most one.
double NextPerigee(double count) { return NextPassage(&PerigeeApogeeAt, 0, count, 28.0, 27.0); }

double NextApogee(double count) { return NextPassage(&PerigeeApogeeAt, 1, count, 28.0, 27.0); }

double PerihelionAphelionAt(int flag, double count)
{
    long double k = RoundEven(((static_cast<long double>(count) - Epoch2000) / 365.25L - 0.01L) * 0.99997L);
    if (flag == 1)
        k += 0.5L;
    const long double jde = 2451547.507L + 365.2596358L * k + 0.0000000158L * k * k;
    return JDToDateTime(jde);
}

double NextPerihelion(double count) { return NextPassage(&PerihelionAphelionAt, 0, count, 365.25, 365.25); }

double NextAphelion(double count) { return NextPassage(&PerihelionAphelionAt, 1, count, 365.25, 365.25); }

}  // namespace astronomy
