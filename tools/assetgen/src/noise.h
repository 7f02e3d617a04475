// Smooth lattice noise for clouds, rock, sand and water. Gradient noise
// rather than value noise: it has no visible blocky lattice at low octaves.
#pragma once

#include <cstdint>

namespace assetgen {

// Gradient noise in roughly [-1, 1].
double gradient_noise(double x, double y, std::uint32_t seed);

// One-dimensional variant for skylines and ridges.
double gradient_noise_1d(double x, std::uint32_t seed);

// Fractal sums; each octave is rotated to hide lattice alignment.
double fbm(double x, double y, int octaves, std::uint32_t seed, double gain = 0.5);
double fbm_1d(double x, int octaves, std::uint32_t seed, double gain = 0.5);

// Sharp-crested variant for mountain ridges, in [0, 1].
double ridged_1d(double x, int octaves, std::uint32_t seed);

}  // namespace assetgen
