// Small painting toolkit shared by the scenes: gradients, alpha blending and
// anti-aliased silhouettes. Coordinates are pixels, y down; pixel (x, y)
// covers [x, x+1) x [y, y+1).
#pragma once

#include "detmath.h"
#include "image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

struct GradientStop {
    double at;
    Rgb colour;
};

// Piecewise gradient with eased joins, so no stop shows as a crease.
Rgb sample_gradient(const std::vector<GradientStop>& stops, double t);

// Darkens towards the edges around (centre_x, centre_y), given as fractions
// of the image: by up to `depth`, growing between squared distances `from`
// and `to` (in fractions of the image).
void vignette(RgbImage& image, double centre_x, double centre_y, double depth, double from, double to);

// A sky graded from the top of the image down to the horizon at `horizon_y`,
// pushed a little further down the gradient (brighter, warmer) the nearer a
// column lies to the sun: `warmth` at the sun's x, fading over `spread` pixels.
void draw_sun_warmed_sky(RgbImage& image, const std::vector<GradientStop>& sky, double horizon_y,
                         double sun_x, double warmth, double spread);

inline void blend(RgbImage& image, int x, int y, Rgb colour, double alpha)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || alpha <= 0.0) return;
    Rgb& p = image.at(x, y);
    p = mix(p, colour, alpha > 1.0 ? 1.0 : alpha);
}

inline void add_light(RgbImage& image, int x, int y, Rgb light)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    image.at(x, y) = image.at(x, y) + light;
}

// Reads the image with bilinear filtering, clamped at the edges.
Rgb sample_bilinear(const RgbImage& image, double x, double y);

// Clamps every channel to 0..1 with a soft shoulder above `knee`, so bright
// glows roll off instead of clipping flat.
void tone_map(RgbImage& image, double knee = 0.85);

// Fills everything below a line y = top(x), anti-aliased by sampling the
// line at four sub-columns per pixel. shade(x, y, depth) gives the colour,
// depth being how far (pixels) the point lies below the line.
template <class Top, class Shade>
void paint_below_line(RgbImage& image, Top top, Shade shade)
{
    constexpr int kSub = 4;
    for (int x = 0; x < image.width; ++x) {
        double t[kSub];
        double lo = 1e300, mean = 0.0;
        for (int k = 0; k < kSub; ++k) {
            t[k] = top(x + (k + 0.5) / kSub);
            lo = std::min(lo, t[k]);
            mean += t[k] / kSub;
        }
        int y0 = std::max(0, static_cast<int>(std::floor(lo)));
        for (int y = y0; y < image.height; ++y) {
            double cover = 0.0;
            for (int k = 0; k < kSub; ++k) cover += clamp01(y + 1.0 - t[k]) / kSub;
            if (cover <= 0.0) continue;
            blend(image, x, y, shade(x + 0.5, y + 0.5, y + 0.5 - mean), cover);
        }
    }
}

// Paints a shape inside a bounding box with n x n supersampled coverage.
// inside(x, y) tests a point; shade(x, y) colours a covered pixel.
template <class Inside, class Shade>
void paint_shape(RgbImage& image, double x0, double y0, double x1, double y1, Inside inside, Shade shade,
                 int n = 4)
{
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(image.width - 1, static_cast<int>(std::floor(x1)));
    int iy1 = std::min(image.height - 1, static_cast<int>(std::floor(y1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx)
                    if (inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n)) ++hits;
            if (hits) blend(image, x, y, shade(x + 0.5, y + 0.5), double(hits) / (n * n));
        }
    }
}

// Adds an elliptical glow: strength * exp(-distance / falloff).
void add_glow(RgbImage& image, double cx, double cy, double rx, double ry, Rgb colour, double strength);

}  // namespace assetgen
