/*
 * Produces deterministic 2D and 1D gradient noise from hashed lattice points, plus fractal sums
 * built on it. Each lattice corner picks a gradient through hash3 and the seed. The corner
 * contributions are blended with fade weights. fbm, fbm_1d and ridged_1d layer octaves and give
 * each octave its own seed offset.
 */
#include "noise.h"

#include "random.h"

#include <cmath>

namespace assetgen {

namespace {

// Quintic 6t^5 - 15t^4 + 10t^3: its first and second derivatives vanish at 0 and 1, so cell
// borders show no creases.
double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Sixteen unit-ish directions: hashing picks one per lattice point.
constexpr double kGrad[16][2] = {
    {1.0, 0.0}, {0.9239, 0.3827}, {0.7071, 0.7071}, {0.3827, 0.9239},
    {0.0, 1.0}, {-0.3827, 0.9239}, {-0.7071, 0.7071}, {-0.9239, 0.3827},
    {-1.0, 0.0}, {-0.9239, -0.3827}, {-0.7071, -0.7071}, {-0.3827, -0.9239},
    {0.0, -1.0}, {0.3827, -0.9239}, {0.7071, -0.7071}, {0.9239, -0.3827},
};

double corner(std::int32_t ix, std::int32_t iy, double dx, double dy, std::uint32_t seed)
{
    // The low four bits of the hash select one of the sixteen directions.
    const double* g = kGrad[hash3(ix, iy, seed) & 15u];
    return g[0] * dx + g[1] * dy;
}

}  // namespace

double gradient_noise(double x, double y, std::uint32_t seed)
{
    double fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    double dx = x - fx, dy = y - fy;
    double u = fade(dx), v = fade(dy);
    double a = corner(ix, iy, dx, dy, seed);
    double b = corner(ix + 1, iy, dx - 1.0, dy, seed);
    double c = corner(ix, iy + 1, dx, dy - 1.0, seed);
    double d = corner(ix + 1, iy + 1, dx - 1.0, dy - 1.0, seed);
    double top = a + (b - a) * u;
    double bottom = c + (d - c) * u;
    // Scales the bilinear blend of corner dot products by about the square root of two, stretching
    // the output towards [-1, 1].
    return 1.4142 * (top + (bottom - top) * v);
}

double gradient_noise_1d(double x, std::uint32_t seed)
{
    double fx = std::floor(x);
    auto ix = static_cast<std::int32_t>(fx);
    double dx = x - fx;
    // Each lattice point gets a hashed slope centred on zero, and the value is zero at every
    // integer.
    double g0 = hash_unit(hash3(ix, 0, seed)) * 2.0 - 1.0;
    double g1 = hash_unit(hash3(ix + 1, 0, seed)) * 2.0 - 1.0;
    double a = g0 * dx, b = g1 * (dx - 1.0);
    return 2.0 * (a + (b - a) * fade(dx));
}

double fbm(double x, double y, int octaves, std::uint32_t seed, double gain)
{
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * gradient_noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        // Rotate by about 37 degrees and scale by 2 for the next octave.
        double nx = 1.6 * x - 1.2 * y + 11.3;
        // The matrix [1.6 -1.2; 1.2 1.6] has determinant 4. It therefore scales lengths by 2 and
        // turns by atan(1.2/1.6), about 36.87 degrees.
        double ny = 1.2 * x + 1.6 * y - 7.9;
        x = nx;
        y = ny;
        amp *= gain;
    }
    // Divides by the summed amplitudes so the result stays in one octave's range. With three
    // octaves and a gain of 0.5, the norm is 0.5 + 0.25 + 0.125 = 0.875.
    return sum / norm;
}

double fbm_1d(double x, int octaves, std::uint32_t seed, double gain)
{
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * gradient_noise_1d(x, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        x = x * 2.03 + 17.1;
        amp *= gain;
    }
    return sum / norm;
}

double ridged_1d(double x, int octaves, std::uint32_t seed)
{
    double sum = 0.0, amp = 0.5, norm = 0.0, weight = 1.0;
    for (int i = 0; i < octaves; ++i) {
        // 1 - |n| peaks where the noise crosses zero, which forms the crests.
        double n = 1.0 - std::fabs(gradient_noise_1d(x, seed + static_cast<std::uint32_t>(i) * 131u));
        n *= n * weight;
        // Each octave is weighted by the previous one, capped at 1, so fine detail gathers on the
        // crests and fades in the valleys.
        weight = n < 1.0 ? n : 1.0;
        sum += amp * n;
        norm += amp;
        x = x * 2.1 + 5.3;
        amp *= 0.5;
    }
    return sum / norm;
}

}  // namespace assetgen
