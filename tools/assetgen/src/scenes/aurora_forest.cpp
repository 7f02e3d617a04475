// Northern lights over a snowbound spruce forest: green curtains with violet
// hems ripple across the sky, the snow takes their colour, and a cabin
// window glows warm in the middle of it all.
#include "scenes.h"

#include "../detmath.h"
#include "../noise.h"
#include "../paint.h"
#include "../random.h"
#include "trees.h"

namespace assetgen {

namespace {

// Geometry shared by all layers: image size, the sky's lower edge and the cabin's position.
// cabin_ground depends on hill_top, so it is filled in after the rest.
struct ArcticView {
    double w, h;
    double horizon;
    double cabin_x, cabin_ground;
};

void draw_polar_sky(RgbImage& img, const ArcticView& v)
{
    // t is the row divided by horizon, so the last stop falls at the horizon; rows below it get t
    // above 1.
    const std::vector<GradientStop> sky = {
        {0.00, rgb255(2, 5, 16)}, {0.50, rgb255(6, 16, 36)}, {0.85, rgb255(14, 34, 56)}, {1.00, rgb255(26, 52, 70)},
    };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = sample_gradient(sky, (y + 0.5) / v.horizon);
}

void draw_faint_stars(RgbImage& img, const ArcticView& v)
{
    // A fixed seed and stream put the stars in the same places on every run.
    Pcg32 rng(4242u, 11u);
    for (int i = 0; i < 500; ++i) {
        double x = rng.range(0.0, v.w), y = rng.range(0.0, v.horizon);
        double u = rng.uniform();
        // Taking u to the fourth power keeps most stars faint: u = 0.5 gives 0.05 + 0.6 * 0.0625 ≈
        // 0.09, and u = 1 gives 0.65. The smoothstep's edges run from the horizon up to half its
        // height, which weights stars by how high they sit.
        double b = (0.05 + 0.6 * u * u * u * u) * smoothstep(v.horizon, v.horizon * 0.5, y);
        // Each star lights its 3 x 3 pixel block with a Gaussian falloff; a pixel centre half a
        // pixel off horizontally gets exp(-0.5) ≈ 0.61 of the brightness.
        for (int py = static_cast<int>(y) - 1; py <= static_cast<int>(y) + 1; ++py)
            for (int px = static_cast<int>(x) - 1; px <= static_cast<int>(x) + 1; ++px) {
                double dx = px + 0.5 - x, dy = py + 0.5 - y;
                add_light(img, px, py, rgb255(220, 230, 255) * (b * det_exp(-(dx * dx + dy * dy) / 0.5)));
            }
    }
}

struct Curtain {
    double left, right;  // height of the bright lower hem at the two sides
    double sway;         // amplitude of its slow S-curve
    double from, to;     // where along the sky it begins and fades out (0..1)
    double height;       // how far the glow climbs
    double strength;
    std::uint32_t seed;
};

void draw_aurora(RgbImage& img, const ArcticView& v, const Curtain& c)
{
    const Rgb hem_green = rgb255(150, 255, 190), green = rgb255(40, 240, 130), violet = rgb255(150, 60, 200);
    for (int y = 0; y < static_cast<int>(v.horizon); ++y) {
        for (int x = 0; x < img.width; ++x) {
            double px = x + 0.5, py = y + 0.5;
            // The hem's y at this column combines three parts: a straight line from left to right,
            // an S-shaped sway whose phase is offset by the seed, and a noisy wobble scaled by 12
            // px.
            double hem = lerp(c.left, c.right, px / v.w) + c.sway * det_sin(px / v.w * 4.2 + c.seed) +
                         12.0 * fbm_1d(px / 70.0, 4, c.seed);
            double up = hem - py;  // height above the hem
            // Fades the curtain in after from and out before to, each over 15% of the width.
            double span = smoothstep(c.from, c.from + 0.15, px / v.w) * smoothstep(c.to, c.to - 0.15, px / v.w);
            // Skips pixels more than 6 px below the hem or more than four heights above it; with
            // height 46 that limit is 184 px.
            if (up < -6.0 || up > c.height * 4.0 || span <= 0.0) continue;
            // Vertical rays that lean a little with height, and slow folds
            // that brighten and dim the curtain along its length.
            double rays = clamp01(0.3 + 1.2 * fbm_1d((px + up * 0.3) / 4.0, 3, c.seed + 1u));
            double folds = clamp01(0.3 + 1.1 * fbm_1d(px / 60.0 + 3.0, 3, c.seed + 2u));
            // Clamping up at zero makes both falloffs 1 below the hem. There the smoothstep on up
            // fades the light out over 6 px instead.
            double hem_glow = det_exp(-clampd(up, 0.0, 1e9) / 7.0);
            double body = det_exp(-clampd(up, 0.0, 1e9) / c.height);
            double profile = smoothstep(-6.0, 1.5, up) * (0.55 * hem_glow + 0.6 * body);
            double light = profile * (0.35 + 0.65 * rays) * (0.3 + 0.7 * folds) * c.strength * span;
            // The first 10 px above the hem go from pale hem green to full green. Violet then
            // mixes in as t runs from 0.25 to 1, that is from half a height to two heights above
            // the hem; for height 46 this is from 23 px to 92 px.
            double t = clamp01(up / (c.height * 2.0));
            Rgb colour = mix(mix(hem_green, green, clamp01(up / 10.0)), violet, smoothstep(0.25, 1.0, t));
            add_light(img, x, y, colour * light);
        }
    }
}

// Snow-covered far range, faintly green where it faces the aurora.
void draw_far_hills(RgbImage& img, const ArcticView& v)
{
    auto top = [&](double x) {
        // The ridge top sits 6 px above the horizon, is raised further by ridged noise and is
        // roughened by finer fbm.
        return v.horizon - 6.0 - 22.0 * ridged_1d(x / 160.0 + 2.0, 4, 301u) - 6.0 * fbm_1d(x / 30.0, 3, 302u);
    };
    paint_below_line(img, top, [&](double x, double y, double depth) {
        double shade = 0.5 + 0.5 * fbm(x / 20.0 + y / 40.0, y / 10.0, 3, 303u);
        // Light snow gives way to dark as depth grows, the mix falling by 1 for every 40 px of
        // depth.
        Rgb snow = mix(rgb255(36, 56, 80), rgb255(80, 120, 128), clamp01(shade - depth / 40.0));
        return snow;
    });
}

void draw_distant_forest(RgbImage& img, const ArcticView& v)
{
    auto top = [&](double x) {
        double base = v.horizon + 8.0 + 6.0 * fbm_1d(x / 120.0, 3, 311u);
        return treeline(x, base, 3.0, 5.0, 14.0, 312u);
    };
    paint_below_line(img, top, [&](double, double y, double) {
        // The colour lightens over the 20 px below the horizon.
        return mix(rgb255(10, 22, 36), rgb255(28, 48, 64), smoothstep(v.horizon, v.horizon + 20.0, y));
    });
}

// One slope is shared by the snow hill, the forest's tree bases and the cabin, so all of them sit
// on the same ground. It runs 34 px below the horizon with fbm relief and rises by up to 10 px
// around the cabin, fading over about 80 px to each side.
double hill_top(const ArcticView& v, double x)
{
    return v.horizon + 34.0 + 14.0 * fbm_1d(x / 150.0, 3, 321u) - 10.0 * det_exp(-std::fabs(x - v.cabin_x) / 80.0);
}

// Snow: bright where it faces the sky, blue in its own hollows.
Rgb snow_colour(double x, double y, double depth, std::uint32_t seed)
{
    // Wind-laid drifts: long, soft ridges across the slope.
    double drift = fbm(x / 110.0, y / 9.0, 3, seed);
    // Brightness is 0.62 at the surface, falls by 1 for every 140 px of depth and is shifted by
    // drift; at depth 70 the base is 0.12.
    double lit = clamp01(0.62 - depth / 140.0 + 0.22 * drift);
    return mix(rgb255(40, 62, 96), rgb255(150, 186, 196), lit);
}

void draw_snow_hill(RgbImage& img, const ArcticView& v)
{
    paint_below_line(img, [&](double x) { return hill_top(v, x); },
                     [&](double x, double y, double depth) { return snow_colour(x, y, depth, 331u); });
}

// x is the centre, top and base are y values, and width is the value passed to inside_spruce; the
// paint box adds 2 px of margin on each side.
struct Tree {
    double x, top, base, width;
};

void paint_snowy_spruce(RgbImage& img, const Tree& t, std::uint32_t seed, double haze, Rgb haze_colour)
{
    paint_shape(
        img, t.x - t.width - 2.0, t.top, t.x + t.width + 2.0, t.base,
        [&](double x, double y) { return inside_spruce(x, y, t.x, t.top, t.base, t.width, seed); },
        [&](double x, double y) {
            double tier = 0.0;
            // Called a second time only to read tier for the colour.
            inside_spruce(x, y, t.x, t.top, t.base, t.width, seed, &tier);
            // Snow rests on the upper side of each tier of boughs.
            double snow = smoothstep(0.35, 0.05, tier) * smoothstep(-0.3, 0.3, gradient_noise(x / 3.0, y / 2.0, seed));
            Rgb needles = rgb255(8, 20, 24);
            Rgb c = mix(needles, rgb255(140, 176, 190), snow * 0.8);
            // haze pulls distant trees toward the air colour; a haze of 0 leaves them as they are.
            return mix(c, haze_colour, haze);
        });
}

void draw_forest(RgbImage& img, const ArcticView& v)
{
    Pcg32 rng(99u, 13u);
    std::vector<Tree> trees;
    // Stands of spruce on the hill, keeping a clearing around the cabin.
    for (int i = 0; i < 60; ++i) {
        // At most 60 trees: candidates within 46 px of the cabin are skipped rather than redrawn.
        double x = rng.range(-10.0, v.w + 10.0);
        if (std::fabs(x - v.cabin_x) < 46.0) continue;
        // Bases sit 2 to 14 px below the hill line.
        double ground = hill_top(v, x) + rng.range(2.0, 14.0);
        // Trees lower in the frame grow taller: a base 40 px below the horizon keeps the full
        // random height, and one at 30 px gets 0.9375 of it.
        double height = rng.range(34.0, 70.0) * (0.75 + 0.25 * (ground - v.horizon) / 40.0);
        trees.push_back({x, ground - height, ground, height * 0.27});
    }
    // Draw from the back so nearer trees overlap farther ones.
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) {
        // Equal bases fall back to x, so the draw order, and the per-tree seed handed out after
        // sorting, never depend on sort stability.
        return a.base != b.base ? a.base < b.base : a.x < b.x;
    });
    std::uint32_t seed = 341u;
    for (const Tree& t : trees) paint_snowy_spruce(img, t, seed++, 0.18, rgb255(30, 50, 70));
}

