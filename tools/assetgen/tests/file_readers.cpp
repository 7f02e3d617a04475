/*
 * Test-side parsers for bitmap and icon bytes: read_file loads a whole file, le16 and le32 read
 * little-endian fields with bounds checks through need, and the parse functions fill header
 * structs, palettes and top-down pixel arrays. Every read past the data throws runtime_error, as
 * do unsupported layouts, and stored rows are flipped from bottom-up order.
 */
#include "file_readers.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen_test {

Bytes read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

void need(const Bytes& b, std::size_t end)
{
    // end is one past the last byte a caller is about to read.
    if (end > b.size()) throw std::runtime_error("truncated data");
}

// Rows are padded to whole 4-byte words: width 5 at 24 bits gives (120 + 31) / 32 = 4 words, 16
// bytes.
std::size_t stride(int width, int bits) { return static_cast<std::size_t>((width * bits + 31) / 32) * 4; }

}  // namespace

std::uint32_t le16(const Bytes& b, std::size_t at)
{
    need(b, at + 2);
    // Returned as uint32 so le32 can shift the high half by 16.
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t le32(const Bytes& b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

std::int32_t le32s(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(le32(b, at)); }

DibHeader read_dib_header(const Bytes& b, std::size_t at)
{
    return {le32(b, at),      le32s(b, at + 4),  le32s(b, at + 8),  le16(b, at + 12),
            le16(b, at + 14), le32(b, at + 16),  le32(b, at + 20),  le32s(b, at + 24),
            le32s(b, at + 28), le32(b, at + 32), le32(b, at + 36)};
}

Bitmap parse_bitmap(const Bytes& file)
{
    // File header fields sit at 0, 2 and 10; the 40-byte DIB header follows the 14-byte file
    // header.
    Bitmap bmp{le16(file, 0), le32(file, 2), le32(file, 10), read_dib_header(file, 14), {}, {}};
    const DibHeader& h = bmp.info;
    if (h.size != 40 || h.compression != 0 || h.height <= 0 || (h.bit_count != 8 && h.bit_count != 24))
        throw std::runtime_error("not a bottom-up BI_RGB 8/24-bit bitmap");
    // An 8-bit file with clr_used 0 has a full 256-entry table.
    const std::size_t colours = h.bit_count == 8 ? (h.clr_used ? h.clr_used : 256) : h.clr_used;
    for (std::size_t i = 0; i < colours; ++i) {
        // The palette starts at 54, right after both headers, four bytes per entry.
        std::size_t at = 54 + i * 4;
        need(file, at + 4);
        bmp.palette.push_back({file[at], file[at + 1], file[at + 2], file[at + 3]});
    }
    const std::size_t row = stride(h.width, static_cast<int>(h.bit_count));
    // The whole pixel area is checked once, so the row reads below skip per-byte checks.
    need(file, bmp.off_bits + row * h.height);
    for (int y = 0; y < h.height; ++y) {
        // Stored rows run bottom-up, so output row y reads stored row height - 1 - y.
        const std::size_t start = bmp.off_bits + row * static_cast<std::size_t>(h.height - 1 - y);
        for (int x = 0; x < h.width; ++x) {
            if (h.bit_count == 8) {
                bmp.pixels.push_back(file[start + x]);
            } else {
                const std::size_t p = start + 3 * static_cast<std::size_t>(x);
                // Stored blue, green, red bytes are packed as 0xRRGGBB.
                bmp.pixels.push_back((file[p + 2] << 16) | (file[p + 1] << 8) | file[p]);
            }
        }
    }
    return bmp;
}

IconDirectory parse_icon_directory(const Bytes& data, int entry_size)
{
    IconDirectory dir{static_cast<int>(le16(data, 0)), static_cast<int>(le16(data, 2)), {}};
    const std::uint32_t count = le16(data, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + i * static_cast<std::size_t>(entry_size);
        need(data, at + entry_size);
        // A stored width or height of 0 means 256; 16-byte entries end in a 32-bit offset, 14-byte
        // ones in a 16-bit id.
        IconEntry e{data[at] ? data[at] : 256, data[at + 1] ? data[at + 1] : 256, data[at + 2], data[at + 3],
                    static_cast<int>(le16(data, at + 4)), static_cast<int>(le16(data, at + 6)), le32(data, at + 8),
                    entry_size == 16 ? le32(data, at + 12) : le16(data, at + 12)};
        dir.entries.push_back(e);
    }
    if (6 + count * static_cast<std::size_t>(entry_size) > data.size()) throw std::runtime_error("truncated directory");
    return dir;
}

IconDib parse_icon_dib(const Bytes& data)
{
    IconDib icon;
    icon.info = read_dib_header(data, 0);
    // The stored height covers both the colour and the mask, so it must be even.
    if (icon.info.size != 40 || icon.info.bit_count != 4 || icon.info.height % 2 != 0)
        throw std::runtime_error("not a 4-bit icon image");
    icon.width = icon.info.width;
    icon.height = icon.info.height / 2;
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = 40 + 4 * static_cast<std::size_t>(i);
        need(data, at + 4);
        icon.palette.push_back({data[at], data[at + 1], data[at + 2], data[at + 3]});
    }
    // Colour rows hold 4 bits per pixel and mask rows 1 bit, each padded to 4 bytes: 32 pixels
    // give 16 and 4 bytes.
    const std::size_t xor_row = stride(icon.width, 4), and_row = stride(icon.width, 1);
    const std::size_t xor_at = 40 + 64, and_at = xor_at + xor_row * icon.height;
    // The data must end exactly after the mask, with no trailing bytes.
    if (and_at + and_row * icon.height != data.size()) throw std::runtime_error("icon image size does not add up");
    for (int y = 0; y < icon.height; ++y) {
        const std::size_t r = static_cast<std::size_t>(icon.height - 1 - y);
        for (int x = 0; x < icon.width; ++x) {
            const std::uint8_t byte = data[xor_at + r * xor_row + x / 2];
            // Even x takes the high nibble, odd x the low one.
            icon.colour.push_back(x % 2 == 0 ? byte >> 4 : byte & 15);
            // Mask bits are read most significant first within each byte.
            icon.transparent.push_back((data[and_at + r * and_row + x / 8] >> (7 - x % 8)) & 1);
        }
    }
    return icon;
}

}  // namespace assetgen_test
