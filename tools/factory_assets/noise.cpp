/*
 * Builds repeatable noise by hashing integer grid corners, blending the four around a point and
 * summing layers of doubling frequency; no state is kept between calls.
 */
#include "assets.h"

namespace assets {

namespace {

double lattice(int x, int y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative coordinates hash as well.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double valueNoise(double x, double y, std::uint32_t seed)
{
    // Floor keeps the fractions in 0..1 below zero too: -0.25 gives cell -1 and fraction 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fractalNoise(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise(x, y, seed + std::uint32_t(i) * 101u);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    // Dividing by the summed weights (1.875 for four octaves) keeps the result in 0..1; octaves
    // must be at least 1.
    return sum / total;
}

}  // namespace assets
