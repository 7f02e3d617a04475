// Elementary functions built only from + - * / and exactly rounded library
// calls (sqrt, floor, ldexp, frexp), so that every compiler and C library
// produces the same bits. std::sin, std::exp and friends are allowed to
// differ in the last place between platforms, and a single differing bit
// would change the quantised pictures.
#pragma once

namespace assetgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 6.28318530717958647692;

double det_sin(double x);
double det_cos(double x);
double det_exp(double x);
double det_log(double x);      // x > 0
double det_pow(double x, double y);  // x >= 0
double det_atan2(double y, double x);
double det_sqrt(double x);     // exactly rounded, negative input gives 0

inline double clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
inline double clampd(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Hermite ramp from 0 at e0 to 1 at e1 (either order).
inline double smoothstep(double e0, double e1, double x)
{
    double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace assetgen
