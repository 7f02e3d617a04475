/*
 * Encodes 4-bit icon images with 1-bit masks, as single images, as an .ico file and as a group
 * directory. Each result is parsed back with the separate readers in file_readers. A synthetic
 * pattern icon supplies all 16 colour indices and a scattered mask, so per-pixel checks cover both
 * opaque and see-through pixels. Bad colour indices, short masks and mismatched id lists must
 * throw invalid_argument.
 */
#include "file_readers.h"
#include "ico_writer.h"

#include <gtest/gtest.h>

using namespace assetgen;
using namespace assetgen_test;

namespace {

// Colour index (3x + 5y) mod 16 reaches all 16 values; pixels where (x + 2y) is a multiple of 7
// are see-through. For example, (0,0) is see-through and (1,0) is opaque colour 3.
IconImage pattern_icon(int w, int h)
{
    IconImage icon{w, h, {}, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            icon.colour.push_back(static_cast<std::uint8_t>((x * 3 + y * 5) % 16));
            icon.transparent.push_back((x + 2 * y) % 7 == 0 ? 1 : 0);
        }
    return icon;
}

}  // namespace

TEST(IconWriter, ImageRoundTripsThroughIndependentReaderAtSeveralSizes)
{
    // 5 wide forces padding in both the 4-bit and the 1-bit rows.
    const int sizes[][2] = {{32, 32}, {16, 16}, {5, 3}};
    for (const auto& s : sizes) {
        const IconImage icon = pattern_icon(s[0], s[1]);
        const Bytes data = encode_icon_image(icon);
        const IconDib dib = parse_icon_dib(data);  // throws unless XOR + AND sizes add up exactly
        EXPECT_EQ(dib.info.width, s[0]);
        EXPECT_EQ(dib.info.height, 2 * s[1]) << "height counts XOR and AND images";
        EXPECT_EQ(dib.info.planes, 1u);
        EXPECT_EQ(dib.info.compression, 0u);
        // The image size excludes the 40-byte header and the 16 four-byte palette entries.
        EXPECT_EQ(dib.info.size_image, data.size() - 40 - 64);
        for (int i = 0; i < 16; ++i) {
            const Rgb8 c = vga_palette()[i];
            EXPECT_EQ(dib.palette[i], (std::array<std::uint8_t, 4>{c.b, c.g, c.r, 0}));
        }
        for (std::size_t i = 0; i < icon.colour.size(); ++i) {
            ASSERT_EQ(dib.transparent[i], icon.transparent[i]) << "pixel " << i;
            // Transparent pixels are black in the XOR image so they leave the screen unchanged.
            ASSERT_EQ(dib.colour[i], icon.transparent[i] ? 0 : icon.colour[i]) << "pixel " << i;
        }
    }
}

TEST(IconWriter, IcoFileDirectoryPointsAtEachImage)
{
    const std::vector<IconImage> images{pattern_icon(32, 32), pattern_icon(16, 16)};
    const Bytes file = encode_ico_file(images);
    const IconDirectory dir = parse_icon_directory(file, 16);
    EXPECT_EQ(dir.reserved, 0);
    EXPECT_EQ(dir.type, 1);
    ASSERT_EQ(dir.entries.size(), 2u);
    // Images follow the 6-byte header and two 16-byte entries, so the first starts at byte 38 and
    // each next one directly after its predecessor.
    std::size_t expected_offset = 6 + 2 * 16;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconEntry& e = dir.entries[i];
        const Bytes image = encode_icon_image(images[i]);
        EXPECT_EQ(e.width, images[i].width);
        EXPECT_EQ(e.height, images[i].height);
        EXPECT_EQ(e.colour_count, 16);
        EXPECT_EQ(e.bit_count, 4);
        EXPECT_EQ(e.planes, 1);
        EXPECT_EQ(e.bytes, image.size());
        EXPECT_EQ(e.offset_or_id, expected_offset);
        ASSERT_LE(e.offset_or_id + e.bytes, file.size());
        EXPECT_EQ(Bytes(file.begin() + e.offset_or_id, file.begin() + e.offset_or_id + e.bytes), image);
        expected_offset += image.size();
    }
    // The running offset must land exactly on the file end: no gaps between images and no trailing
    // bytes.
    EXPECT_EQ(expected_offset, file.size());
}

TEST(IconWriter, GroupDirectoryNamesEachImageByResourceNumber)
{
    const std::vector<IconImage> images{pattern_icon(32, 32), pattern_icon(16, 16)};
    // The ids are applied to the images in order, so the 32 px image gets 30002 and the 16 px
    // image 30003.
    const Bytes group = encode_icon_group(images, {30002, 30003});
    ASSERT_EQ(group.size(), 6u + 2 * 14) << "GRPICONDIRENTRY is packed: 14 bytes";
    const IconDirectory dir = parse_icon_directory(group, 14);
    EXPECT_EQ(dir.type, 1);
    ASSERT_EQ(dir.entries.size(), 2u);
    EXPECT_EQ(dir.entries[0].offset_or_id, 30002u);
    EXPECT_EQ(dir.entries[1].offset_or_id, 30003u);
    EXPECT_EQ(dir.entries[1].width, 16);
    EXPECT_EQ(dir.entries[1].bytes, encode_icon_image(images[1]).size());
}

TEST(IconWriter, RejectsMalformedImages)
{
    IconImage bad_colour = pattern_icon(16, 16);
    // 16 is one past the largest 4-bit index.
    bad_colour.colour[3] = 16;
    EXPECT_THROW(encode_icon_image(bad_colour), std::invalid_argument);
    IconImage short_mask = pattern_icon(16, 16);
    short_mask.transparent.pop_back();
    EXPECT_THROW(encode_icon_image(short_mask), std::invalid_argument);
    // Two ids for one image must be rejected rather than partly used.
    EXPECT_THROW(encode_icon_group({pattern_icon(16, 16)}, {1, 2}), std::invalid_argument);
}
