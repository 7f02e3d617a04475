// Dunes under a moonless-bright sky: the Milky Way arches over a lone acacia,
// a thin crescent sets on the left and silvers the windward slopes.
#include "scenes.h"

#include "../detmath.h"
#include "../noise.h"
#include "../paint.h"
#include "../random.h"

namespace assetgen {

namespace {

struct DesertView {
    double w, h;
    double horizon;
    double moon_x, moon_y;
};

// Signed distance (pixels) from the Milky Way's centre line, and the
// position along it.
void galaxy_frame(const DesertView& v, double x, double y, double& across, double& along)
{
    // A gentle arc from the lower left to the upper right.
    const double dx = 0.70, dy = -0.71;
    double px = x - v.w * 0.58, py = y - v.h * 0.36;
    along = px * dx + py * dy;
    across = px * -dy + py * dx + 0.0009 * along * along;
}

void draw_night_sky(RgbImage& img, const DesertView& v)
{
    const std::vector<GradientStop> sky = {
        {0.00, rgb255(4, 6, 18)},   {0.45, rgb255(10, 16, 40)}, {0.80, rgb255(22, 36, 66)},
        {0.94, rgb255(44, 58, 84)}, {1.00, rgb255(78, 70, 82)},
    };
    for (int y = 0; y < img.height; ++y) {
        double t = (y + 0.5) / v.horizon;
        for (int x = 0; x < img.width; ++x) {
            Rgb c = sample_gradient(sky, t);
            // Airglow: a faint warm band hugging the horizon.
            double band = det_exp(-std::fabs(t - 1.0) * 14.0);
            c = c + rgb255(70, 40, 24) * (0.35 * band);
            img.at(x, y) = c;
        }
    }
}

void draw_milky_way(RgbImage& img, const DesertView& v)
{
    for (int y = 0; y < static_cast<int>(v.horizon + 10.0); ++y) {
        for (int x = 0; x < img.width; ++x) {
            double across, along;
            galaxy_frame(v, x + 0.5, y + 0.5, across, along);
            double width = 52.0 + 14.0 * fbm(along / 120.0, 0.3, 3, 81u);
            double core = det_exp(-(across * across) / (2.0 * width * width));
            if (core < 0.01) continue;
            double clouds = clamp01(0.5 + 0.9 * fbm(along / 60.0, across / 30.0, 6, 82u));
            double grain = 0.7 + 0.3 * fbm(x / 3.0, y / 3.0, 3, 83u);
            // Dust lanes: dark rifts along the brightest part of the band.
            double lane = smoothstep(0.0, 0.3, fbm(along / 90.0, across / 14.0, 5, 84u) + 0.12) *
                          det_exp(-(across * across) / (2.0 * 18.0 * 18.0));
            double light = core * clouds * grain * (1.0 - 0.8 * lane);
            // Brighter towards the galactic centre, low on the left.
            double centre = 0.55 + 0.8 * det_exp(-std::fabs(along + 150.0) / 140.0);
            Rgb warm = rgb255(255, 224, 190), cool = rgb255(150, 176, 240);
            Rgb colour = mix(cool, warm, core * clamp01(centre - 0.3));
            add_light(img, x, y, colour * (0.65 * light * centre));
        }
    }
}

// A star: a small Gaussian splat, with a wide faint halo for the bright ones.
void splat_star(RgbImage& img, double sx, double sy, double brightness, Rgb colour)
{
    int r = brightness > 0.6 ? 4 : 1;
    double sigma = 0.45 + 0.35 * brightness;
    for (int y = static_cast<int>(sy) - r; y <= static_cast<int>(sy) + r; ++y) {
        for (int x = static_cast<int>(sx) - r; x <= static_cast<int>(sx) + r; ++x) {
            double dx = x + 0.5 - sx, dy = y + 0.5 - sy;
            double d2 = dx * dx + dy * dy;
            double k = det_exp(-d2 / (2.0 * sigma * sigma)) + 0.04 * brightness * det_exp(-det_sqrt(d2) / 1.2);
            add_light(img, x, y, colour * (brightness * k));
        }
    }
}

void draw_stars(RgbImage& img, const DesertView& v)
{
    Pcg32 rng(2024u, 7u);
    const Rgb tints[] = {rgb255(190, 210, 255), rgb255(255, 255, 255), rgb255(255, 240, 210), rgb255(255, 210, 170)};
    int placed = 0;
    while (placed < 1200) {
        double x = rng.range(0.0, v.w), y = rng.range(0.0, v.horizon);
        double across, along;
        galaxy_frame(v, x, y, across, along);
        double in_band = det_exp(-(across * across) / (2.0 * 70.0 * 70.0));
        double keep = 0.35 + 0.65 * in_band;
        double u = rng.uniform();
        // Many faint stars, a few bright ones; fewer near the hazy horizon.
        double brightness = 0.06 + 0.95 * u * u * u * u * u;
        Rgb tint = tints[rng.next() % 4];
        double fade = smoothstep(v.horizon, v.horizon * 0.7, y);
        if (rng.uniform() > keep) continue;
        splat_star(img, x, y, brightness * fade, tint);
        ++placed;
    }
}

void draw_crescent_moon(RgbImage& img, const DesertView& v)
{
    add_glow(img, v.moon_x, v.moon_y, 60.0, 50.0, rgb255(120, 130, 160), 0.16);
    add_glow(img, v.moon_x, v.moon_y, 14.0, 14.0, rgb255(200, 200, 210), 0.25);
    const double r = 9.0;
    paint_shape(
        img, v.moon_x - r, v.moon_y - r, v.moon_x + r, v.moon_y + r,
        [&](double x, double y) {
            double dx = x - v.moon_x, dy = y - v.moon_y;
            double ex = dx - 4.2, ey = dy + 2.6;  // the shadowed part of the disc
            return dx * dx + dy * dy < r * r && ex * ex + ey * ey > r * r * 0.92;
        },
        [](double, double) { return rgb255(255, 246, 222); });
}

struct DuneLayer {
    double base;       // y of the troughs
    double height;     // crest height above the troughs
    double period;     // crest spacing in pixels
    double haze;       // 0 near, 1 lost in the horizon glow
    std::uint32_t seed;
};

// Phase along the dune train: crests sit at whole numbers.
double dune_phase(const DuneLayer& d, double x)
{
    return x / d.period + 0.35 * fbm_1d(x / (d.period * 1.7), 3, d.seed);
}

// Long windward rise, sharp crest, short steep slip face.
double dune_profile(double phase)
{
    double t = phase - std::floor(phase);
    const double crest = 0.72;
    if (t < crest) {
        double u = t / crest;
        return u * u * (3.0 - 2.0 * u) * 0.9 + 0.1 * u;
    }
    double u = (t - crest) / (1.0 - crest);
    return (1.0 - u) * (1.0 - u);
}

double dune_top(const DuneLayer& d, double x)
{
    double swell = 0.6 + 0.4 * (0.5 + 0.5 * fbm_1d(x / 260.0, 2, d.seed + 7u));
    return d.base - d.height * swell * dune_profile(dune_phase(d, x));
}

void draw_dunes(RgbImage& img, const DuneLayer& d)
{
    paint_below_line(img, [&](double x) { return dune_top(d, x); }, [&](double x, double y, double depth) {
        // The crest line curls down to the right inside the dune body.
        double phase = dune_phase(d, x) - depth / (d.period * 0.9);
        double t = phase - std::floor(phase);
        double lit = smoothstep(0.0, 0.25, t) * smoothstep(0.745, 0.715, t);
        // Wind-combed sand: a faint grain stretched along the slope.
        double grain = fbm(x / 30.0, (y + 0.4 * x) / 5.0, 3, d.seed + 3u);
        Rgb sand_lit = mix(rgb255(38, 40, 64), rgb255(100, 88, 100), clamp01(1.0 - depth / (d.height * 2.2)));
        Rgb sand_shade = mix(rgb255(12, 14, 30), rgb255(26, 26, 48), clamp01(1.0 - depth / d.height));
        Rgb c = mix(sand_shade, sand_lit * (1.0 + 0.06 * grain), lit);
        // Farther rows sink into the blue-grey air.
        return mix(c, rgb255(50, 58, 84), d.haze);
    });
}

bool inside_acacia(double x, double y, double cx, double ground)
{
    // Umbrella crown: a few flat, ragged clumps side by side.
    struct Clump {
        double dx, dy, rx, ry;
    };
    constexpr Clump clumps[] = {
        {-22.0, -44.0, 17.0, 6.5}, {-2.0, -48.0, 20.0, 7.0}, {19.0, -45.0, 16.0, 6.0}, {32.0, -41.0, 8.0, 4.0},
        {-34.0, -40.0, 8.0, 3.5},
    };
    double ragged = 0.22 * gradient_noise(x / 3.0, y / 2.0, 91u) + 0.12 * gradient_noise(x / 1.3, y / 1.3, 92u);
    for (const Clump& c : clumps) {
        double ex = (x - cx - c.dx) / c.rx, ey = (y - ground - c.dy) / c.ry;
        if (ex * ex + ey * ey < 1.0 + ragged) return true;
    }
    // Trunk, forking into limbs that fan out under the clumps.
    double h = (ground - y) / 44.0;  // 0 at the ground, 1 under the crown
    if (h < 0.0 || h > 1.0) return false;
    double trunk_x = cx + 1.2 * det_sin(h * 3.0);
    if (h < 0.42) return std::fabs(x - trunk_x) < 2.3 - 0.8 * h;
    double s = (h - 0.42) / 0.58, width = 1.5 - 0.7 * s;
    const double reach[] = {-22.0, -3.0, 19.0};
    for (double r : reach)
        if (std::fabs(x - (trunk_x + r * s * (0.6 + 0.4 * s))) < width) return true;
    return false;
}

void draw_acacia(RgbImage& img, const DuneLayer& d)
{
    // Find the crest nearest the right third and stand the tree just below it.
    double cx = img.width * 0.70, best = 1e9;
    for (double x = img.width * 0.6; x < img.width * 0.8; x += 0.5) {
        double t = dune_top(d, x);
        if (t < best) {
            best = t;
            cx = x;
        }
    }
    cx -= 6.0;
    double ground = dune_top(d, cx) + 2.0;
    paint_shape(
        img, cx - 45.0, ground - 60.0, cx + 45.0, ground + 1.0,
        [&](double x, double y) { return y < ground + 0.5 && inside_acacia(x, y, cx, ground); },
        [](double, double) { return rgb255(6, 7, 14); });
}

}  // namespace

RgbImage draw_desert_night(int width, int height)
{
    RgbImage img(width, height);
    DesertView v{double(width), double(height), height * 0.66, width * 0.13, height * 0.22};
    draw_night_sky(img, v);
    draw_milky_way(img, v);
    draw_stars(img, v);
    draw_crescent_moon(img, v);
    const DuneLayer far{v.horizon + 4.0, 16.0, 140.0, 0.6, 101u};
    const DuneLayer middle{v.horizon + 36.0, 42.0, 230.0, 0.3, 102u};
    const DuneLayer near{v.horizon + 110.0, 70.0, 380.0, 0.0, 103u};
    draw_dunes(img, far);
    draw_dunes(img, middle);
    draw_acacia(img, middle);
    draw_dunes(img, near);
    vignette(img, 0.5, 0.5, 0.45, 0.1, 0.55);
    tone_map(img);
    return img;
}

}  // namespace assetgen
