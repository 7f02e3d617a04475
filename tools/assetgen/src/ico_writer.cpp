/*
 * Writes 16-colour icons in three forms: a single image encoded as a header, a 16-entry palette, a
 * 4-bit colour bitmap and a 1-bit mask; a whole .ico file; and the group table that names each
 * image by a resource number. encode_icon_image validates its input through check and produces the
 * bytes the other two embed or measure. write_entry_head emits the twelve bytes that a file entry
 * and a group entry share. A file entry then adds a 32-bit data offset, and a group entry adds a
 * 16-bit resource number.
 */
#include "ico_writer.h"

#include "bmp_writer.h"
#include "byte_writer.h"

#include <stdexcept>

namespace assetgen {

// Built once on first call as a function-local static; the colour order matches the index each
// icon pixel carries.
const std::array<Rgb8, 16>& vga_palette()
{
    static const std::array<Rgb8, 16> colours = {{
        {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
        {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
        {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    }};
    return colours;
}

namespace {

// Rejects sizes outside 1..256, pixel vectors whose length is not width times height, and colour
// indices that four bits cannot hold.
void check(const IconImage& image)
{
    const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256 ||
        image.colour.size() != n || image.transparent.size() != n)
        throw std::invalid_argument("malformed icon image");
    for (std::uint8_t c : image.colour)
        if (c > 15) throw std::invalid_argument("icon colour index above 15");
}

// Icon directories store 256 as 0.
std::uint8_t dimension_byte(int v) { return static_cast<std::uint8_t>(v == 256 ? 0 : v); }

// Writes the fields common to file and group entries; the caller appends either an offset or a
// resource number after them.
void write_entry_head(ByteWriter& out, const IconImage& image, std::uint32_t bytes)
{
    out.u8(dimension_byte(image.width));
    out.u8(dimension_byte(image.height));
    out.u8(16);  // colours
    out.u8(0);
    out.u16(1);  // planes
    out.u16(4);  // bits per pixel
    out.u32(bytes);
}

}  // namespace

std::vector<std::uint8_t> encode_icon_image(const IconImage& image)
{
    check(image);
    // Per the header comment, rows are padded to 4 bytes: a 16-pixel row takes 8 bytes of colour
    // and 4 bytes of mask.
    const std::uint32_t xor_stride = dib_row_stride(image.width, 4);
    const std::uint32_t and_stride = dib_row_stride(image.width, 1);
    ByteWriter out;
    out.u32(kInfoHeaderSize);
    out.i32(image.width);
    // The height is doubled because the colour bitmap and the mask are stacked in one image of
    // twice the height.
    out.i32(image.height * 2);
    out.u16(1);
    out.u16(4);
    out.u32(0);  // BI_RGB
    out.u32((xor_stride + and_stride) * static_cast<std::uint32_t>(image.height));
    out.i32(0);
    out.i32(0);
    out.u32(0);  // colour count implied by the bit depth
    out.u32(0);
    // Palette entries are stored blue, green, red, then a zero byte.
    for (Rgb8 c : vga_palette()) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
    // Rows are written bottom-up: y runs from the last row to the first.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(xor_stride, 0);
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            // Transparent pixels are black in the XOR image so the screen shows through unchanged.
            const std::uint8_t c = image.transparent[i] ? 0 : image.colour[i];
            // Two pixels share each byte, with the even x in the high nibble. Colour 5 at x=0 and
            // 3 at x=1 give 0x53.
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? c << 4 : c);
        }
        out.append(row);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(and_stride, 0);
        for (int x = 0; x < image.width; ++x)
            if (image.transparent[static_cast<std::size_t>(y) * image.width + x])
                row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        out.append(row);
    }
    return out.take();
}

std::vector<std::uint8_t> encode_ico_file(const std::vector<IconImage>& images)
{
    ByteWriter out;
    out.u16(0);
    out.u16(1);  // icon, not cursor
    out.u16(static_cast<std::uint32_t>(images.size()));
    std::vector<std::vector<std::uint8_t>> data;
    for (const IconImage& im : images) data.push_back(encode_icon_image(im));
    // Image data follows the 6-byte directory header and one 16-byte entry per image. With two
    // images, the first image starts at 38.
    std::uint32_t offset = 6u + 16u * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        write_entry_head(out, images[i], static_cast<std::uint32_t>(data[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const auto& d : data) out.append(d);
    return out.take();
}

std::vector<std::uint8_t> encode_icon_group(const std::vector<IconImage>& images,
                                            const std::vector<std::uint16_t>& resource_ids)
{
    // Entries pair with resource numbers by position, so the two lists must be the same length.
    if (images.size() != resource_ids.size()) throw std::invalid_argument("one resource number per icon image");
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(static_cast<std::uint32_t>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The image is encoded here only to measure it. Its size must equal that of the separately
        // emitted resource data, which it does because encoding is deterministic.
        write_entry_head(out, images[i], static_cast<std::uint32_t>(encode_icon_image(images[i]).size()));
        out.u16(resource_ids[i]);
    }
    return out.take();
}

}  // namespace assetgen
