// A still alpine lake at dawn: the sun rises in a notch of the far range,
// snow peaks catch the first pink light, and the water mirrors it all.
#include "scenes.h"

#include "../detmath.h"
#include "../noise.h"
#include "../paint.h"
#include "../random.h"
#include "trees.h"

namespace assetgen {

namespace {

struct LakeView {
    double w, h;
    double water;  // y of the waterline
    double sun_x, sun_y;
};

Rgb horizon_haze(const LakeView& v, double x)
{
    double near_sun = det_exp(-std::fabs(x - v.sun_x) / (v.w * 0.35));
    return mix(rgb255(214, 150, 150), rgb255(255, 204, 160), near_sun);
}

void draw_dawn_sky(RgbImage& img, const LakeView& v)
{
    const std::vector<GradientStop> sky = {
        {0.00, rgb255(20, 22, 58)},   {0.28, rgb255(52, 52, 108)},  {0.52, rgb255(126, 92, 140)},
        {0.72, rgb255(214, 132, 128)}, {0.88, rgb255(248, 180, 130)}, {1.00, rgb255(255, 214, 158)},
    };
    // The sky is brighter and warmer above the sun's side of the valley.
    draw_sun_warmed_sky(img, sky, v.water, v.sun_x, 0.05, v.w * 0.3);
}

void draw_lit_clouds(RgbImage& img, const LakeView& v)
{
    for (int y = 0; y < static_cast<int>(v.water * 0.8); ++y) {
        double t = (y + 0.5) / v.water;
        // Two loose bands of stratus, thinning towards the zenith.
        double band = det_exp(-((t - 0.30) * (t - 0.30)) / 0.006) + 0.8 * det_exp(-((t - 0.56) * (t - 0.56)) / 0.003);
        for (int x = 0; x < img.width; ++x) {
            double fx = (x + 0.5) / 170.0, fy = (y + 0.5) / 16.0;
            double n = fbm(fx, fy, 6, 71u);
            double density = smoothstep(0.02, 0.38, n + 0.34 * band - 0.2);
            if (density <= 0.0) continue;
            // Undersides facing the low sun glow; tops stay in the violet shade.
            double under = clamp01((n - fbm(fx, fy - 0.22, 6, 71u)) * 5.0 + 0.5);
            double sun = det_exp(-std::fabs(x + 0.5 - v.sun_x) / (v.w * 0.25));
            double light = clamp01(0.15 + 0.55 * t + 0.35 * under + 0.3 * sun);
            Rgb shade = mix(rgb255(84, 66, 112), rgb255(150, 96, 130), t);
            Rgb lit = mix(rgb255(246, 150, 146), rgb255(255, 208, 160), sun);
            img.at(x, y) = mix(img.at(x, y), mix(shade, lit, light), density * 0.85);
        }
    }
}

void draw_rising_sun(RgbImage& img, const LakeView& v)
{
    add_glow(img, v.sun_x, v.sun_y, v.w * 0.5, v.w * 0.16, rgb255(255, 120, 60), 0.16);
    add_glow(img, v.sun_x, v.sun_y, v.w * 0.12, v.w * 0.07, rgb255(255, 170, 90), 0.32);
    add_glow(img, v.sun_x, v.sun_y, 10.0, 10.0, rgb255(255, 230, 170), 0.6);
    const double r = 8.5;
    paint_shape(
        img, v.sun_x - r, v.sun_y - r, v.sun_x + r, v.sun_y + r,
        [&](double x, double y) { return (x - v.sun_x) * (x - v.sun_x) + (y - v.sun_y) * (y - v.sun_y) < r * r; },
        [](double, double) { return rgb255(255, 250, 230); });
}

void draw_far_range(RgbImage& img, const LakeView& v)
{
    auto top = [&](double x) {
        double notch = 1.0 - 0.75 * det_exp(-((x - v.sun_x) * (x - v.sun_x)) / (2.0 * 30.0 * 30.0));
        return v.water - 8.0 - notch * (22.0 + 30.0 * ridged_1d(x / 120.0 + 3.1, 5, 11u));
    };
    paint_below_line(img, top, [&](double x, double y, double depth) {
        Rgb haze = horizon_haze(v, x);
        Rgb rock = mix(rgb255(150, 110, 150), rgb255(190, 130, 140), clamp01(depth / 40.0));
        double lit = 0.5 + 0.5 * gradient_noise(x / 18.0, y / 9.0, 12u);
        return mix(rock, haze, 0.45 + 0.15 * lit);
    });
}

// The main range: two snow peaks, sunlit on their right-hand faces.
struct Summit {
    double x, height, half;
};

constexpr Summit kSummits[] = {
    {0.27, 140.0, 190.0}, {0.86, 104.0, 140.0}, {0.10, 70.0, 90.0}, {0.47, 58.0, 90.0}, {0.70, 52.0, 70.0},
};

double main_range_top(const LakeView& v, double x)
{
    double envelope = 16.0;
    for (const Summit& s : kSummits) {
        double d = std::fabs(x - s.x * v.w) / s.half;
        if (d < 1.0) envelope = std::max(envelope, s.height * det_pow(1.0 - d, 1.35));
    }
    double detail = 16.0 * ridged_1d(x / 60.0 + 7.0, 6, 23u) - 8.0;
    return v.water - 10.0 - envelope - detail * (0.3 + envelope / 140.0);
}

Rgb main_range_shade(const LakeView& v, double x, double y, double depth)
{
    // Which way the face turns: a wandering spur runs down from each summit;
    // right of it the slope faces the sunrise.
    const Summit* s = &kSummits[0];
    for (const Summit& c : kSummits)
        if (std::fabs(x - c.x * v.w) < std::fabs(x - s->x * v.w)) s = &c;
    double summit_y = v.water - 10.0 - s->height;
    double spur = s->x * v.w + 0.25 * (y - summit_y) + 12.0 * fbm_1d(y / 22.0 + s->x * 9.0, 3, 31u);
    double face = smoothstep(-2.5, 2.5, x - spur);
    // Gullies: the x-slope of a noise field reads as rock ribs in side light.
    // Gullies run down the fall line, slanting away from the spur on each side.
    double side = x < spur ? 1.0 : -1.0;
    double gx = x + side * 0.7 * (y - summit_y), e = 1.5;
    double ribs = (fbm((gx + e) / 11.0, y / 30.0, 5, 33u) - fbm((gx - e) / 11.0, y / 30.0, 5, 33u)) * 5.0;
    // Alpenglow touches the heights only; the lower slopes are still in the
    // blue shade of night.
    double altitude = (v.water - y) / 150.0;
    double glow = smoothstep(0.18, 0.75, altitude + 0.08 * fbm(x / 30.0, y / 30.0, 3, 36u));
    double light = clamp01((0.12 + 0.88 * face + ribs * 0.45) * glow);
    double snowline = v.water - 82.0 + 26.0 * fbm(x / 35.0, y / 12.0, 4, 34u);
    double snow = smoothstep(4.0, -8.0, y - snowline) * smoothstep(-0.25, 0.2, fbm(x / 9.0, y / 24.0, 4, 35u) + 0.2);
    snow = std::max(snow, smoothstep(10.0, 1.0, depth) * smoothstep(70.0, 25.0, y - (v.water - 150.0)));
    Rgb rock = mix(mix(rgb255(36, 38, 72), rgb255(66, 58, 98), clamp01(ribs + 0.5)), rgb255(186, 106, 98), light);
    Rgb snow_c = mix(rgb255(108, 112, 166), rgb255(255, 210, 192), light);
    Rgb c = mix(rock, snow_c, snow);
    // Air between us and the range, thickest down at the water.
    double haze = 0.12 + 0.55 * smoothstep(v.water - 70.0, v.water - 4.0, y);
    return mix(c, mix(horizon_haze(v, x), rgb255(150, 110, 150), 0.45), haze);
}

void draw_main_range(RgbImage& img, const LakeView& v)
{
    paint_below_line(img, [&](double x) { return main_range_top(v, x); },
                     [&](double x, double y, double depth) { return main_range_shade(v, x, y, depth); });
}

void draw_forested_shore(RgbImage& img, const LakeView& v)
{
    // Far wooded hills, softened by the mist over the water.
    auto hills = [&](double x) {
        double base = v.water - 9.0 - 10.0 * (0.5 + 0.5 * fbm_1d(x / 90.0, 3, 41u));
        return treeline(x, base, 3.2, 3.0, 9.0, 42u);
    };
    paint_below_line(img, hills, [&](double x, double y, double) {
        double mist = smoothstep(v.water - 22.0, v.water, y);
        return mix(rgb255(54, 52, 84), mix(horizon_haze(v, x), rgb255(255, 220, 190), 0.3), 0.25 + 0.55 * mist);
    });
    // Nearer shore on both sides, leaving the sun's path open.
    auto near = [&](double x) {
        double open = smoothstep(v.w * 0.40, v.w * 0.52, x) * smoothstep(v.w * 0.80, v.w * 0.70, x);
        double base = v.water + 1.0 - (1.0 - open) * 4.0;
        double t = treeline(x, base, 5.0, 10.0, 30.0, 43u);
        return base - (base - t) * (1.0 - open);
    };
    paint_below_line(img, near, [&](double, double y, double) {
        double mist = smoothstep(v.water - 30.0, v.water + 2.0, y);
        return mix(rgb255(20, 24, 40), rgb255(120, 90, 110), 0.15 + 0.3 * mist);
    });
}

void draw_morning_mist(RgbImage& img, const LakeView& v)
{
    for (int y = static_cast<int>(v.water - 40.0); y < static_cast<int>(v.water + 1.0); ++y) {
        for (int x = 0; x < img.width; ++x) {
            double drift = 0.5 + 0.5 * fbm((x + 0.5) / 80.0, (y + 0.5) / 6.0, 4, 51u);
            double a = smoothstep(v.water - 40.0, v.water + 1.0, y + 0.5) * (0.15 + 0.35 * drift);
            blend(img, x, y, mix(horizon_haze(v, x + 0.5), rgb255(255, 226, 196), 0.5), a);
        }
    }
}

void draw_framing_pines(RgbImage& img, const LakeView& v)
{
    struct Pine {
        double cx, top, width;
    };
    const Pine pines[] = {{20.0, 18.0, 34.0}, {58.0, 74.0, 26.0}, {486.0, 96.0, 26.0}};
    std::uint32_t seed = 61u;
    for (const Pine& p : pines) {
        double base = v.water + 6.0;
        paint_shape(
            img, p.cx - p.width - 2.0, p.top, p.cx + p.width + 2.0, base,
            [&](double x, double y) { return inside_spruce(x, y, p.cx, p.top, base, p.width, seed); },
            [&](double x, double) {
                // Faint warm rim on the side facing the sunrise.
                double rim = smoothstep(0.0, p.width, x - p.cx) * 0.12;
                return mix(rgb255(10, 12, 22), rgb255(120, 70, 60), rim);
            });
        ++seed;
    }
}

void draw_reflecting_water(RgbImage& img, const LakeView& v)
{
    const int y0 = static_cast<int>(v.water);
    const RgbImage above = img;
    for (int y = y0; y < img.height; ++y) {
        double d = y + 0.5 - v.water;
        double z = 1.0 / (d + 2.0);
        for (int x = 0; x < img.width; ++x) {
            // Ripples live on the water plane: fine near the horizon, broad nearby.
            double px = (x + 0.5 - v.w * 0.5) * z * 4.0, pz = 60.0 * z;
            double n1 = fbm(px * 0.35, pz * 6.0, 4, 71u), n2 = fbm(px * 0.35 + 9.1, pz * 6.0 + 4.3, 3, 72u);
            double sy = v.water - d - n1 * (0.6 + d * 0.05);
            double sx = x + 0.5 + n2 * (0.3 + d * 0.012);
            sy = std::min(sy, v.water - 0.5);
            Rgb mirror = sample_bilinear(above, sx, sy);
            double fresnel = 0.92 - 0.25 * smoothstep(0.0, img.height - v.water, d);
            Rgb deep = rgb255(16, 22, 44);
            Rgb c = mix(deep, mirror * Rgb{0.92, 0.9, 0.95}, fresnel);
            // The sun's glitter path: sparkles on ripple crests facing us.
            double path = det_exp(-std::fabs(x + 0.5 - v.sun_x) / (3.0 + d * 0.45));
            double crest = smoothstep(0.15, 0.55, fbm(px * 2.5, pz * 14.0, 3, 73u));
            c = c + rgb255(255, 190, 120) * (path * (0.18 + 0.5 * crest) * (1.0 - 0.5 * smoothstep(0.0, 150.0, d)));
            img.at(x, y) = c;
        }
    }
    // A fine bright seam where the mist meets the water.
    for (int x = 0; x < img.width; ++x) blend(img, x, y0, rgb255(255, 222, 190), 0.25);
}

void darken_edges(RgbImage& img)
{
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            double dx = (x + 0.5) / img.width - 0.5, dy = (y + 0.5) / img.height - 0.45;
            double k = 1.0 - 0.55 * smoothstep(0.12, 0.6, dx * dx + dy * dy * 1.4);
            img.at(x, y) = img.at(x, y) * k;
        }
    }
}

}  // namespace

RgbImage draw_mountain_lake(int width, int height)
{
    RgbImage img(width, height);
    LakeView v{double(width), double(height), height * 0.60, width * 0.63, height * 0.60 - 33.0};
    draw_dawn_sky(img, v);
    draw_lit_clouds(img, v);
    draw_rising_sun(img, v);
    draw_far_range(img, v);
    draw_main_range(img, v);
    draw_forested_shore(img, v);
    draw_morning_mist(img, v);
    draw_framing_pines(img, v);
    draw_reflecting_water(img, v);
    darken_edges(img);
    tone_map(img);
    return img;
}

}  // namespace assetgen
