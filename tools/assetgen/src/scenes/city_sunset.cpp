// A harbour city at sunset: the sun sinks between the towers, their windows
// begin to light up, and the water doubles it all in long broken streaks.
#include "scenes.h"

#include "../detmath.h"
#include "../noise.h"
#include "../paint.h"
#include "../random.h"

#include <vector>

namespace assetgen {

namespace {

// water is both the quay line and the line the harbour mirrors around; sun_x and sun_y are the
// sun's centre.
struct CityView {
    double w, h;
    double water;  // y of the quay
    double sun_x, sun_y;
};

Rgb sunset_haze(const CityView& v, double x)
{
    // Haze warms toward orange near the sun: the mix is 1 at sun_x and e^-1 ≈ 0.37 at 30% of the
    // width away.
    double near_sun = det_exp(-std::fabs(x - v.sun_x) / (v.w * 0.3));
    return mix(rgb255(190, 100, 110), rgb255(255, 170, 100), near_sun);
}

void draw_sunset_sky(RgbImage& img, const CityView& v)
{
    const std::vector<GradientStop> sky = {
        {0.00, rgb255(30, 30, 84)},   {0.30, rgb255(82, 52, 116)},  {0.55, rgb255(178, 78, 118)},
        {0.78, rgb255(244, 120, 84)}, {0.92, rgb255(255, 170, 96)}, {1.00, rgb255(255, 204, 130)},
    };
    draw_sun_warmed_sky(img, sky, v.water, v.sun_x, 0.06, v.w * 0.25);
}

void draw_cloud_streaks(RgbImage& img, const CityView& v)
{
    // Clouds are only drawn in the upper 75% of the sky above the quay.
    for (int y = 0; y < static_cast<int>(v.water * 0.75); ++y) {
        double t = (y + 0.5) / v.water;
        // Two horizontal bands where clouds gather: a broad one 22% of the way down and a narrower
        // one at 48%.
        double band = det_exp(-((t - 0.22) * (t - 0.22)) / 0.01) + det_exp(-((t - 0.48) * (t - 0.48)) / 0.004);
        for (int x = 0; x < img.width; ++x) {
            // Stretching the noise 210 px across and 11 px down turns it into long, thin streaks.
            double fx = (x + 0.5) / 210.0, fy = (y + 0.5) / 11.0;
            double n = fbm(fx, fy, 6, 501u);
            double density = smoothstep(0.0, 0.35, n + 0.32 * band - 0.2);
            if (density <= 0.0) continue;
            // The vertical change of the noise, sampled 0.25 units (about 2.75 px) higher, shades
            // each streak from top to bottom.
            double under = clamp01((n - fbm(fx, fy - 0.25, 6, 501u)) * 5.0 + 0.5);
            double sun = det_exp(-std::fabs(x + 0.5 - v.sun_x) / (v.w * 0.3));
            double light = clamp01(0.2 + 0.5 * t + 0.35 * under + 0.25 * sun);
            Rgb shade = mix(rgb255(70, 40, 90), rgb255(130, 60, 100), t);
            Rgb lit = mix(rgb255(255, 120, 110), rgb255(255, 200, 120), sun);
            // Cover is capped at 80%, so the sky shows through even the densest streak.
            img.at(x, y) = mix(img.at(x, y), mix(shade, lit, light), density * 0.8);
        }
    }
}

void draw_setting_sun(RgbImage& img, const CityView& v)
{
    // A broad warm halo, then a tighter bright one, then the 20 px disc, pale at its top and
    // orange at its bottom. The skyline is drawn afterwards and can cover it.
    add_glow(img, v.sun_x, v.sun_y, v.w * 0.45, v.w * 0.14, rgb255(255, 110, 50), 0.2);
    add_glow(img, v.sun_x, v.sun_y, 40.0, 30.0, rgb255(255, 180, 90), 0.4);
    const double r = 20.0;
    paint_shape(
        img, v.sun_x - r, v.sun_y - r, v.sun_x + r, v.sun_y + r,
        [&](double x, double y) { return (x - v.sun_x) * (x - v.sun_x) + (y - v.sun_y) * (y - v.sun_y) < r * r; },
        [&](double, double y) { return mix(rgb255(255, 246, 200), rgb255(255, 190, 110), clamp01((y - v.sun_y + r) / (2 * r))); });
}

struct Building {
    double x0, x1, top;
    int kind;  // 0 flat, 1 spire, 2 stepped, 3 antenna
    std::uint32_t seed;
};

struct Layer {
    double haze;          // 0 near .. 1 lost in the glow
    double window_w, window_h;
    double lit_share;     // fraction of windows already lit
    Rgb wall;
};

bool inside_building(const Building& b, double x, double y, double water)
{
    // No part of a building extends more than 1 px below the quay line.
    if (y > water + 1.0) return false;
    double cx = (b.x0 + b.x1) * 0.5, half = (b.x1 - b.x0) * 0.5;
    switch (b.kind) {
    case 1:  // a tapering spire above the roof
        // The spire is three half-widths tall and tapers from a point to half the building's width
        // at the roof.
        if (y < b.top) return y > b.top - half * 3.0 && std::fabs(x - cx) < half * 0.5 * (y - (b.top - half * 3.0)) / (half * 3.0);
        break;
    case 2:  // set-backs: narrower tiers near the top
        // The top tier fills only the middle 60% of the width for 1.2 half-widths below the roof;
        // pixels beside it stay empty.
        if (y < b.top + half * 1.2) return std::fabs(x - cx) < half * 0.6 && y > b.top;
        break;
    case 3:  // a thin mast
        // A mast 1.6 px wide and 24 px tall.
        if (y < b.top) return std::fabs(x - cx) < 0.8 && y > b.top - 24.0;
        break;
    default:
        break;
    }
    // Every other case is the plain rectangle from the roof down, including every kind below its
    // extra part.
    return x >= b.x0 && x < b.x1 && y >= b.top;
}

Rgb building_colour(const CityView& v, const Building& b, const Layer& l, double x, double y)
{
    // Each building gets its own cladding, window rhythm and tint.
    const std::uint32_t look = hash32(b.seed * 7u + 1u);
    const int style = static_cast<int>(look % 3u);       // 0 grid, 1 ribbon bands, 2 vertical strips
    const double tint = hash_unit(hash32(look));
    const bool glass = (look >> 8) % 3u == 0u;
    // Window cells double in width when bit 12 is set and grow by half in height when bit 14 is
    // set, so a 3 x 4 layer window can become 6 x 6.
    const double ww = l.window_w * (1.0 + (look >> 12) % 2u), wh = l.window_h * (1.0 + 0.5 * ((look >> 14) % 2u));

    // Facades facing the sun catch a warm edge; the rest falls into shade.
    double cx = (b.x0 + b.x1) * 0.5;
    // Lights the 3 px edge that faces the sun: the left edge for buildings right of the sun, the
    // right edge otherwise.
    double sunward = (cx > v.sun_x) ? smoothstep(b.x0 + 3.0, b.x0, x) : smoothstep(b.x1 - 3.0, b.x1, x);
    // Walls brighten with height, reaching the full amount 200 px above the water.
    double height = clamp01((v.water - y) / 200.0);
    Rgb wall = mix(l.wall, l.wall * Rgb{0.8, 0.9, 1.35}, tint);
    Rgb c = wall * (0.85 + 0.3 * height);
    // Glass reflects haze most at the roof, fading out over 120 px below it.
    if (glass) c = mix(c, sunset_haze(v, x) * 0.55, 0.35 * (1.0 - clamp01((y - b.top) / 120.0)));
    c = mix(c, rgb255(255, 150, 90), 0.5 * sunward * (1.0 - l.haze));

    double gx = (x - b.x0) / ww, gy = (y - b.top) / wh;
    double fx = gx - std::floor(gx), fy = gy - std::floor(gy);
    bool opening = false;
    switch (style) {
    // Ribbon: the lower 55% of each row is an opening, and gx groups three cells so lights come on
    // in runs of three.
    case 1: opening = fy > 0.45; gx = std::floor(gx / 3.0); break;
    // Strips: the right half of each column is an opening, and pairs of rows share one light.
    case 2: opening = fx > 0.5; gy = std::floor(gy / 2.0); break;
    default: opening = fx > 0.3 && fy > 0.35; break;
    }
    // Windows keep 1.5 px from the sides and 2 px below the roof.
    if (x > b.x0 + 1.5 && x < b.x1 - 1.5 && y > b.top + 2.0 && opening) {
        // The hash is taken per cell or group, so a window is lit or dark as a whole.
        std::uint32_t hsh = hash3(static_cast<std::int32_t>(std::floor(gx)), static_cast<std::int32_t>(std::floor(gy)), b.seed);
        double pick = hash_unit(hsh);
        if (pick < l.lit_share) {
            Rgb warm = mix(rgb255(255, 184, 90), rgb255(255, 236, 176), hash_unit(hash32(hsh)));
            c = mix(c, warm, 0.85);
        } else {
            // Unlit glass mirrors a little of the sky.
            c = mix(c * 0.8, sunset_haze(v, x), 0.12 + 0.12 * (pick > 0.7));
        }
    }
    // Far layers end up mostly haze: 62% for the far row, none for the near one.
    return mix(c, sunset_haze(v, x), l.haze);
}

void draw_buildings(RgbImage& img, const CityView& v, const Layer& l, const std::vector<Building>& row)
{
    for (const Building& b : row) {
        double half = (b.x1 - b.x0) * 0.5;
        // The box reaches max(26, 3.2 half-widths) above the roof, enough for the spire of three
        // half-widths and the 24 px mast.
        paint_shape(
            img, b.x0 - 1.0, b.top - std::max(26.0, half * 3.2), b.x1 + 1.0, v.water + 1.0,
            [&](double x, double y) { return inside_building(b, x, y, v.water); },
            [&](double x, double y) { return building_colour(v, b, l, x, y); }, 3);
    }
}

std::vector<Building> plan_row(const CityView& v, Pcg32& rng, double min_w, double max_w, double low, double high,
                               double gap, double keep_clear)
{
    std::vector<Building> row;
    // The row starts up to one maximum width left of the image. Buildings are added until x passes
    // the width, so the last one may run off the right edge.
    double x = -rng.range(0.0, max_w);
    // Seeds run consecutively from one random value, one per building.
    std::uint32_t seed = rng.next();
    while (x < v.w) {
        double w = std::floor(rng.range(min_w, max_w));
        double centre = x + w * 0.5;
        // Lower buildings around the sun, so it sets in a gap in the skyline.
        double dip = 1.0 - keep_clear * det_exp(-std::fabs(centre - v.sun_x) / 40.0);
        double height = std::floor(rng.range(low, high) * dip);
        double u = rng.uniform();
        // 12% spires, 18% stepped, 12% masts and 58% flat.
        int kind = u < 0.12 ? 1 : (u < 0.3 ? 2 : (u < 0.42 ? 3 : 0));
        row.push_back({std::floor(x), std::floor(x) + w, std::floor(v.water - height), kind, seed++});
        x += w + std::floor(rng.range(0.0, gap));
    }
    return row;
}

void draw_skyline(RgbImage& img, const CityView& v)
{
    // One generator feeds all three rows in order, so changing one row's parameters reshuffles
    // every row planned after it.
    Pcg32 rng(1969u, 17u);
    const Layer far{0.62, 3.0, 4.0, 0.05, rgb255(120, 70, 110)};
    const Layer middle{0.3, 3.0, 4.0, 0.1, rgb255(64, 40, 80)};
    const Layer near{0.0, 3.0, 4.0, 0.13, rgb255(28, 22, 44)};
    draw_buildings(img, v, far, plan_row(v, rng, 8.0, 22.0, 24.0, 80.0, 2.0, 0.4));
    draw_buildings(img, v, middle, plan_row(v, rng, 14.0, 30.0, 30.0, 120.0, 10.0, 0.7));
    std::vector<Building> front = plan_row(v, rng, 24.0, 46.0, 50.0, 150.0, 30.0, 0.9);
    // The landmark: a slender tower with a spire, right of the sun.
    front.push_back({std::floor(v.w * 0.62), std::floor(v.w * 0.62) + 26.0, std::floor(v.water - 196.0), 1, 777u});
    draw_buildings(img, v, near, front);
}

// Quay wall along the water with a string of street lamps.
void draw_quay(RgbImage& img, const CityView& v)
{
    // A dark 3 px band just above the water line.
    for (int y = static_cast<int>(v.water) - 3; y < static_cast<int>(v.water); ++y)
        for (int x = 0; x < img.width; ++x) blend(img, x, y, rgb255(18, 14, 28), 0.85);
    // A lamp every 23 px: a small glow with a 1.2 px post painted over it.
    for (double x = 6.0; x < v.w; x += 23.0) {
        add_glow(img, x, v.water - 6.0, 3.0, 3.0, rgb255(255, 200, 120), 0.5);
        paint_shape(
            img, x - 0.6, v.water - 6.0, x + 0.6, v.water - 2.0, [](double, double) { return true; },
            [](double, double) { return rgb255(20, 16, 26); });
    }
}

void draw_harbour_water(RgbImage& img, const CityView& v)
{
    const int y0 = static_cast<int>(v.water);
    // A snapshot taken before any water row is written, so reflections read the scene above rather
    // than water.
    const RgbImage above = img;
    for (int y = y0; y < img.height; ++y) {
        double d = y + 0.5 - v.water;
        // Perspective: z is 1/3 at the quay and shrinks further down, so the noise coordinates
        // change fastest per pixel near the quay, making waves small there and larger toward the
        // bottom.
        double z = 1.0 / (d + 3.0);
        for (int x = 0; x < img.width; ++x) {
            double px = (x + 0.5 - v.w * 0.5) * z * 3.0, pz = 70.0 * z;
            double n1 = fbm(px * 0.3, pz * 8.0, 4, 511u), n2 = fbm(px * 0.3 + 7.7, pz * 8.0 + 1.3, 3, 512u);
            // Choppier than a mountain lake: reflections break into streaks.
            double sy = v.water - d * 0.9 - n1 * (1.5 + d * 0.18);
            double sx = x + 0.5 + n2 * (0.5 + d * 0.02);
            // Never samples closer than 3.5 px above the water line, which skips the 3 px quay
            // band.
            sy = std::min(sy, v.water - 3.5);
            Rgb mirror = sample_bilinear(above, sx, sy);
            // Reflectance is 0.85 at the quay and eases to 0.55 at the bottom edge.
            double fresnel = 0.85 - 0.3 * smoothstep(0.0, img.height - v.water, d);
            Rgb c = mix(rgb255(20, 16, 40), mirror * Rgb{0.95, 0.85, 0.9}, fresnel);
            // A glitter column under the sun widens as 8 px plus half of d, is brightest on wave
            // crests, and is halved over the first 100 px.
            double path = det_exp(-std::fabs(x + 0.5 - v.sun_x) / (8.0 + d * 0.5));
            double crest = smoothstep(0.1, 0.5, fbm(px * 2.0, pz * 16.0, 3, 513u));
            c = c + rgb255(255, 170, 90) * (path * (0.12 + 0.5 * crest) * (1.0 - 0.5 * smoothstep(0.0, 100.0, d)));
            img.at(x, y) = c;
        }
    }
}

void darken_corners(RgbImage& img)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The centre sits slightly above the middle, and vertical distance counts 1.3 times. A
            // bottom corner gives 0.25 + 0.3025 * 1.3 ≈ 0.64, past the 0.6 edge, so it loses the
            // full 45%.
            double dx = (x + 0.5) / img.width - 0.5, dy = (y + 0.5) / img.height - 0.45;
            img.at(x, y) = img.at(x, y) * (1.0 - 0.45 * smoothstep(0.12, 0.6, dx * dx + dy * dy * 1.3));
        }
}

}  // namespace

RgbImage draw_city_sunset(int width, int height)
{
    RgbImage img(width, height);
    // The quay sits at 72% of the height, floored to a pixel row; the sun sits a third of the way
    // across, its centre 34 px above that line.
    CityView v{double(width), double(height), std::floor(height * 0.72), width * 0.33, height * 0.72 - 34.0};
    draw_sunset_sky(img, v);
    draw_cloud_streaks(img, v);
    draw_setting_sun(img, v);
    // The skyline paints over the sun, then the quay, and then the water, which must follow every
    // layer it reflects.
    draw_skyline(img, v);
    draw_quay(img, v);
    draw_harbour_water(img, v);
    darken_corners(img);
    tone_map(img);
    return img;
}

}  // namespace assetgen
