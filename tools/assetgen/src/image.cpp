/*
 * Expands by direct palette lookup, so every index must lie inside the palette.
 */
#include "image.h"

namespace assetgen {

Rgb8Image expand_indexed(const IndexedImage& image, const Palette& palette)
{
    Rgb8Image out(image.width, image.height);
    for (std::size_t i = 0; i < image.indices.size(); ++i) out.pixels[i] = palette[image.indices[i]];
    return out;
}

}  // namespace assetgen
