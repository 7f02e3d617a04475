/*
 * Computes sine, cosine, exponential, logarithm, power, atan2 and square root from fixed series
 * and exactly rounded calls only. Sine reduces its argument to a quarter-turn count and a small
 * remainder, then picks a kernel by that count, and cosine shifts into sine. The exponential
 * splits off a power of two, and the logarithm splits off the binary exponent and sums an atanh
 * series; power composes the two. atan2 folds its input into [0, 1], halves the angle twice, sums
 * the series and unfolds it by octant.
 */
#include "detmath.h"

#include <cmath>

namespace assetgen {

namespace {

// sin on [-pi/4, pi/4]; Taylor terms to x^13 keep the error below 1e-15.
double sin_kernel(double x)
{
    double x2 = x * x;
    return x * (1.0 + x2 * (-1.0 / 6.0 + x2 * (1.0 / 120.0 + x2 * (-1.0 / 5040.0 +
           x2 * (1.0 / 362880.0 + x2 * (-1.0 / 39916800.0 + x2 * (1.0 / 6227020800.0)))))));
}

double cos_kernel(double x)
{
    double x2 = x * x;
    return 1.0 + x2 * (-0.5 + x2 * (1.0 / 24.0 + x2 * (-1.0 / 720.0 + x2 * (1.0 / 40320.0 +
           x2 * (-1.0 / 3628800.0 + x2 * (1.0 / 479001600.0 + x2 * (-1.0 / 87178291200.0)))))));
}

}  // namespace

double det_sin(double x)
{
    // Reduce to a quarter turn index q and a remainder r in [-pi/4, pi/4].
    double q = std::floor(x * (2.0 / kPi) + 0.5);
    // The q quarter turns are subtracted in two steps, the second adding back the small part the
    // first constant leaves out, which keeps r accurate as q grows.
    double r = (x - q * 1.5707963267948966) - q * 6.123233995736766e-17;
    // Masking with 3 takes q modulo 4 even for negative q. For x = -pi/2, q = -1 and r = 0, so k =
    // 3 and the result is -cos(0) = -1.
    long long k = static_cast<long long>(q) & 3;
    switch (k) {
    case 0: return sin_kernel(r);
    case 1: return cos_kernel(r);
    case 2: return -sin_kernel(r);
    default: return -cos_kernel(r);
    }
}

double det_cos(double x) { return det_sin(x + kPi / 2.0); }

double det_exp(double x)
{
    // Very negative inputs return 0. Large inputs are capped so the power-of-two scale stays
    // finite.
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    constexpr double kLn2 = 0.6931471805599453;
    // For x = 1, k = floor(1.4427+0.5) = 1 and r is about 0.307, so the result is the series for r
    // doubled once.
    double k = std::floor(x / kLn2 + 0.5);
    double r = x - k * kLn2;  // |r| <= ln2/2
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 14; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double det_log(double x)
{
    // Non-positive input returns -1e300 instead of failing.
    if (x <= 0.0) return -1e300;
    int e = 0;
    double m = std::frexp(x, &e);  // m in [0.5, 1)
    // Doubling a small m keeps it near 1, which keeps |s| under the bound stated below and makes
    // the series converge quickly.
    if (m < 0.7071067811865476) {
        m *= 2.0;
        e -= 1;
    }
    // log(m) = 2 atanh(s), s = (m-1)/(m+1), |s| < 0.172.
    double s = (m - 1.0) / (m + 1.0);
    double s2 = s * s, term = s, sum = 0.0;
    for (int n = 1; n <= 29; n += 2) {
        sum += term / n;
        term *= s2;
    }
    return 2.0 * sum + e * 0.6931471805599453;
}

double det_pow(double x, double y)
{
    // Any x of zero or below gives 0, including det_pow(0, 0).
    if (x <= 0.0) return 0.0;
    return det_exp(y * det_log(x));
}

double det_atan2(double y, double x)
{
    double ax = std::fabs(x), ay = std::fabs(y);
    // atan2(0, 0) is defined here as 0.
    if (ax == 0.0 && ay == 0.0) return 0.0;
    bool swap = ay > ax;
    double t = swap ? ax / ay : ay / ax;  // in [0, 1]
    // Halve the argument twice: atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))).
    double u = t;
    // Each pass halves the angle. For t = 1, u goes to about 0.414 and then to about 0.199, so
    // 4*sum undoes both halvings.
    for (int i = 0; i < 2; ++i) u = u / (1.0 + std::sqrt(1.0 + u * u));
    double u2 = u * u, term = u, sum = 0.0;
    for (int n = 1; n <= 21; n += 2) {
        // (n/2)%2 alternates the sign: + for n = 1, - for n = 3, + for n = 5.
        sum += ((n / 2) % 2 ? -term : term) / n;
        term *= u2;
    }
    double a = 4.0 * sum;
    // Unfolding, for y = -1 and x = -1: t = 1 gives pi/4, x < 0 turns that into 3pi/4, and y < 0
    // gives -3pi/4.
    if (swap) a = kPi / 2.0 - a;
    if (x < 0.0) a = kPi - a;
    return y < 0.0 ? -a : a;
}

// Negative and zero inputs both return 0.
double det_sqrt(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }

}  // namespace assetgen
