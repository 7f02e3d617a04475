/*
 * Tests area-weighted downscaling and composition of the saver screen. A three-to-two case checks
 * that a source pixel straddling an output boundary is split by area and blended on squared
 * values. A flat full screen checks that scaling to preview size adds no rounding drift. Probes
 * around the picture's box check that the picture lands unshifted inside a one-pixel black frame
 * drawn over the background.
 */
#include "layout.h"
#include "preview.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assetgen;

TEST(AreaDownscale, WeightsEachSourcePixelByTheAreaItCovers)
{
    // 3 pixels into 2: the middle one is split in half between the outputs.
    // Squares are averaged (a stand-in for linear light), then rooted.
    struct Case {
        std::uint8_t a, b, c;
    };
    const Case cases[] = {{0, 200, 0}, {255, 0, 0}, {10, 20, 250}, {90, 90, 90}};
    for (const Case& k : cases) {
        Rgb8Image src(3, 1);
        src.at(0, 0) = {k.a, k.a, k.a};
        src.at(1, 0) = {k.b, k.b, k.b};
        src.at(2, 0) = {k.c, k.c, k.c};
        const Rgb8Image out = downscale_by_area(src, 2, 1);
        auto expect = [](double p, double q) {
            // Output 0 covers all of pixel a and half of b, weights 1 to 0.5, i.e. 2 to 1. For {0,
            // 200, 0}: √(40000 / 3) ≈ 115.47, rounding to 115.
            return static_cast<int>(std::floor(std::sqrt((p * p * 2.0 + q * q) / 3.0) + 0.5));
        };
        EXPECT_EQ(out.at(0, 0).g, expect(k.a, k.b)) << int(k.a) << "," << int(k.b) << "," << int(k.c);
        EXPECT_EQ(out.at(1, 0).g, expect(k.c, k.b)) << int(k.a) << "," << int(k.b) << "," << int(k.c);
    }
}

TEST(AreaDownscale, FlatScreenStaysExactlyFlatAtPreviewSize)
{
    Rgb8Image flat(kScreenWidth, kScreenHeight);
    for (Rgb8& p : flat.pixels) p = {37, 120, 250};
    const Rgb8Image out = downscale_by_area(flat, kPreviewWidth, kPreviewHeight);
    ASSERT_EQ(out.width, kPreviewWidth);
    ASSERT_EQ(out.height, kPreviewHeight);
    for (const Rgb8& p : out.pixels) ASSERT_EQ(p, (Rgb8{37, 120, 250}));
}

TEST(SaverScreen, PictureSitsInsideAOnePixelBlackBorderOverTheBackground)
{
    Rgb8Image background(kScreenWidth, kScreenHeight), picture(kPictureWidth, kPictureHeight);
    for (Rgb8& p : background.pixels) p = {50, 60, 70};
    for (Rgb8& p : picture.pixels) p = {200, 10, 10};
    picture.at(0, 0) = {1, 2, 3};
    picture.at(kPictureWidth - 1, kPictureHeight - 1) = {4, 5, 6};
    const Rgb8Image screen = compose_saver_screen(background, picture);
    struct Probe {
        int x, y;
        Rgb8 want;
    };
    // Together the probes place the picture at x 256 to 767 and y 192 to 575, with the frame at
    // columns 255 and 768 and rows 191 and 576.
    const Probe probes[] = {
        {254, 191, {50, 60, 70}}, {255, 191, {0, 0, 0}},   {768, 576, {0, 0, 0}},    {769, 576, {50, 60, 70}},
        {255, 400, {0, 0, 0}},    {768, 300, {0, 0, 0}},   {500, 191, {0, 0, 0}},    {500, 576, {0, 0, 0}},
        {500, 577, {50, 60, 70}}, {256, 192, {1, 2, 3}},   {767, 575, {4, 5, 6}},    {400, 300, {200, 10, 10}},
        {0, 0, {50, 60, 70}},     {1023, 767, {50, 60, 70}},
    };
    for (const Probe& p : probes) EXPECT_EQ(screen.at(p.x, p.y), p.want) << p.x << "," << p.y;
}
