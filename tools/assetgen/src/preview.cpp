/*
 * Builds the saver's screen from the quantised background and first picture, then shrinks it to
 * preview size. compose_saver_screen copies the background, fills the box with black and places
 * the picture one pixel inside the box, leaving a border. downscale_by_area averages each output
 * pixel over the exact source area it covers, using integer weights from taps.
 */
#include "preview.h"

#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace assetgen {

Rgb8Image compose_saver_screen(const Rgb8Image& background, const Rgb8Image& picture)
{
    Rgb8Image screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < std::min(kScreenHeight, background.height); ++y)
        for (int x = 0; x < std::min(kScreenWidth, background.width); ++x) screen.at(x, y) = background.at(x, y);
    for (int y = kBoxTop; y < kBoxTop + kBoxHeight; ++y)
        for (int x = kBoxLeft; x < kBoxLeft + kBoxWidth; ++x) screen.at(x, y) = Rgb8{0, 0, 0};
    // The picture is written without bounds checks, so it must fit inside the box.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) screen.at(kBoxLeft + 1 + x, kBoxTop + 1 + y) = picture.at(x, y);
    return screen;
}

namespace {

struct Tap {
    int source;
    std::uint64_t weight;
};

// Output pixel i covers [i*src, (i+1)*src) and source pixel j covers
// [j*dst, (j+1)*dst), both in units of 1/(src*dst) of the span: integer overlaps.
std::vector<std::vector<Tap>> taps(int src, int dst)
{
    std::vector<std::vector<Tap>> out(dst);
    for (int i = 0; i < dst; ++i) {
        const std::int64_t lo = std::int64_t(i) * src, hi = std::int64_t(i + 1) * src;
        // The loop starts at the first source pixel that can overlap and stops once a source pixel
        // begins past the output span.
        for (int j = static_cast<int>(lo / dst); j < src && std::int64_t(j) * dst < hi; ++j) {
            const std::int64_t a = std::max(lo, std::int64_t(j) * dst);
            const std::int64_t b = std::min(hi, std::int64_t(j + 1) * dst);
            // The weights for one output pixel sum to src. Shrinking 1024 to 148 gives output 0
            // six weights of 148 and one of 136, which total 1024.
            if (b > a) out[i].push_back({j, static_cast<std::uint64_t>(b - a)});
        }
    }
    return out;
}

}  // namespace

Rgb8Image downscale_by_area(const Rgb8Image& source, int width, int height)
{
    // Only shrinking is supported; a target larger than the source, or empty, throws.
    if (width < 1 || height < 1 || width > source.width || height > source.height)
        throw std::invalid_argument("downscale target must be smaller than the source");
    const auto tx = taps(source.width, width);
    const auto ty = taps(source.height, height);
    // Every output's weight products sum to width times height of the source, so dividing by it
    // gives a weighted mean.
    const double total = double(source.width) * double(source.height);
    Rgb8Image out(width, height);
    for (int oy = 0; oy < height; ++oy) {
        for (int ox = 0; ox < width; ++ox) {
            std::uint64_t sum[3] = {0, 0, 0};
            for (const Tap& vy : ty[oy]) {
                for (const Tap& vx : tx[ox]) {
                    const Rgb8& p = source.at(vx.source, vy.source);
                    const std::uint64_t w = vx.weight * vy.weight;
                    // Averages squared values, then takes the square root. This blends in an
                    // approximately linear-light space, so fine bright detail is not dulled as a
                    // plain average would dull it.
                    sum[0] += w * p.r * p.r;
                    sum[1] += w * p.g * p.g;
                    sum[2] += w * p.b * p.b;
                }
            }
            auto back = [total](std::uint64_t s) {
                // Rounds half up and caps the result at 255.
                double v = std::floor(std::sqrt(double(s) / total) + 0.5);
                return static_cast<std::uint8_t>(std::min(255.0, v));
            };
            out.at(ox, oy) = {back(sum[0]), back(sum[1]), back(sum[2])};
        }
    }
    return out;
}

}  // namespace assetgen