void draw_cabin(RgbImage& img, const ArcticView& v)
{
    const double cx = v.cabin_x, ground = v.cabin_ground;
    // The cabin body spans 40 px and has 16 px walls; the roof rises 15 px above them. The walls
    // are painted 2 px narrower on each side than the box.
    const double half = 20.0, wall = 16.0, roof = 15.0;
    // Warm light spilling from the window onto the snow.
    add_glow(img, cx + 7.0, ground + 3.0, 36.0, 10.0, rgb255(255, 160, 60), 0.22);
    // Walls (dark logs) with a lit window, then the snow-laden roof.
    paint_shape(
        img, cx - half, ground - wall, cx + half, ground,
        [&](double x, double y) { return std::fabs(x - cx) < half - 2.0 && y > ground - wall; },
        [&](double x, double y) {
            // An 8 x 7 px window right of centre, split by a 1 px cross of mullions.
            bool window = std::fabs(x - (cx + 7.0)) < 4.0 && std::fabs(y - (ground - 8.0)) < 3.5;
            bool mullion = std::fabs(x - (cx + 7.0)) < 0.5 || std::fabs(y - (ground - 8.0)) < 0.5;
            if (window) return mullion ? rgb255(90, 50, 20) : rgb255(255, 200, 110);
            bool door = std::fabs(x - (cx - 8.0)) < 3.0 && y > ground - 11.0;
            // Log courses: a sine of 2y gives a band about every 3.1 px.
            double logs = 0.8 + 0.2 * det_sin(y * 2.0);
            return (door ? rgb255(22, 14, 12) : rgb255(46, 30, 24)) * logs;
        });
    paint_shape(
        img, cx - half - 3.0, ground - wall - roof - 2.0, cx + half + 3.0, ground - wall + 3.0,
        [&](double x, double y) {
            double peak = ground - wall - roof;
            // The roof slopes from the peak at cx down to the eaves 23 px to each side; its bottom
            // edge bows up very slightly with distance from the centre.
            double edge = peak + std::fabs(x - cx) * (roof / (half + 3.0));
            return y > edge && y < ground - wall + 3.0 - std::fabs(x - cx) * 0.02;
        },
        [&](double x, double y) {
            // The left pitch is lit and the right one is shaded; the last 2.5 px above the eave
            // line darken toward the underside.
            double lit = x < cx ? 0.95 : 0.7;
            double eave = smoothstep(ground - wall + 0.5, ground - wall + 3.0, y);
            return mix(rgb255(170, 200, 210) * lit, rgb255(40, 50, 60), eave);
        });
    // A thin curl of chimney smoke drifting right.
    for (int y = static_cast<int>(ground - wall - roof - 40.0); y < static_cast<int>(ground - wall - roof + 2.0); ++y) {
        // rise counts rows upward from 2 px below the roof peak. Over its 42 rows the plume drifts
        // right by half a pixel per row with a slow wobble, widens as 1.5 + 0.08 * rise, and thins
        // away as exp(-rise / 30). The chimney is painted afterwards, over the base of the plume.
        double rise = ground - wall - roof + 2.0 - (y + 0.5);
        double sx = cx + 10.0 + rise * 0.5 + 3.0 * det_sin(rise / 7.0);
        for (int x = static_cast<int>(sx) - 6; x <= static_cast<int>(sx) + 6; ++x) {
            double d = (x + 0.5 - sx) / (1.5 + rise * 0.08);
            blend(img, x, y, rgb255(120, 140, 150), 0.35 * det_exp(-d * d) * det_exp(-rise / 30.0));
        }
    }
    // The chimney itself.
    paint_shape(
        img, cx + 7.0, ground - wall - roof - 2.0, cx + 12.0, ground - wall - roof + 8.0,
        [&](double x, double y) { return x > cx + 8.0 && x < cx + 11.5 && y > ground - wall - roof - 1.0; },
        [](double, double) { return rgb255(40, 30, 28); });
}

