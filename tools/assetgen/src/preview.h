// The settings dialog's preview: what the full-screen saver shows, shrunk.
#pragma once

#include "image.h"

namespace assetgen {

// The full screen at 1024 x 768: background, black box border, picture.
Rgb8Image compose_saver_screen(const Rgb8Image& background, const Rgb8Image& picture);

// Area-average downscale (every source pixel contributes by the exact area it
// covers). Averages squared values, a cheap stand-in for linear light, so thin
// bright lines do not turn muddy.
Rgb8Image downscale_by_area(const Rgb8Image& source, int width, int height);

}  // namespace assetgen
