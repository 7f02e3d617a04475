// Conifer shapes shared by the scenes with forests.
#pragma once

#include <cstdint>

namespace assetgen {

// Top edge (y) of a row of spruce tips along `base`: each cell of `cell`
// pixels holds one tree between `low` and `high` pixels tall.
double treeline(double x, double base, double cell, double low, double high, std::uint32_t seed);

// Whether (x, y) is inside a single spruce: a narrow cone of drooping tiers
// on a short trunk. `tier` (if given) receives the position within the
// tier, 0 at its top and 1 at its lower edge, for laying snow on the boughs.
bool inside_spruce(double x, double y, double cx, double top, double base, double width, std::uint32_t seed,
                   double* tier = nullptr);

}  // namespace assetgen