void draw_foreground(RgbImage& img, const ArcticView& v)
{
    // The ground line sits near 90% of the height and rises 0.06 px for each pixel to the right,
    // so on a 1024 px wide image the right edge is about 61 px higher.
    auto top = [&](double x) { return v.h * 0.90 + 12.0 * fbm_1d(x / 120.0, 3, 351u) - 0.06 * x; };
    paint_below_line(img, top, [&](double x, double y, double depth) {
        // Scaling depth by 0.6 slows the darkening, and the 1.05 gain makes the nearest snow the
        // brightest.
        return snow_colour(x, y, depth * 0.6, 352u) * 1.05;
    });
    // Bases lie 4 px below the image, so the trunks run off the bottom; a haze of 0 keeps these
    // trees dark against the snow.
    const Tree framing[] = {{v.w - 24.0, v.h * 0.18, v.h + 4.0, 40.0}, {v.w - 70.0, v.h * 0.42, v.h + 4.0, 28.0},
                            {22.0, v.h * 0.50, v.h + 4.0, 26.0}};
    std::uint32_t seed = 361u;
    for (const Tree& t : framing) paint_snowy_spruce(img, t, seed++, 0.0, rgb255(0, 0, 0));
}

// Aurora light on the snow: a faint green cast, stronger on open slopes.
void tint_snow_by_aurora(RgbImage& img, const ArcticView& v)
{
    // Applies to every pixel from the horizon down, trees and cabin included. Brighter pixels gain
    // more: an average of 0.5 adds rgb255(20, 60, 40) * 0.175.
    for (int y = static_cast<int>(v.horizon); y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgb& p = img.at(x, y);
            double bright = (p.r + p.g + p.b) / 3.0;
            p = p + rgb255(20, 60, 40) * (0.35 * bright);
        }
}

}  // namespace

