// Holds the committed assets/ to the generator: a fresh run (made by the
// assetgen.generate ctest fixture into a scratch folder) must reproduce every
// file byte for byte, and every file must have the format the program and the
// resource compiler expect.
#include "file_readers.h"
#include "image.h"
#include "layout.h"
#include "preview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace assetgen_test;
namespace fs = std::filesystem;

namespace {

// Both folders come from compile definitions set by the build: one holds the checked-in assets,
// the other the fixture's fresh output.
const fs::path kCommitted = ASSETGEN_COMMITTED_DIR;
const fs::path kFresh = ASSETGEN_SCRATCH_DIR;

// The byte-for-byte test checks every name here, and fails if any is absent from the committed
// folder.
const char* const kGeneratedFiles[] = {
    "background.bmp",        "picture0.bmp",          "picture1.bmp",          "picture2.bmp",
    "picture3.bmp",          "picture4.bmp",          "preview.bmp",           "program.ico",
    "program_30001.ico.bin", "program.group.bin",     "settings.ico",          "settings_30002.ico.bin",
    "settings_30003.ico.bin", "settings.group.bin",
};

// Throws with a hint when the fixture has not run; gtest reports the exception as a failure of the
// calling test instead of comparing against nothing.
Bytes fresh(const std::string& name)
{
    const fs::path p = kFresh / name;
    if (!fs::exists(p))
        throw std::runtime_error(p.string() + " missing: run through ctest, whose assetgen.generate fixture makes it");
    return read_file(p);
}

// Reads the whole file as text; a file that cannot be opened yields an empty string, so later
// lookups fail as missing names.
std::string text_of(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// #define NAME number, from the program's resource header.
std::map<std::string, unsigned> resource_numbers()
{
    std::map<std::string, unsigned> ids;
    const std::string text = text_of(kCommitted / "resource_ids.h");
    // Matches only decimal values; a name defined twice keeps the later number because the map
    // entry is overwritten.
    const std::regex define(R"(#define\s+(\w+)\s+(\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), define); it != std::sregex_iterator(); ++it)
        ids[(*it)[1]] = static_cast<unsigned>(std::stoul((*it)[2]));
    return ids;
}

}  // namespace

TEST(GeneratedAssets, FreshRunMatchesCommittedFilesByteForByte)
{
    for (const char* name : kGeneratedFiles) {
        ASSERT_TRUE(fs::exists(kCommitted / name)) << name << " is not committed";
        const Bytes want = read_file(kCommitted / name);
        const Bytes got = fresh(name);
        // Sizes are compared first because the three-iterator std::mismatch assumes the second
        // range is at least as long as the first.
        ASSERT_EQ(got.size(), want.size()) << name;
        const auto diff = std::mismatch(got.begin(), got.end(), want.begin());
        // Reports only the offset of the first differing byte, enough to locate which header or
        // row changed.
        EXPECT_TRUE(diff.first == got.end()) << name << " differs first at byte " << (diff.first - got.begin())
                                             << ": regenerate (target regenerate-assets) and commit";
    }
}

TEST(GeneratedAssets, SixEightBitBitmapsShareOneExactly236ColourPalette)
{
    struct Expect {
        const char* name;
        int width, height;
    };
    const Expect files[] = {
        {"background.bmp", 1024, 768}, {"picture0.bmp", 512, 384}, {"picture1.bmp", 512, 384},
        {"picture2.bmp", 512, 384},    {"picture3.bmp", 512, 384}, {"picture4.bmp", 512, 384},
    };
    std::vector<std::array<std::uint8_t, 4>> shared;
    for (const Expect& e : files) {
        const Bytes file = fresh(e.name);
        const Bitmap bmp = parse_bitmap(file);
        EXPECT_EQ(bmp.file_type, 0x4D42u) << e.name;
        EXPECT_EQ(bmp.file_size, file.size()) << e.name;
        // 14 + 40 + 236 × 4 = 998 bytes before the pixels.
        EXPECT_EQ(bmp.off_bits, 14u + 40u + 236u * 4u) << e.name;
        EXPECT_EQ(bmp.info.width, e.width) << e.name;
        EXPECT_EQ(bmp.info.height, e.height) << e.name;
        EXPECT_EQ(bmp.info.planes, 1u) << e.name;
        EXPECT_EQ(bmp.info.bit_count, 8u) << e.name;
        EXPECT_EQ(bmp.info.compression, 0u) << e.name;
        // Both widths, 1024 and 512, are multiples of 4, so 8-bit rows carry no padding and the
        // image size is width times height, e.g. 512 × 384 = 196608.
        EXPECT_EQ(bmp.info.size_image, static_cast<std::uint32_t>(e.width * e.height)) << e.name;
        EXPECT_EQ(bmp.info.clr_used, 236u) << e.name;
        EXPECT_EQ(bmp.info.clr_important, 0u) << e.name;
        EXPECT_EQ(file.size(), bmp.off_bits + static_cast<std::size_t>(e.width) * e.height) << e.name;
        ASSERT_EQ(bmp.palette.size(), 236u) << e.name;
        // A set of the 4-byte entries shrinks if any two entries repeat, which the count below
        // then catches.
        std::set<std::array<std::uint8_t, 4>> distinct(bmp.palette.begin(), bmp.palette.end());
        EXPECT_EQ(distinct.size(), 236u) << e.name << ": duplicate palette entries";
        for (const auto& q : bmp.palette) EXPECT_EQ(q[3], 0) << e.name;
        // The first file, the background, fixes the reference palette that every later file must
        // equal entry for entry.
        if (shared.empty()) shared = bmp.palette;
        EXPECT_EQ(bmp.palette, shared) << e.name << " does not share the background's palette";
        std::set<std::uint32_t> used;
        for (std::uint32_t idx : bmp.pixels) {
            ASSERT_LT(idx, 236u) << e.name;
            used.insert(idx);
        }
        // A real picture, not a blank or a few flat fills.
        EXPECT_GT(used.size(), 40u) << e.name;
    }
}

TEST(GeneratedAssets, PicturesAreFiveDifferentScenes)
{
    std::vector<Bytes> pictures;
    for (int i = 0; i < 5; ++i) pictures.push_back(fresh("picture" + std::to_string(i) + ".bmp"));
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            std::size_t same = 0;
            // Skips the 998 shared header and palette bytes and counts pixel bytes equal at the
            // same offset in both files.
            for (std::size_t k = 998; k < pictures[a].size(); ++k) same += pictures[a][k] == pictures[b][k];
            // For 512 × 384 pictures the limit is 196608 / 4 = 49152 matching bytes per pair,
            // checked over all 10 pairs.
            EXPECT_LT(same, (pictures[a].size() - 998) / 4) << "picture" << a << " and picture" << b << " look alike";
        }
}

TEST(GeneratedAssets, BackgroundFadesToBlackAtTheRightAndBottomEdges)
{
    // A larger screen continues in black there: the join must not show.
    const Bitmap bmp = parse_bitmap(fresh("background.bmp"));
    auto brightness = [&](int x, int y) {
        const auto& q = bmp.palette[bmp.at(x, y)];
        // Sums the palette entry's three colour bytes, so a value of at most 6 allows only
        // near-black.
        return q[0] + q[1] + q[2];
    };
    for (int y = 0; y < 768; ++y) EXPECT_LE(brightness(1023, y), 6) << "right edge, y " << y;
    for (int x = 0; x < 1024; ++x) EXPECT_LE(brightness(x, 767), 6) << "bottom edge, x " << x;
    // ...while the wall around the frame is still visibly lit.
    long lit = 0;
    // Averages 100 pixels on the middle row, x 100 to 199; the mean channel sum must exceed 30.
    for (int x = 100; x < 200; ++x) lit += brightness(x, 384);
    EXPECT_GT(lit / 100, 30);
}

TEST(GeneratedAssets, PreviewIsTheSaverScreenShrunkTo148By120)
{
    const Bytes file = fresh("preview.bmp");
    const Bitmap preview = parse_bitmap(file);
    EXPECT_EQ(preview.info.width, 148);
    EXPECT_EQ(preview.info.height, 120);
    EXPECT_EQ(preview.info.bit_count, 24u);
    EXPECT_EQ(preview.info.compression, 0u);
    EXPECT_EQ(preview.info.clr_used, 0u);
    EXPECT_EQ(preview.off_bits, 54u);
    // 148 × 3 = 444 bytes per row is already a multiple of 4, so no padding: 54 + 53280 = 53334
    // bytes.
    EXPECT_EQ(file.size(), 54u + 444u * 120u);

    // Rebuild it from the written 8-bit files: it must show what the saver
    // shows, the quantised background with picture 0 in its box.
    auto expand = [](const Bitmap& b) {
        // Turns each palette entry's blue, green, red bytes back into an Rgb8, so the rebuild
        // starts from the quantised pixels actually shipped.
        assetgen::Rgb8Image img(b.info.width, b.info.height);
        for (int y = 0; y < b.info.height; ++y)
            for (int x = 0; x < b.info.width; ++x) {
                const auto& q = b.palette[b.at(x, y)];
                img.at(x, y) = {q[2], q[1], q[0]};
            }
        return img;
    };
    const auto screen = assetgen::compose_saver_screen(expand(parse_bitmap(fresh("background.bmp"))),
                                                       expand(parse_bitmap(fresh("picture0.bmp"))));
    const auto want = assetgen::downscale_by_area(screen, 148, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 148; ++x) {
            const assetgen::Rgb8 w = want.at(x, y);
            // The reader packs a 24-bit pixel as red in bits 16 to 23, green in bits 8 to 15 and
            // blue in the low byte.
            ASSERT_EQ(preview.at(x, y), static_cast<std::uint32_t>((w.r << 16) | (w.g << 8) | w.b)) << x << "," << y;
        }
}

namespace {

// Describes one icon: its .ico file, its group directory, and one raw image file and one
// resource-id name per image, all in directory-entry order.
struct IconFileCase {
    const char* ico;
    const char* group;
    std::vector<std::pair<int, const char*>> images;  // size, raw RT_ICON file
    std::vector<const char*> id_names;
};

const IconFileCase kIcons[] = {
    {"program.ico", "program.group.bin", {{32, "program_30001.ico.bin"}}, {"IDI_PROGRAM_IMAGE"}},
    {"settings.ico",
     "settings.group.bin",
     {{32, "settings_30002.ico.bin"}, {16, "settings_30003.ico.bin"}},
     {"IDI_SETTINGS_IMAGE32", "IDI_SETTINGS_IMAGE16"}},
};

}  // namespace

TEST(GeneratedAssets, IconFilesAndRawResourcesDescribeTheSame16ColourImages)
{
    const auto ids = resource_numbers();
    for (const IconFileCase& c : kIcons) {
        const Bytes ico = fresh(c.ico);
        // Directory entries are 16 bytes in an .ico file and 14 in a group directory, so the same
        // reader takes the entry size.
        const IconDirectory dir = parse_icon_directory(ico, 16);
        const IconDirectory group = parse_icon_directory(fresh(c.group), 14);
        EXPECT_EQ(dir.type, 1) << c.ico;
        EXPECT_EQ(group.type, 1) << c.group;
        ASSERT_EQ(dir.entries.size(), c.images.size()) << c.ico;
        ASSERT_EQ(group.entries.size(), c.images.size()) << c.group;
        // A 6-byte header plus 14 bytes per image, so one image gives 20 bytes and two give 34.
        EXPECT_EQ(fresh(c.group).size(), 6u + 14u * c.images.size()) << c.group;
        for (std::size_t i = 0; i < c.images.size(); ++i) {
            const auto [size, raw_name] = c.images[i];
            const IconEntry& e = dir.entries[i];
            const IconEntry& g = group.entries[i];
            const Bytes raw = fresh(raw_name);
            // The RT_ICON data is exactly the image inside the .ico file.
            ASSERT_LE(e.offset_or_id + e.bytes, ico.size()) << c.ico;
            // In the .ico directory the field is a file offset; in the group directory the same
            // field holds the resource number checked below.
            EXPECT_EQ(Bytes(ico.begin() + e.offset_or_id, ico.begin() + e.offset_or_id + e.bytes), raw) << raw_name;
            for (const IconEntry* d : {&e, &g}) {
                EXPECT_EQ(d->width, size) << raw_name;
                EXPECT_EQ(d->height, size) << raw_name;
                EXPECT_EQ(d->colour_count, 16) << raw_name;
                EXPECT_EQ(d->bit_count, 4) << raw_name;
                EXPECT_EQ(d->planes, 1) << raw_name;
                EXPECT_EQ(d->bytes, raw.size()) << raw_name;
            }
            ASSERT_TRUE(ids.count(c.id_names[i])) << c.id_names[i];
            EXPECT_EQ(g.offset_or_id, ids.at(c.id_names[i])) << c.group << " entry " << i;
            const IconDib dib = parse_icon_dib(raw);  // checks XOR + AND sizes add up
            EXPECT_EQ(dib.width, size);
            EXPECT_EQ(dib.height, size);
            EXPECT_EQ(dib.info.height, 2 * size) << "XOR and AND images";
            EXPECT_EQ(dib.info.compression, 0u);
            const std::set<int> mask(dib.transparent.begin(), dib.transparent.end());
            // The mask must contain both values, so each icon has some see-through pixels and some
            // solid ones.
            EXPECT_EQ(mask, (std::set<int>{0, 1})) << raw_name << ": mask has no see-through or no solid part";
            std::set<int> colours;
            for (std::size_t k = 0; k < dib.colour.size(); ++k)
                if (!dib.transparent[k]) colours.insert(dib.colour[k]);
            // Counts only colours under solid mask pixels, since see-through pixels are forced to
            // black.
            EXPECT_GE(colours.size(), 4u) << raw_name;
        }
    }
}

TEST(GeneratedAssets, WrenchRunsCornerToCornerWithAnOpenJawAtTheTopRight)
{
    const Bytes settings = fresh("settings.ico");
    const IconDirectory dir = parse_icon_directory(settings, 16);
    for (const IconEntry& e : dir.entries) {
        const IconDib w =
            parse_icon_dib(Bytes(settings.begin() + e.offset_or_id, settings.begin() + e.offset_or_id + e.bytes));
        const int n = w.width;
        auto clear = [&](int x, int y) { return w.transparent[static_cast<std::size_t>(y) * n + x] == 1; };
        SCOPED_TRACE(std::to_string(n) + " px");
        EXPECT_TRUE(clear(0, 0));
        EXPECT_TRUE(clear(n - 1, n - 1));
        EXPECT_TRUE(clear(1, 1));
        EXPECT_TRUE(clear(n - 2, n - 2));
        // Solid along the lower-left to upper-right diagonal over the handle...
        for (int x = n / 8 + 1; x <= n * 5 / 8; ++x) EXPECT_FALSE(clear(x, n - 1 - x)) << "diagonal at x " << x;
        // ...and the jaw's opening on that diagonal near the top right.
        EXPECT_TRUE(clear(n - 3, 2)) << "jaw not open";
        // Grey: the visible pixels are black, greys and white only.
        for (std::size_t k = 0; k < w.colour.size(); ++k)
            if (!w.transparent[k]) EXPECT_TRUE(std::set<int>({0, 7, 8, 15}).count(w.colour[k])) << "pixel " << k;
    }
}

TEST(GeneratedAssets, ResourceScriptDeclaresEveryFileUnderItsNumberAndType)
{
    const std::string rc = text_of(kCommitted / "assets.rc");
    EXPECT_NE(rc.find("#include \"resource_ids.h\""), std::string::npos);
    std::map<std::string, std::pair<std::string, std::string>> declared;  // name -> (type, file)
    // Captures name, type and quoted file from the start of a line; other lines are ignored, and a
    // repeated name keeps its last declaration.
    const std::regex line(R"(^\s*(\w+)\s+(\w+)\s+\"([^\"]+)\")");
    std::istringstream in(rc);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_search(l, m, line)) declared[m[1]] = {m[2], m[3]};
    }
    const std::map<std::string, std::pair<std::string, std::string>> want = {
        {"IDB_SAVER_BACKGROUND", {"BITMAP", "background.bmp"}}, {"IDB_SAVER_PICTURE0", {"BITMAP", "picture0.bmp"}},
        {"IDB_SAVER_PICTURE1", {"BITMAP", "picture1.bmp"}},     {"IDB_SAVER_PICTURE2", {"BITMAP", "picture2.bmp"}},
        {"IDB_SAVER_PICTURE3", {"BITMAP", "picture3.bmp"}},     {"IDB_SAVER_PICTURE4", {"BITMAP", "picture4.bmp"}},
        {"IDB_PREVIEW_PICTURE", {"BITMAP", "preview.bmp"}},     {"IDI_PROGRAM_IMAGE", {"3", "program_30001.ico.bin"}},
        {"IDI_PROGRAM", {"14", "program.group.bin"}},           {"IDI_SETTINGS_IMAGE32", {"3", "settings_30002.ico.bin"}},
        {"IDI_SETTINGS_IMAGE16", {"3", "settings_30003.ico.bin"}}, {"IDI_SETTINGS", {"14", "settings.group.bin"}},
    };
    // Map equality also fails on any extra declared resource, not only on a missing or changed
    // one.
    EXPECT_EQ(declared, want);
    const auto ids = resource_numbers();
    for (const auto& [name, decl] : want) EXPECT_TRUE(ids.count(name)) << name << " is not in resource_ids.h";
}
