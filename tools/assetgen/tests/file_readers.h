// Independent readers for the written formats: the tests parse the bytes
// themselves rather than trusting the writers' own structures.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen_test {

using Bytes = std::vector<std::uint8_t>;

Bytes read_file(const std::filesystem::path& path);

std::uint32_t le16(const Bytes& b, std::size_t at);
std::uint32_t le32(const Bytes& b, std::size_t at);
std::int32_t le32s(const Bytes& b, std::size_t at);

struct DibHeader {
    std::uint32_t size;
    std::int32_t width, height;
    std::uint32_t planes, bit_count, compression, size_image;
    std::int32_t x_ppm, y_ppm;
    std::uint32_t clr_used, clr_important;
};

DibHeader read_dib_header(const Bytes& b, std::size_t at);

struct Bitmap {
    std::uint32_t file_type, file_size, off_bits;
    DibHeader info;
    std::vector<std::array<std::uint8_t, 4>> palette;  // B, G, R, reserved
    // Top-down pixel values: palette indices (8 bpp) or 0xRRGGBB (24 bpp).
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * info.width + x]; }
};

// Reads an 8- or 24-bit BI_RGB bottom-up bitmap file; throws on anything else.
Bitmap parse_bitmap(const Bytes& file);

struct IconEntry {
    int width, height, colour_count, reserved, planes, bit_count;
    std::uint32_t bytes;
    std::uint32_t offset_or_id;  // image offset in .ico files, resource number in groups
};

struct IconDirectory {
    int reserved, type;
    std::vector<IconEntry> entries;
};

// entry_size: 16 for .ico files, 14 for RT_GROUP_ICON data.
IconDirectory parse_icon_directory(const Bytes& data, int entry_size);

struct IconDib {
    DibHeader info;
    std::vector<std::array<std::uint8_t, 4>> palette;
    std::vector<int> colour;       // top-down indices
    std::vector<int> transparent;  // top-down AND-mask bits
    int width, height;             // of the icon (half the DIB height)
};

// Reads a 4-bit icon image (XOR + AND); throws if sizes do not add up.
IconDib parse_icon_dib(const Bytes& data);

}  // namespace assetgen_test
