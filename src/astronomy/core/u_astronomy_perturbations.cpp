// The perturbation terms of the planetary method. Mercury, Venus and Mars: Duffett-Smith,
// Astronomy with your Personal Computer (routine PLANS). Jupiter, Saturn, Uranus and Neptune:
// the coefficient lists of J. Meeus, Astronomical Formulae for Calculators, chapter 25, with
// nu = T/5 + 0.1 and the arguments P, Q, S (and G for Uranus and Neptune) of the great
// inequalities.
#include "astronomy/core/u_astronomy_perturbations.h"

#include "astronomy/core/u_astronomy.h"

#include <cmath>

namespace astronomy {

using method::kPi;
using method::kRad;

namespace {

using std::cos;
using std::sin;

// The result is mixed in units: the arguments are radians, but the longitude sum stays in degrees
// and the radius in AU. Mercury gets only these two direct corrections; its orbital elements are
// not touched here, so neither the date nor the eccentricity is needed.
Perturbations Mercury(const MeanAnomalies &m)
{
    // The indices follow the planet table, which has no Earth: 0 is Mercury, 1 Venus and 3
    // Jupiter.
    const long double me = m.planet[0], v = m.planet[1], j = m.planet[3];
    Perturbations d;
    // The four amplitudes add up to 0.00476 degrees, about 17 arcseconds, which bounds the
    // correction whatever the anomalies are. The bare constants inside the cosines are phases in
    // radians and must not be scaled by kRad.
    d.longitude = 0.00204L * cos(5 * v - 2 * me + 0.21328L) + 0.00103L * cos(2 * v - me - 2.8046L) +
                  0.00091L * cos(2 * j - me - 0.64582L) + 0.00078L * cos(5 * v - 3 * me + 0.17692L);
    d.radius = 7.525e-6L * cos(2 * j - me + 0.925251L) + 6.802e-6L * cos(5 * v - 3 * me - 4.53642L) +
               5.457e-6L * cos(2 * v - 2 * me - 1.24246L) + 3.569e-6L * cos(5 * v - me - 1.35699L);
    return d;
}

// Besides the direct terms in longitude and radius, Venus has one long-period term that depends on
// the date alone. That is why T is passed in here and not to Mercury or Mars.
Perturbations Venus(const MeanAnomalies &m, long double T)
{
    // The Sun's mean anomaly stands in for the Earth's, which has the same value, so differences
    // such as s - v describe the Earth and Venus.
    const long double s = m.sun, v = m.planet[1], j = m.planet[3];
    Perturbations d;
    // One value goes to both fields: the mean anomaly is mean longitude minus perihelion, so an
    // equal shift leaves the perihelion where it was. The amplitude is in degrees and kRad makes
    // it radians, unlike the longitude sum below. At T = 0 the sine is about -0.841, giving
    // -0.00065 degrees or -1.13e-5 radians.
    d.meanLongitude = d.meanAnomaly = 0.00077L * sin(4.1406L + 2.6227L * T) * kRad;
    d.longitude = 0.00313L * cos(2 * s - 2 * v - 2.587L) + 0.00198L * cos(3 * s - 3 * v + 0.044768L) +
                  0.00136L * cos(s - v - 2.0788L) + 0.00096L * cos(3 * s - 2 * v - 2.3721L) +
                  0.00082L * cos(j - v - 3.6318L);
    d.radius = 2.2501e-5L * cos(2 * s - 2 * v - 1.01592L) + 1.9045e-5L * cos(3 * s - 3 * v + 1.61577L) +
               6.887e-6L * cos(j - v - 2.06106L) + 5.172e-6L * cos(s - v - 0.508065L) +
               3.62e-6L * cos(5 * s - 4 * v - 1.81877L) + 3.283e-6L * cos(4 * s - 4 * v + 1.10851L) +
               3.074e-6L * cos(2 * j - 2 * v - 0.962846L);
    return d;
}

// Works like Venus, with a shift of the mean position followed by direct terms, but the slow term
// is built from the anomalies of three bodies instead of from T.
Perturbations Mars(const MeanAnomalies &m)
{
    const long double s = m.sun, v = m.planet[1], ma = m.planet[2], j = m.planet[3];
    // The daily motions nearly cancel in this combination: 3 x 0.0831 - 8 x 0.5240 + 4 x 0.9856 is
    // about 0 degrees. The angle therefore drifts very slowly and its effect builds up over
    // centuries, so it is applied to the mean position and not summed with the quick terms.
    const long double a = 3 * j - 8 * ma + 4 * s;
    Perturbations d;
    // The sine and cosine parts combine to an amplitude of about 0.0147 degrees, turned into
    // radians. Both fields take the same shift, so the perihelion is unchanged.
    d.meanLongitude = d.meanAnomaly = -(0.01133L * sin(a) + 0.00933L * cos(a)) * kRad;
    d.longitude = 0.00705L * cos(j - ma - 0.85448L) + 0.00607L * cos(2 * j - ma - 3.2873L) +
                  0.00445L * cos(2 * j - 2 * ma - 3.3492L) + 0.00388L * cos(s - 2 * ma + 0.35771L) +
                  0.00238L * cos(s - ma + 0.61256L) + 0.00204L * cos(2 * s - 3 * ma + 2.7688L) +
                  0.00177L * cos(3 * ma - v - 1.0053L) + 0.00136L * cos(2 * s - 4 * ma + 2.6894L) +
                  0.00104L * cos(j + 0.30749L);
    // The radius terms have phases of their own, so they cannot share cosines with the longitude
    // terms even where the multiples of the anomalies agree.
    d.radius = 5.3227e-5L * cos(j - ma + 0.717864L) + 5.0989e-5L * cos(2 * j - 2 * ma - 1.77997L) +
               3.8278e-5L * cos(2 * j - ma - 1.71617L) + 1.5996e-5L * cos(s - ma - 0.969618L) +
               1.4764e-5L * cos(2 * s - 3 * ma + 1.19768L) + 8.966e-6L * cos(j - 2 * ma + 0.761225L) +
               7.914e-6L * cos(3 * j - 2 * ma - 2.43887L) + 7.004e-6L * cos(2 * j - 3 * ma - 1.79573L) +
               6.62e-6L * cos(s - 2 * ma + 1.97575L) + 4.93e-6L * cos(3 * j - 3 * ma - 1.33069L) +
               4.693e-6L * cos(3 * s - 5 * ma + 3.32665L) + 4.571e-6L * cos(2 * s - 4 * ma + 4.27086L) +
               4.409e-6L * cos(3 * j - ma - 2.02158L);
    return d;
}

// The arguments the four outer planets share, radians.
struct Outer {
    // Members are initialized in the order they are declared, not in the order of the
    // constructor's list. P, Q and S must stay ahead of V and W, and those ahead of the sines and
    // cosines, or they would be computed from unset values.
    long double nu, P, Q, S, V, W;
    long double sQ, cQ, s2Q, c2Q, s3Q, c3Q, s4Q, c4Q;
    long double sV, cV, s2V, c2V, sW;
    // V is the slow argument of Jupiter and Saturn: its rate is 5 x 21.32991 - 2 x 52.9691 =
    // 0.71135 radians per century, a period near 883 years. W is slower still, at about 0.393
    // radians per century. Wrapping may leave P, Q and S negative before 1900, which is harmless
    // because only whole multiples of them enter the sines and cosines. At T = 0, nu is 0.1.
    explicit Outer(long double T)
        : nu(T / 5 + 0.1L), P(WrapRadians2Pi(4.14473L + 52.9691L * T)), Q(WrapRadians2Pi(4.641118L + 21.32991L * T)),
          S(WrapRadians2Pi(4.250177L + 7.478172L * T)), V(5 * Q - 2 * P), W(2 * P - 6 * Q + 3 * S), sQ(sin(Q)),
          cQ(cos(Q)), s2Q(sin(2 * Q)), c2Q(cos(2 * Q)), s3Q(sin(3 * Q)), c3Q(cos(3 * Q)), s4Q(sin(4 * Q)),
          c4Q(cos(4 * Q)), sV(sin(V)), cV(cos(V)), s2V(sin(2 * V)), c2V(cos(2 * V)), sW(sin(W))
    {}
};

// Multiples of zeta, the difference of two arguments.
struct Zeta {
    long double s1, c1, s2, c2, s3, c3, s4, c4, s5, c5;
    // The angle may be negative or exceed a turn, so a plain difference of two wrapped arguments
    // can be passed in.
    explicit Zeta(long double z)
        : s1(sin(z)), c1(cos(z)), s2(sin(2 * z)), c2(cos(2 * z)), s3(sin(3 * z)), c3(cos(3 * z)), s4(sin(4 * z)),
          c4(cos(4 * z)), s5(sin(5 * z)), c5(cos(5 * z))
    {}
};

// The sums of an outer planet in the units of the published lists.
struct OuterSums {
    // A planet sets only the sums it has terms for; the zero defaults make the rest drop out in
    // FromSums. The order of the members also fixes the order of the designated initializers used
    // for Jupiter and Saturn.
    long double dL = 0;  // mean longitude, degrees
    long double B = 0;   // perihelion term, degrees
    long double de = 0;  // eccentricity, units of 1e-7
    long double da = 0;  // semi-major axis, AU
    long double dl = 0;  // heliocentric longitude, degrees
    long double db = 0;  // heliocentric latitude, degrees
    long double dr = 0;  // radius vector, units of 1e-6 AU
};

// dM follows from dL, B and the eccentricity e of date.
Perturbations FromSums(const OuterSums &s, long double e)
{
    Perturbations d;
    d.meanLongitude = s.dL * kRad;
    // B / e is the shift of the perihelion, and subtracting it from the shift in mean longitude
    // gives that of the mean anomaly. A small eccentricity magnifies B: with e = 0.05, a B of
    // 0.005 degrees moves the anomaly by 0.1 degree. e must not be zero, and it is the value
    // passed in, without the correction computed on the next line.
    d.meanAnomaly = d.meanLongitude - s.B * kRad / e;
    d.eccentricity = s.de * 1e-7L;
    d.semiMajorAxis = s.da;
    // Longitude stays in degrees while latitude, mean longitude and mean anomaly become radians; a
    // caller has to keep the two apart.
    d.longitude = s.dl;
    d.latitude = s.db * kRad;
    d.radius = s.dr * 1e-6L;
    return d;
}

// The arguments of Uranus and Neptune: G, H = 2G - S, and zeta, eta, theta, measured from S for
// Uranus and from G for Neptune.
struct IceGiant {
    // The declaration order matters here too: H needs G, and z and y need base, so those have to
    // be initialized first.
    long double G, H, base, z, y, t;
    long double sH, cH, s2H, c2H;
    // The flag changes only base, and through it z and y; H and t are the same for both planets. H
    // moves at 2 x 3.81337 - 7.478172 = 0.148568 radians per century, a period of roughly 4200
    // years, so its terms act almost as constant offsets over a few decades.
    IceGiant(const Outer &o, long double T, bool neptune)
        : G(WrapRadians2Pi(1.46205L + 3.81337L * T)), H(2 * G - o.S), base(neptune ? G : o.S), z(base - o.P),
          y(base - o.Q), t(G - o.S), sH(sin(H)), cH(cos(H)), s2H(sin(2 * H)), c2H(cos(2 * H))
    {}
};

// Jupiter is corrected through its elements alone: longitude, latitude and radius get no direct
// terms, and the changes show up once the orbit is solved with the shifted elements.
Perturbations Jupiter(const Outer &o, long double e)
{
    const long double nu = o.nu;
    const Zeta z(o.Q - o.P);
    // Coefficients that change with time are nested polynomials in nu. At nu = 0.1 the leading one
    // is 0.331364 - (0.010281 + 0.0004692) x 0.1 = 0.330289 degrees, by far the largest term in
    // this sum.
    const long double dL = (0.331364L - (0.010281L + 0.004692L * nu) * nu) * o.sV +
                           (0.003228L - (0.064436L - 0.002075L * nu) * nu) * o.cV -
                           (0.003083L + (0.000275L - 0.000489L * nu) * nu) * o.s2V + 0.002472L * o.sW +
                           0.013619L * z.s1 + 0.018472L * z.s2 + 0.006717L * z.s3 + 0.002775L * z.s4 +
                           0.006417L * z.s2 * o.sQ + (0.007275L - 0.001253L * nu) * z.s1 * o.sQ +
                           0.002439L * z.s3 * o.sQ - (0.035681L + 0.001208L * nu) * z.s1 * o.cQ -
                           0.003767L * z.c2 * o.sQ - (0.033839L + 0.001125L * nu) * z.c1 * o.sQ -
                           0.004261L * z.s2 * o.cQ + (0.001161L * nu - 0.006333L) * z.c1 * o.cQ + 0.002178L * o.cQ -
                           0.006675L * z.c2 * o.cQ - 0.002664L * z.c3 * o.cQ - 0.002572L * z.s1 * o.s2Q -
                           0.003567L * z.s2 * o.s2Q + 0.002094L * z.c1 * o.c2Q + 0.003342L * z.c2 * o.c2Q;
    // Whole-number coefficients count units of 1e-7, which FromSums applies; 3606 stands for
    // 0.0003606.
    const long double de =
        (3606 + (130 - 43 * nu) * nu) * o.sV + (1289 - 580 * nu) * o.cV - 6764 * z.s1 * o.sQ - 1110 * z.s2 * o.sQ -
        224 * z.s3 * o.sQ - 204 * o.sQ + (1284 + 116 * nu) * z.c1 * o.sQ + 188 * z.c2 * o.sQ +
        (1460 + 130 * nu) * z.s1 * o.cQ + 224 * z.s2 * o.cQ - 817 * o.cQ + 6074 * z.c1 * o.cQ + 992 * z.c2 * o.cQ +
        508 * z.c3 * o.cQ + 230 * z.c4 * o.cQ + 108 * z.c5 * o.cQ - (956 + 73 * nu) * z.s1 * o.s2Q +
        448 * z.s2 * o.s2Q + 137 * z.s3 * o.s2Q + (108 * nu - 997) * z.c1 * o.s2Q + 480 * z.c2 * o.s2Q +
        148 * z.c3 * o.s2Q + (99 * nu - 956) * z.s1 * o.c2Q + 490 * z.s2 * o.c2Q + 158 * z.s3 * o.c2Q + 179 * o.c2Q +
        (1024 + 75 * nu) * z.c1 * o.c2Q - 437 * z.c2 * o.c2Q - 132 * z.c3 * o.c2Q;
    const long double B = (0.007192L - 0.003147L * nu) * o.sV - 0.004344L * o.sQ +
                          (nu * (0.000197L * nu - 0.000675L) - 0.020428L) * o.cV + 0.034036L * z.c1 * o.sQ +
                          (0.007269L + 0.000672L * nu) * z.s1 * o.sQ + 0.005614L * z.c2 * o.sQ +
                          0.002964L * z.c3 * o.sQ + 0.037761L * z.s1 * o.cQ + 0.006158L * z.s2 * o.cQ -
                          0.006603L * z.c1 * o.cQ - 0.005356L * z.s1 * o.s2Q + 0.002722L * z.s2 * o.s2Q +
                          0.004483L * z.c1 * o.s2Q - 0.002642L * z.c2 * o.s2Q + 0.004403L * z.s1 * o.c2Q -
                          0.002536L * z.s2 * o.c2Q + 0.005547L * z.c1 * o.c2Q - 0.002689L * z.c2 * o.c2Q;
    // Summed in millionths of an AU and scaled in the return statement, because FromSums passes
    // the semi-major axis through unscaled: 693 becomes 0.000693 AU.
    const long double da = 205 * z.c1 - 263 * o.cV + 693 * z.c2 + 312 * z.c3 + 147 * z.c4 + 299 * z.s1 * o.sQ +
                           181 * z.c2 * o.sQ + 204 * z.s2 * o.cQ + 111 * z.s3 * o.cQ - 337 * z.c1 * o.cQ -
                           111 * z.c2 * o.cQ;
    return FromSums({.dL = dL, .B = B, .de = de, .da = da * 1e-6L}, e);
}

// Follows Jupiter's scheme with the same zeta, Q - P, and adds a second difference, psi, and a
// direct latitude term.
Perturbations Saturn(const Outer &o, long double e)
{
    const long double nu = o.nu;
    const Zeta z(o.Q - o.P);
    // Only the double and triple multiples of psi occur in the sums, so no Zeta is built for it.
    const long double psi = o.S - o.Q;
    const long double s2p = sin(2 * psi), c2p = cos(2 * psi), s3p = sin(3 * psi), c3p = cos(3 * psi);
    // The main term in sin V has the opposite sign to Jupiter's and is larger, about -0.8125
    // degrees at nu = 0.1 against +0.3303, as the two planets pull each other in opposite senses.
    const long double dL = 0.007581L * o.s2V - 0.007986L * o.sW - 0.148811L * z.s1 -
                           (0.814181L - (0.01815L - 0.016714L * nu) * nu) * o.sV -
                           (0.010497L - (0.160906L - 0.0041L * nu) * nu) * o.cV - 0.015208L * z.s3 - 0.006339L * z.s4 -
                           0.006244L * o.sQ - 0.0165L * z.s2 * o.sQ - 0.040786L * z.s2 +
                           (0.008931L + 0.002728L * nu) * z.s1 * o.sQ - 0.005775L * z.s3 * o.sQ +
                           (0.081344L + 0.003206L * nu) * z.c1 * o.sQ + 0.015019L * z.c2 * o.sQ +
                           (0.085581L + 0.002494L * nu) * z.s1 * o.cQ + 0.014394L * z.c2 * o.cQ +
                           (0.025328L - 0.003117L * nu) * z.c1 * o.cQ + 0.006319L * z.c3 * o.cQ +
                           0.006369L * z.s1 * o.s2Q + 0.009156L * z.s2 * o.s2Q + 0.007525L * s3p * o.s2Q -
                           0.005236L * z.c1 * o.c2Q - 0.007736L * z.c2 * o.c2Q - 0.007528L * c3p * o.c2Q;
    // Units of 1e-7 again: at nu = 0.1 the first coefficient is -7927 + 255.71 = -7671.29, or
    // about -0.000767 in eccentricity. This sum is the sole user of the fourth multiples of Q.
    const long double de =
        (-7927 + (2548 + 91 * nu) * nu) * o.sV + (13381 + (1226 - 253 * nu) * nu) * o.cV + (248 - 121 * nu) * o.s2V -
        (305 + 91 * nu) * o.c2V + 412 * z.s2 + 12415 * o.sQ + (390 - 617 * nu) * z.s1 * o.sQ +
        (165 - 204 * nu) * z.s2 * o.sQ + 26599 * z.c1 * o.sQ - 4687 * z.c2 * o.sQ - 1870 * z.c3 * o.sQ -
        821 * z.c4 * o.sQ - 377 * z.c5 * o.sQ + 497 * c2p * o.sQ + (163 - 611 * nu) * o.cQ - 12696 * z.s1 * o.cQ -
        4200 * z.s2 * o.cQ - 1503 * z.s3 * o.cQ - 619 * z.s4 * o.cQ - 268 * z.s5 * o.cQ -
        (282 + 1306 * nu) * z.c1 * o.cQ + (-86 + 230 * nu) * z.c2 * o.cQ + 461 * s2p * o.cQ - 350 * o.s2Q +
        (2211 - 286 * nu) * z.s1 * o.s2Q - 2208 * z.s2 * o.s2Q - 568 * z.s3 * o.s2Q - 346 * z.s4 * o.s2Q -
        (2780 + 222 * nu) * z.c1 * o.s2Q + (2022 + 263 * nu) * z.c2 * o.s2Q + 248 * z.c3 * o.s2Q + 242 * s3p * o.s2Q +
        467 * c3p * o.s2Q - 490 * o.c2Q - (2842 + 279 * nu) * z.s1 * o.c2Q + (128 + 226 * nu) * z.s2 * o.c2Q +
        224 * z.s3 * o.c2Q + (-1594 + 282 * nu) * z.c1 * o.c2Q + (2162 - 207 * nu) * z.c2 * o.c2Q + 561 * z.c3 * o.c2Q +
        343 * z.c4 * o.c2Q + 469 * s3p * o.c2Q - 242 * c3p * o.c2Q - 205 * z.s1 * o.s3Q + 262 * z.s3 * o.s3Q +
        208 * z.c1 * o.c3Q - 271 * z.c3 * o.c3Q - 382 * z.c3 * o.s4Q - 376 * z.s3 * o.c4Q;
    const long double B = (0.077108L + (0.007186L - 0.001533L * nu) * nu) * o.sV - 0.007075L * z.s1 +
                          (0.045803L - (0.014766L + 0.000536L * nu) * nu) * o.cV - 0.072586L * o.cQ -
                          0.075825L * z.s1 * o.sQ - 0.024839L * z.s2 * o.sQ - 0.008631L * z.s3 * o.sQ -
                          0.150383L * z.c1 * o.cQ + 0.026897L * z.c2 * o.cQ + 0.010053L * z.c3 * o.cQ -
                          (0.013597L + 0.001719L * nu) * z.s1 * o.s2Q + 0.011981L * z.s2 * o.c2Q -
                          (0.007742L - 0.001517L * nu) * z.c1 * o.s2Q + (0.013586L - 0.001375L * nu) * z.c2 * o.s2Q -
                          (0.013667L - 0.001239L * nu) * z.s1 * o.c2Q + (0.014861L + 0.001136L * nu) * z.c1 * o.c2Q -
                          (0.013064L + 0.001628L * nu) * z.c2 * o.c2Q;
    // Millionths of an AU, scaled in the return statement as for Jupiter. The largest term, 33629,
    // is 0.033629 AU.
    const long double da =
        572 * o.sV - 1590 * z.s2 * o.cQ + 2933 * o.cV - 647 * z.s3 * o.cQ + 33629 * z.c1 - 344 * z.s4 * o.cQ -
        3081 * z.c2 + 2885 * z.c1 * o.cQ - 1423 * z.c3 + (2172 + 102 * nu) * z.c2 * o.cQ - 671 * z.c4 +
        296 * z.c3 * o.cQ - 320 * z.c5 - 267 * z.s2 * o.s2Q + 1098 * o.sQ - 778 * z.c1 * o.s2Q - 2812 * z.s1 * o.sQ +
        495 * z.c2 * o.s2Q + 688 * z.s2 * o.sQ + 250 * z.c3 * o.s2Q - 393 * z.s3 * o.sQ - 856 * z.s1 * o.c2Q -
        228 * z.s4 * o.sQ + 441 * z.s2 * o.c2Q + 2138 * z.c1 * o.sQ + 296 * z.c2 * o.c2Q - 999 * z.c2 * o.sQ +
        211 * z.c3 * o.c2Q - 642 * z.c3 * o.sQ - 427 * z.s1 * o.s3Q - 325 * z.c4 * o.sQ + 398 * z.s3 * o.s3Q -
        890 * o.cQ + 344 * z.c1 * o.c3Q + 2206 * z.s1 * o.cQ - 427 * z.c3 * o.c3Q;
    // These terms are degrees; FromSums turns them into radians.
    const long double db = 0.000747L * z.c1 * o.sQ + 0.001069L * z.c1 * o.cQ + 0.002108L * z.s2 * o.s2Q +
                           0.001261L * z.c2 * o.s2Q + 0.001236L * z.s2 * o.c2Q - 0.002075L * z.c2 * o.c2Q;
    return FromSums({.dL = dL, .B = B, .de = de, .da = da * 1e-6L, .db = db}, e);
}

// The slow terms in H alter the elements, while the quicker ones in z, y and t go directly into
// longitude, latitude and radius.
Perturbations Uranus(const Outer &o, long double T, long double e)
{
    // With false the differences are measured from S, so z is S - P and y is S - Q.
    const IceGiant g(o, T, false);
    const long double nu = o.nu, S = o.S, z = g.z, y = g.y, t = g.t;
    OuterSums s;
    s.dL = (0.864319L - 0.001583L * nu) * g.sH + (0.082222L - 0.006833L * nu) * g.cH + 0.036017L * g.s2H -
           0.003019L * g.c2H + 0.008122L * o.sW;
    s.B = 0.120303L * g.sH + 0.006197L * g.s2H + (0.019472L - 0.000947L * nu) * g.cH;
    s.de = (163 * nu - 3349) * g.sH + 20981 * g.cH + 1311 * g.c2H;
    // Already in AU, so it needs no factor of 1e-6, unlike the sums of the other three outer
    // planets.
    s.da = -0.003825L * g.cH;
    s.dl = (-0.038581L + (0.002031L - 0.00191L * nu) * nu) * cos(S + y) + (0.010122L - 0.000988L * nu) * sin(S + y) +
           (0.034964L - (0.001038L - 0.000868L * nu) * nu) * cos(2 * S + y) + 0.005594L * sin(S + 3 * t) -
           0.014808L * sin(z) - 0.005794L * sin(y) + 0.002347L * cos(y) + 0.009872L * sin(t) + 0.008803L * sin(2 * t) -
           0.004308L * sin(3 * t);
    // The last bracket is sin(2t + 2S) written out, and as t = G - S it equals sin(2G).
    s.db = (0.000458L * sin(y) - 0.000642L * cos(y) - 0.000517L * cos(4 * t)) * sin(S) -
           (0.000347L * sin(y) + 0.000853L * cos(y) + 0.000517L * sin(4 * y)) * cos(S) +
           0.000403L * (cos(2 * t) * sin(2 * S) + sin(2 * t) * cos(2 * S));
    // The constant is a standing offset of -0.025948 AU that remains whatever the angles are; the
    // other terms vary around it.
    s.dr = -25948 + 4985 * cos(z) - 1230 * cos(S) + 3354 * cos(y) + 904 * cos(2 * t) + 894 * (cos(t) - cos(3 * t)) +
           (5795 * cos(S) - 1165 * sin(S) + 1388 * cos(2 * S)) * sin(y) +
           (1351 * cos(S) + 5702 * sin(S) + 1388 * sin(2 * S)) * cos(y);
    return FromSums(s, e);
}

// Same division of work as Uranus, but z and y are measured from G, so G takes the place of S in
// the direct terms.
Perturbations Neptune(const Outer &o, long double T, long double e)
{
    const IceGiant g(o, T, true);
    const long double nu = o.nu, G = g.G, z = g.z, y = g.y, t = g.t;
    OuterSums s;
    s.dL = (0.001089L * nu - 0.589833L) * g.sH + (0.004658L * nu - 0.056094L) * g.cH - 0.024286L * g.s2H;
    s.B = 0.024039L * g.sH - 0.025303L * g.cH + 0.006206L * g.s2H - 0.005992L * g.c2H;
    s.de = 4389 * g.sH + 1129 * g.s2H + 4262 * g.cH + 1089 * g.c2H;
    // Scaled here to AU, since FromSums leaves this sum alone; 8189 becomes 0.008189 AU.
    s.da = (8189 * g.cH - 817 * g.sH + 781 * g.c2H) * 1e-6L;
    s.dl = -0.009556L * sin(z) - 0.005178L * sin(y) + 0.002572L * sin(2 * t) - 0.002972L * cos(2 * t) * sin(G) -
           0.002833L * sin(2 * t) * cos(G);
    s.db = 0.000336L * cos(2 * t) * sin(G) + 0.000364L * sin(2 * t) * cos(G);
    // Units of 1e-6 AU, scaled by FromSums; the constant part alone shortens the radius by
    // 0.040596 AU.
    s.dr = -40596 + 4992 * cos(z) + 2744 * cos(y) + 2044 * cos(t) + 1051 * cos(2 * t);
    return FromSums(s, e);
}

}  // namespace

// Picks the routine by planet table index. The first three work from the anomalies in m and ignore
// the eccentricity; the four outer planets ignore m and derive their arguments from T, and need a
// non-zero eccentricity because FromSums divides by it.
Perturbations PlanetPerturbations(int index, long double T, const MeanAnomalies &m, long double eccentricity)
{
    switch (index) {
    case 0: return Mercury(m);
    case 1: return Venus(m, T);
    case 2: return Mars(m);
    case 3: return Jupiter(Outer(T), eccentricity);
    case 4: return Saturn(Outer(T), eccentricity);
    case 5: return Uranus(Outer(T), T, eccentricity);
    case 6: return Neptune(Outer(T), T, eccentricity);
    // Pluto (index 7) and any index outside the table end here and get a value-initialized result
    // with no terms computed.
    default: return {};
    }
}

}  // namespace astronomy
