// Uncompressed Windows bitmap files (BITMAPFILEHEADER + BITMAPINFOHEADER,
// BI_RGB, bottom-up rows padded to 4 bytes), as the resource compiler embeds
// them and LoadBitmap/LoadImage read them.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr std::uint32_t kFileHeaderSize = 14;
inline constexpr std::uint32_t kInfoHeaderSize = 40;

// Bytes of one stored row: bits rounded up to whole 32-bit words.
inline constexpr std::uint32_t dib_row_stride(std::uint32_t width, std::uint32_t bits_per_pixel)
{
    return ((width * bits_per_pixel + 31u) / 32u) * 4u;
}

// 8 bits per pixel with a colour table of exactly palette.size() entries;
// biClrUsed is that count and biClrImportant is 0 (all colours matter).
std::vector<std::uint8_t> encode_bmp8(const IndexedImage& image, const Palette& palette);

// 24 bits per pixel, no colour table.
std::vector<std::uint8_t> encode_bmp24(const Rgb8Image& image);

}  // namespace assetgen
