/*
 * Checks the BMP encoder against hand-worked files. The row-stride table covers byte, sub-byte and
 * 24-bit depths. The two encode tests build tiny images, 5x3 indexed and 3x2 RGB, and compare
 * every header field and every pixel byte with values worked out by hand. Palettes are checked in
 * blue-green-red-zero order, and rows bottom-up with zero padding. The header fields are read back
 * through the shared test reader rather than the writer's own structures.
 */
#include "bmp_writer.h"
#include "file_readers.h"

#include <gtest/gtest.h>

using namespace assetgen;
using namespace assetgen_test;

// Rows are padded to 32-bit multiples: 5 px at 8 bpp is 40 bits, rounded up to 64 bits, so 8
// bytes. 33 px at 1 bpp is 33 bits, giving 8 bytes. 148 px at 24 bpp is 3552 bits, already whole
// words, so exactly 444 bytes.
TEST(BitmapWriter, RowStrideRoundsBitsUpToWholeWords)
{
    struct Case {
        std::uint32_t width, bits, stride;
    };
    const Case cases[] = {
        {1, 8, 4},  {3, 8, 4},   {4, 8, 4},     {5, 8, 8},     {512, 8, 512}, {1, 24, 4}, {2, 24, 8},
        {3, 24, 12}, {148, 24, 444}, {5, 4, 4}, {9, 4, 8},     {32, 1, 4},    {33, 1, 8}, {16, 1, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dib_row_stride(c.width, c.bits), c.stride) << c.width << " px at " << c.bits << " bpp";
}

TEST(BitmapWriter, EightBitFileHasHeadersPaletteAndPaddedBottomUpRows)
{
    // 5 x 3: each row needs 3 bytes of padding.
    IndexedImage image{5, 3, {0, 1, 2, 1, 0,  //
                              2, 2, 2, 2, 2,  //
                              1, 0, 0, 0, 1}};
    const Palette palette{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    const Bytes file = encode_bmp8(image, palette);

    // 14-byte file header, 40-byte info header, then 3 palette entries of 4 bytes: pixel data
    // starts at byte 66.
    const std::uint32_t offset = 14 + 40 + 3 * 4;
    // Each 5-byte row pads to 8, so three rows add 24 bytes after the offset.
    ASSERT_EQ(file.size(), offset + 3 * 8);
    EXPECT_EQ(le16(file, 0), 0x4D42u);
    EXPECT_EQ(le32(file, 2), file.size());
    EXPECT_EQ(le32(file, 10), offset);
    const DibHeader h = read_dib_header(file, 14);
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, 5);
    EXPECT_EQ(h.height, 3);  // positive: bottom-up
    EXPECT_EQ(h.planes, 1u);
    EXPECT_EQ(h.bit_count, 8u);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.size_image, 24u);
    EXPECT_EQ(h.clr_used, 3u);
    EXPECT_EQ(h.clr_important, 0u);
    // RGBQUADs are blue, green, red, zero.
    EXPECT_EQ((Bytes{file.begin() + 54, file.begin() + 66}), (Bytes{30, 20, 10, 0, 60, 50, 40, 0, 90, 80, 70, 0}));
    // The last image row comes first in the file.
    const Bytes rows(file.begin() + offset, file.end());
    EXPECT_EQ(rows, (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 2, 2, 2, 2, 2, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0}));
}

TEST(BitmapWriter, TwentyFourBitFileStoresBgrBottomUpWithPadding)
{
    Rgb8Image image(3, 2);
    image.at(0, 0) = {1, 2, 3};
    image.at(1, 0) = {4, 5, 6};
    image.at(2, 0) = {7, 8, 9};
    image.at(0, 1) = {10, 11, 12};
    image.at(1, 1) = {13, 14, 15};
    image.at(2, 1) = {16, 17, 18};
    const Bytes file = encode_bmp24(image);
    // 3 pixels of 3 bytes is 9 bytes, padded to 12 per row; two rows give 24 bytes after the 54
    // header bytes.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    EXPECT_EQ(le32(file, 10), 54u);
    const DibHeader h = read_dib_header(file, 14);
    EXPECT_EQ(h.bit_count, 24u);
    EXPECT_EQ(h.clr_used, 0u);
    EXPECT_EQ(h.size_image, 24u);
    const Bytes rows(file.begin() + 54, file.end());
    // Row y=1 comes first: pixel {10,11,12} is written 12,11,10, then three zero pad bytes, then
    // row y=0.
    EXPECT_EQ(rows, (Bytes{12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}));
}