RgbImage draw_aurora_forest(int width, int height)
{
    RgbImage img(width, height);
    // The horizon sits at 64% of the height and the cabin at 40% of the width. cabin_ground needs
    // both, so it is set next, 8 px below the hill line.
    ArcticView v{double(width), double(height), height * 0.64, width * 0.40, 0.0};
    v.cabin_ground = hill_top(v, v.cabin_x) + 8.0;
    draw_polar_sky(img, v);
    draw_faint_stars(img, v);
    // The wide curtain's hem runs from 30% to 50% of the horizon height, and its from and to lie
    // outside 0..1, so it spans the whole width. The second, lower curtain starts near 35% of the
    // width.
    draw_aurora(img, v, {v.horizon * 0.30, v.horizon * 0.50, 42.0, -0.2, 1.2, 46.0, 1.5, 401u});
    draw_aurora(img, v, {v.horizon * 0.70, v.horizon * 0.74, 16.0, 0.35, 1.2, 26.0, 0.9, 403u});
    // Layers paint back to front. The snow tint comes after the foreground so it reaches
    // everything below the horizon, and tone mapping runs last.
    draw_far_hills(img, v);
    draw_distant_forest(img, v);
    draw_snow_hill(img, v);
    draw_forest(img, v);
    draw_cabin(img, v);
    draw_foreground(img, v);
    tint_snow_by_aurora(img, v);
    vignette(img, 0.5, 0.5, 0.45, 0.12, 0.55);
    tone_map(img);
    return img;
}

}  // namespace assetgen
