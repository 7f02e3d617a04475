/*
 * Spruce silhouettes for the forest scenes: treeline gives, for one x, the highest tip among trees
 * hashed into nearby cells, and inside_spruce tests one point against a single tiered cone. Both
 * are pure functions of their arguments and seed, so repeated calls agree.
 */
#include "trees.h"

#include "../noise.h"
#include "../random.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

double treeline(double x, double base, double cell, double low, double high, std::uint32_t seed)
{
    double top = base;
    auto c0 = static_cast<std::int32_t>(std::floor(x / cell));
    // A tree's half-width is 0.22 of its height, under high * 0.25, so cells further than this
    // cannot reach x; the extra 2 covers the jitter and rounding. With high 30 and cell 10 it
    // scans two cells each side.
    const int reach = static_cast<int>(high * 0.25 / cell) + 2;
    for (std::int32_t c = c0 - reach; c <= c0 + reach; ++c) {
        std::uint32_t h = hash3(c, 1, seed);
        double tx = (c + 0.5 + 0.7 * (hash_unit(h) - 0.5)) * cell;
        double th = low + (high - low) * hash_unit(hash32(h));
        double half = th * 0.22;
        double d = std::fabs(x - tx);
        // Smaller y is higher, so the minimum keeps the tallest tip; each tree is a linear peak
        // falling to base at its half-width.
        if (d < half) top = std::min(top, base - th * (1.0 - d / half));
    }
    return top;
}

bool inside_spruce(double x, double y, double cx, double top, double base, double width, std::uint32_t seed,
                   double* tier)
{
    if (y < top || y > base) return false;
    double t = (y - top) / (base - top);  // 0 at the tip
    double tiers = 9.0 + (base - top) / 28.0;
    double k = t * tiers;
    double frac = k - std::floor(k);
    if (tier) *tier = frac;
    double ragged = 0.25 * gradient_noise(y / 3.0, cx, seed);
    // Within each tier the width grows from 0.62 to about 1.0 of the cone, so every tier flares at
    // its lower edge like a drooping bough.
    double half = width * t * (0.62 + 0.38 * frac + ragged);
    if (std::fabs(x - cx) < half) return true;
    // Trunk: 1.2 pixels either side of the centre, only in the lowest tenth.
    return std::fabs(x - cx) < 1.2 && t > 0.9;
}

}  // namespace assetgen
