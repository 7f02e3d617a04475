// The shared palette and the error-diffusion mapping onto it. All six stored
// pictures are shown through one logical palette on 256-colour displays, so the
// palette is chosen from all of them together.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

namespace assetgen {

struct PaletteSource {
    const RgbImage* image;
    // Per-pixel weight, so a small picture can count as much as a large one.
    std::uint32_t weight;
};

// Picks exactly `size` distinct colours (median cut refined by k-means).
// `fixed` is always included; the result is sorted with `fixed` first and the
// rest by brightness, so the order depends on nothing but the input.
Palette build_shared_palette(const std::vector<PaletteSource>& sources, int size, Rgb8 fixed);

// Index of the nearest palette entry under the quantiser's colour distance.
int nearest_palette_index(const Palette& palette, int r, int g, int b);

// Maps an image onto the palette with serpentine Floyd-Steinberg diffusion, so
// smooth gradients stay smooth instead of breaking into bands.
IndexedImage diffuse_to_palette(const RgbImage& image, const Palette& palette);

}  // namespace assetgen
