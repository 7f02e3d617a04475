// 16-colour icons: the .ico file, and the RT_ICON / RT_GROUP_ICON resource
// data that a resource script can embed with explicit icon numbers.
#pragma once

#include "image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace assetgen {

// The standard 16-colour VGA palette in its Windows order.
const std::array<Rgb8, 16>& vga_palette();

// One icon image: a colour index 0..15 per pixel and a transparency flag
// (the AND mask: 1 lets the screen through). Rows top-down.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> colour;
    std::vector<std::uint8_t> transparent;
};

// The image as stored in an .ico file and in an RT_ICON resource:
// BITMAPINFOHEADER (height doubled for XOR + AND), 16 RGBQUADs, the 4-bit
// XOR bitmap and the 1-bit AND mask, both bottom-up with 4-byte rows.
std::vector<std::uint8_t> encode_icon_image(const IconImage& image);

// ICONDIR + ICONDIRENTRYs + images.
std::vector<std::uint8_t> encode_ico_file(const std::vector<IconImage>& images);

// RT_GROUP_ICON data: GRPICONDIR + packed GRPICONDIRENTRYs naming each image
// by its RT_ICON resource number.
std::vector<std::uint8_t> encode_icon_group(const std::vector<IconImage>& images,
                                            const std::vector<std::uint16_t>& resource_ids);

}  // namespace assetgen
