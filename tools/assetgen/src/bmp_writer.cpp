/*
 * Turns images into BMP file bytes. write_headers emits the 14-byte file header and the 40-byte
 * info header. Each encoder then writes its colour table (8-bit only) and the pixel rows from the
 * bottom row up, padding each row with zeros to dib_row_stride. ByteWriter stores every field
 * little-endian, and take() hands out the finished buffer.
 */
#include "bmp_writer.h"

#include "byte_writer.h"

#include <stdexcept>

namespace assetgen {

namespace {

void write_headers(ByteWriter& out, int width, int height, int bits, std::uint32_t colours)
{
    // For example, width 10 at 8 bits gives a stride of ((80+31)/32)*4 = 12 bytes, so height 5
    // gives 60 image bytes.
    const std::uint32_t image_bytes = dib_row_stride(width, bits) * static_cast<std::uint32_t>(height);
    // Pixels start after both headers and 4 bytes per colour entry, for example 14+40+256*4 =
    // 1078.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + colours * 4u;
    // BITMAPFILEHEADER
    out.u16(0x4D42);  // "BM"
    // The file-size field is the pixel offset plus the image bytes.
    out.u32(offset + image_bytes);
    out.u16(0);
    out.u16(0);
    out.u32(offset);
    // BITMAPINFOHEADER; positive height: rows bottom-up.
    out.u32(kInfoHeaderSize);
    out.i32(width);
    out.i32(height);
    out.u16(1);       // planes
    out.u16(bits);
    out.u32(0);       // BI_RGB
    out.u32(image_bytes);
    out.i32(0);       // no physical resolution: the saver maps pixels 1:1
    out.i32(0);
    out.u32(colours);
    out.u32(0);
}

}  // namespace

std::vector<std::uint8_t> encode_bmp8(const IndexedImage& image, const Palette& palette)
{
    // An empty palette, or one with more than 256 entries, is rejected before any bytes are
    // written.
    if (palette.empty() || palette.size() > 256) throw std::invalid_argument("8-bit palette needs 1..256 colours");
    ByteWriter out;
    write_headers(out, image.width, image.height, 8, static_cast<std::uint32_t>(palette.size()));
    for (Rgb8 c : palette) {  // RGBQUAD
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
    // For width 10, the stride of 12 leaves 2 zero bytes after each row.
    const std::uint32_t pad = dib_row_stride(image.width, 8) - static_cast<std::uint32_t>(image.width);
    // A positive height means bottom-up storage, so the last image row is written first.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) out.u8(image.indices[static_cast<std::size_t>(y) * image.width + x]);
        out.zeros(pad);
    }
    return out.take();
}

std::vector<std::uint8_t> encode_bmp24(const Rgb8Image& image)
{
    ByteWriter out;
    write_headers(out, image.width, image.height, 24, 0);
    // For width 10 at 24 bits, the stride is ((240+31)/32)*4 = 32 bytes, and 32-30 leaves 2
    // padding bytes per row.
    const std::uint32_t pad = dib_row_stride(image.width, 24) - static_cast<std::uint32_t>(image.width) * 3u;
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb8& c = image.at(x, y);
            // Each pixel is stored blue, green, red, the same order as the palette entries in
            // encode_bmp8.
            out.u8(c.b);
            out.u8(c.g);
            out.u8(c.r);
        }
        out.zeros(pad);
    }
    return out.take();
}

}  // namespace assetgen
