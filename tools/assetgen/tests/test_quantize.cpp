/*
 * Tests the shared palette builder and error-diffusion mapping. The palette builder must return
 * exactly the requested number of distinct colours, with the fixed colour first, and give the same
 * result on repeated calls. It must also cover sources of disjoint hues closely. Diffusion must
 * match grey levels by mixing palette entries, keep a ramp smooth, and leave colours already in
 * the palette untouched.
 */
#include "quantize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

using namespace assetgen;

namespace {

// A colourful image with smooth gradients in every direction.
RgbImage rich_image(int w, int h)
{
    RgbImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = {x / double(w - 1), y / double(h - 1), 0.5 + 0.5 * ((x + y) % 64) / 63.0 - 0.25};
    return img;
}

RgbImage flat_image(int w, int h, Rgb c)
{
    RgbImage img(w, h);
    for (Rgb& p : img.pixels) p = c;
    return img;
}

std::set<std::tuple<int, int, int>> distinct(const Palette& p)
{
    std::set<std::tuple<int, int, int>> s;
    // Collapsing entries to (r, g, b) triples makes duplicates count once, so the set size is the
    // number of distinct colours.
    for (Rgb8 c : p) s.insert({c.r, c.g, c.b});
    return s;
}

}  // namespace

TEST(SharedPalette, HasExactlyTheRequestedNumberOfDistinctColoursWithTheFixedOneFirst)
{
    const RgbImage rich = rich_image(96, 64);
    const RgbImage two_tone = [] {
        RgbImage img(64, 64);
        // Alternating pixels use only two colours, forcing the builder to invent the other 234
        // entries.
        for (int i = 0; i < 64 * 64; ++i) img.pixels[i] = i % 2 ? Rgb{0.9, 0.1, 0.1} : Rgb{0.1, 0.1, 0.9};
        return img;
    }();
    struct Case {
        const char* name;
        std::vector<PaletteSource> sources;
        int size;
    };
    const Case cases[] = {
        {"rich, 236", {{&rich, 1}}, 236},
        {"rich, 16", {{&rich, 1}}, 16},
        // Far fewer image colours than entries: the rest must still be filled, distinct.
        {"two colours, 236", {{&two_tone, 1}}, 236},
        {"two sources, 236", {{&rich, 1}, {&two_tone, 4}}, 236},
    };
    for (const Case& c : cases) {
        const Palette p = build_shared_palette(c.sources, c.size, Rgb8{0, 0, 0});
        ASSERT_EQ(static_cast<int>(p.size()), c.size) << c.name;
        EXPECT_EQ(static_cast<int>(distinct(p).size()), c.size) << c.name;
        EXPECT_EQ(p[0], (Rgb8{0, 0, 0})) << c.name;
        // A second call on the same input must produce the same palette.
        EXPECT_EQ(build_shared_palette(c.sources, c.size, Rgb8{0, 0, 0}), p) << c.name << ": not repeatable";
    }
}

TEST(SharedPalette, ServesEveryWeightedSourceClosely)
{
    // Two images with disjoint hues: a palette built from both must cover both.
    RgbImage reds(64, 16), blues(64, 16);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 16; ++y) {
            reds.at(x, y) = {0.3 + 0.7 * x / 63.0, 0.05, 0.1};
            blues.at(x, y) = {0.05, 0.2, 0.3 + 0.7 * x / 63.0};
        }
    const Palette p = build_shared_palette({{&reds, 1}, {&blues, 1}}, 32, Rgb8{0, 0, 0});
    for (const RgbImage* img : {&reds, &blues}) {
        for (const Rgb& c : img->pixels) {
            const int r = int(c.r * 255 + 0.5), g = int(c.g * 255 + 0.5), b = int(c.b * 255 + 0.5);
            const Rgb8 q = p[nearest_palette_index(p, r, g, b)];
            // Channels are rounded to 0 to 255, and the nearest entry may differ by at most 24
            // summed over the three channels.
            ASSERT_LE(std::abs(q.r - r) + std::abs(q.g - g) + std::abs(q.b - b), 24) << r << "," << g << "," << b;
        }
    }
}

TEST(ErrorDiffusion, FlatGreyBetweenTwoEntriesMixesThemInProportion)
{
    // Without diffusion every pixel would snap to one entry; with it, the
    // share of white pixels matches the grey level.
    const Palette bw{{0, 0, 0}, {255, 255, 255}};
    for (double level : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        const IndexedImage out = diffuse_to_palette(flat_image(64, 64, {level, level, level}), bw);
        const double white = std::count(out.indices.begin(), out.indices.end(), 1) / double(out.indices.size());
        // On 4096 pixels a tolerance of 0.01 allows about 41 pixels away from the exact share,
        // e.g. 1024 white at grey 0.25.
        EXPECT_NEAR(white, level, 0.01) << "grey " << level;
    }
}

TEST(ErrorDiffusion, GentleRampStaysARampInsteadOfBreakingIntoBands)
{
    // A ramp across 256 pixels onto 5 greys: local averages must follow the
    // ramp (no flat bands), and the ramp between two entries uses both.
    const Palette greys{{0, 0, 0}, {64, 64, 64}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}};
    RgbImage ramp(256, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x) ramp.at(x, y) = {x / 255.0, x / 255.0, x / 255.0};
    const IndexedImage out = diffuse_to_palette(ramp, greys);
    for (int bx = 0; bx < 256; bx += 16) {
        double sum = 0.0, want = 0.0;
        std::set<int> used;
        for (int y = 0; y < 32; ++y)
            for (int x = bx; x < bx + 16; ++x) {
                const int idx = out.indices[y * 256 + x];
                sum += greys[idx].r;
                // The ramp value at column x is exactly x on the 0 to 255 scale, so summing x
                // gives the block's expected mean, e.g. 7.5 for the block at 0.
                want += x;
                used.insert(idx);
            }
        EXPECT_NEAR(sum / (16 * 32), want / (16 * 32), 3.0) << "block at " << bx;
        // Each 16-column block lies between two greys, so a single index would mean the ramp
        // collapsed to a band.
        EXPECT_GE(used.size(), 2u) << "block at " << bx << " is one flat band";
    }
}

TEST(ErrorDiffusion, ColoursAlreadyInThePaletteMapToThemselves)
{
    const Palette p{{0, 0, 0}, {255, 0, 0}, {0, 128, 255}, {250, 250, 250}};
    RgbImage img(4, 3);
    for (int i = 0; i < 12; ++i) {
        // Indices cycle 0, 3, 2, 1; exact palette colours leave zero error, so nothing is diffused
        // to neighbours.
        const Rgb8 c = p[(i * 3) % 4];
        img.pixels[i] = {c.r / 255.0, c.g / 255.0, c.b / 255.0};
    }
    const IndexedImage out = diffuse_to_palette(img, p);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(out.indices[i], (i * 3) % 4) << "pixel " << i;
}
