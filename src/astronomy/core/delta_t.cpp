/*
 * Turns a day count into a decimal year and evaluates the one expression whose span of years holds
 * it. The tests run in ascending order, so each states just its upper limit and relies on the
 * earlier ones for the lower; moving one would send years to the wrong polynomial.
 */
#include "astronomy/core/delta_t.h"

#include <initializer_list>

namespace astronomy {

double DeltaTSeconds(double utCount)
{
    // Decimal year with 2000.0 at 15 January 2000, as the published expressions count it.
    const double y = 2000.0 + (utCount - 36526.0 - 14.0) / 365.24217;
    // Coefficients go from the constant term upwards, with p holding the current power of u.
    auto poly = [](double u, std::initializer_list<double> c) {
        double r = 0.0;
        double p = 1.0;
        for (double k : c) {
            r += k * p;
            p *= u;
        }
        return r;
    };
    // Handles both far ends first, so the branches below see -500 <= y < 2150. For y = 2220, u is
    // 4 and the result 492 seconds.
    if (y < -500.0 || y >= 2150.0) {
        const double u = (y - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    }
    if (y < 500.0)
        return poly(y / 100.0, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521});
    if (y < 1600.0)
        return poly((y - 1000.0) / 100.0,
                    {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
    if (y < 1700.0)
        return poly(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
    if (y < 1800.0)
        return poly(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
    if (y < 1860.0)
        return poly(y - 1800.0,
                    {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875});
    if (y < 1900.0)
        return poly(y - 1860.0, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    if (y < 1920.0)
        return poly(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941.0)
        return poly(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    // Centred inside its span, so u runs from -9 to 11; origin and coefficients belong together.
    if (y < 1961.0)
        return poly(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    if (y < 1986.0)
        return poly(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    if (y < 2005.0)
        return poly(y - 2000.0, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    if (y < 2050.0)
        return poly(y - 2000.0, {62.92, 0.32217, 0.005589});
    // The last term joins the neighbours: at 2050 it takes 56.28 from 149.28, giving 93.0 like the
    // polynomial before, and at 2150 it vanishes, leaving the plain parabola.
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
}

}  // namespace astronomy
