// A shallow reef seen from just above the sand: sun shafts slant down
// through turquoise water, a school of fish turns overhead, and corals crowd
// in from both sides, their colours fading into blue with distance.
#include "scenes.h"

#include "../detmath.h"
#include "../noise.h"
#include "../paint.h"
#include "../random.h"

#include <vector>

namespace assetgen {

namespace {

struct ReefView {
    double w, h;
    double sun_x, sun_y;  // where the light shafts converge, above the frame
    double floor;         // y where the sand begins at the back
};

// Colour of empty water at height y, read from the depth gradient at y / h: the top row gets the
// pale first stop and y = h the darkest. For h = 400 and y = 160 the gradient is read at 0.40,
// exactly the third stop. Objects fade towards this same colour.
Rgb open_water(const ReefView& v, double y)
{
    // Static, so the stop list is built once on the first call rather than once per pixel.
    static const std::vector<GradientStop> depth = {
        {0.00, rgb255(120, 220, 226)}, {0.10, rgb255(52, 178, 204)}, {0.40, rgb255(18, 112, 160)},
        {0.75, rgb255(10, 64, 116)},   {1.00, rgb255(6, 38, 78)},
    };
    return sample_gradient(depth, y / v.h);
}

// How much of an object's own colour survives the water between it and us.
Rgb through_water(const ReefView& v, Rgb colour, double y, double distance)
{
    // The clamped distance is the mix weight: 0 keeps the object's colour, 1 gives the water
    // colour at the object's own height. The back reef's 0.55 therefore keeps 45% of its colour.
    return mix(colour, open_water(v, y), clamp01(distance));
}

void draw_water(RgbImage& img, const ReefView& v)
{
    // Runs first and overwrites every pixel, sampling at pixel centres, so every later step adds
    // to or blends over water.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = open_water(v, y + 0.5);
}

// The underside of the surface: a bright, rippling ceiling.
void draw_surface_shimmer(RgbImage& img, const ReefView& v)
{
    // Only the top 12% of rows are touched; for h = 400 that is rows 0 to 47.
    for (int y = 0; y < static_cast<int>(v.h * 0.12); ++y) {
        // The edges are given high to low, so fade is strongest at the top row and falls to zero
        // at the band's lower edge.
        double fade = smoothstep(v.h * 0.12, 0.0, y + 0.5);
        for (int x = 0; x < img.width; ++x) {
            // Noise is stretched more in x (÷36) than in y (÷7), so the ripples run in long
            // horizontal strands.
            double n = fbm((x + 0.5) / 36.0, (y + 0.5) / 7.0, 4, 201u);
            double web = 1.0 - std::fabs(n) * 3.0;
            // web is 1 where the noise crosses zero and drops below 0 once |n| passes 1/3.
            // Clamping and squaring leave only thin bright lines: |n| = 0.1 gives web 0.7 and
            // bright 0.49.
            double bright = clamp01(web) * clamp01(web);
            add_light(img, x, y, rgb255(200, 250, 250) * (0.5 * bright * fade));
        }
    }
}

void draw_light_shafts(RgbImage& img, const ReefView& v)
{
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // sun_y is -0.6h, so dy is always positive and every pixel lies below the convergence
            // point.
            double dx = x + 0.5 - v.sun_x, dy = y + 0.5 - v.sun_y;
            // Arguments are (dx, dy), so the angle is measured from straight down. Pixels on one
            // line through the sun point share an angle, and so a shaft value, which makes each
            // shaft a straight ray.
            double angle = det_atan2(dx, dy);
            // One-dimensional noise over the angle, raised by 0.15 and clamped. The next line
            // squares it to sharpen the gaps between shafts.
            double shafts = clamp01(fbm_1d(angle * 26.0, 4, 211u) * 1.8 + 0.15);
            shafts = shafts * shafts;
            double depth = (y + 0.5) / v.h;
            // The exponential dims shafts with depth; at half the image height it is about 0.27.
            // The smoothstep keeps them out of the topmost rows.
            double fade = det_exp(-depth * 2.6) * smoothstep(-0.05, 0.1, depth);
            add_light(img, x, y, rgb255(170, 240, 230) * (0.34 * shafts * fade));
        }
    }
}

void draw_back_reef(RgbImage& img, const ReefView& v)
{
    auto top = [&](double x) {
        // Smaller y is higher on screen: the line sits at least 18 px above floor, the fbm term
        // lifts it up to 26 px more per unit, and the jagged |noise| term can only raise it
        // further.
        return v.floor - 18.0 - 26.0 * (0.5 + 0.5 * fbm_1d(x / 70.0, 5, 221u)) - 6.0 * std::fabs(gradient_noise_1d(x / 9.0, 222u));
    };
    // Only y affects the colour, so the silhouette darkens downward with the water gradient.
    paint_below_line(img, top, [&](double, double y, double) {
        return through_water(v, rgb255(40, 90, 120), y, 0.55);
    });
}

void draw_sand(RgbImage& img, const ReefView& v)
{
    // Starts at the truncated floor; d is measured from the exact floor, so it can begin above
    // 0.5.
    for (int y = static_cast<int>(v.floor); y < img.height; ++y) {
        double d = y + 0.5 - v.floor;
        // At the first row z ≈ 1/6, and at d = 100 about 0.0094, so pattern coordinates change
        // fastest near the back.
        double z = 1.0 / (d + 6.0);  // perspective: pattern shrinks towards the back
        for (int x = 0; x < img.width; ++x) {
            // px is centred on the image middle so the pattern widens symmetrically. pz = 80z
            // decreases towards the viewer.
            double px = (x + 0.5 - v.w * 0.5) * z * 3.0, pz = 80.0 * z;
            // Caustics: the bright net that surface ripples focus onto the floor.
            double n = fbm(px, pz * 3.0, 3, 231u);
            // Same zero-crossing trick as the shimmer, but ×5, so lines are thinner: net is zero
            // once |n| ≥ 0.2.
            double net = clamp01(1.0 - std::fabs(n) * 5.0);
            double ripples = 0.5 + 0.5 * fbm(px * 2.0, pz * 10.0, 2, 232u);
            Rgb sand = mix(rgb255(150, 170, 150), rgb255(214, 214, 176), ripples * 0.4 + 0.3);
            sand = sand + rgb255(120, 200, 180) * (0.45 * net * net);
            // distance falls from 0.75 at the floor line to 0.15 at the bottom row, so near sand
            // keeps more of its own colour.
            double distance = 0.75 - 0.6 * smoothstep(0.0, img.height - v.floor, d);
            Rgb c = through_water(v, sand, y + 0.5, distance);
            // Soft blend over the back reef's foot.
            double edge = smoothstep(0.0, 6.0, d);
            // edge is 0 at d = 0 and 1 from d = 6 on, so only the first six rows blend with the
            // back reef or water under them.
            img.at(x, y) = mix(img.at(x, y), c, edge);
        }
    }
}

struct Capsule {
    // An axis from a to b whose radius goes linearly from ra at a to rb at b.
    double ax, ay, bx, by, ra, rb;
};

// Distance from (x, y) to the capsule's axis, relative to its local radius
// (below 1 is inside); `along` returns the position on the axis, 0..1.
double capsule_reach(const Capsule& c, double x, double y, double& along)
{
    // Quick reject: outside the axis box grown by the larger radius it returns 2.0 and leaves
    // along unset. Callers only trust along after a result below 2.
    double r = std::max(c.ra, c.rb);
    if (x < std::min(c.ax, c.bx) - r || x > std::max(c.ax, c.bx) + r || y < std::min(c.ay, c.by) - r ||
        y > std::max(c.ay, c.by) + r)
        return 2.0;
    double vx = c.bx - c.ax, vy = c.by - c.ay;
    // Projection onto the axis, clamped so that beyond either end the distance is to that
    // endpoint.
    double t = clamp01(((x - c.ax) * vx + (y - c.ay) * vy) / (vx * vx + vy * vy));
    double px = c.ax + t * vx - x, py = c.ay + t * vy - y;
    along = t;
    // Example: with ra 4 and rb 3.52, t = 0.5 gives radius 3.76, so a point 1.88 px from the axis
    // scores 0.5.
    return det_sqrt(px * px + py * py) / (c.ra + (c.rb - c.ra) * t);
}

// Staghorn coral: branches that bend, fork and taper upwards.
void grow_branches(std::vector<Capsule>& out, Pcg32& rng, double x, double y, double angle, double length,
                   double radius, int depth)
{
    // Two bent segments per branch, so the limbs curve instead of kinking.
    for (int part = 0; part < 2; ++part) {
        angle += rng.range(-0.25, 0.25);
        // After up to ±0.25 rad of wander, the clamp keeps each segment within 1.2 rad of
        // vertical. cos stays positive, so every segment ends higher than it starts.
        angle = clampd(angle, -1.2, 1.2);
        double ex = x + det_sin(angle) * length * 0.5, ey = y - det_cos(angle) * length * 0.5;
        // Each call pushes exactly two capsules. The radius carries over, so one branch tapers to
        // 0.88² ≈ 0.77.
        out.push_back({x, y, ex, ey, radius, radius * 0.88});
        x = ex;
        y = ey;
        radius *= 0.88;
    }
    if (depth == 0) return;
    // depth counts the fork levels left. Random draws happen in a fixed order, so one seed always
    // yields the same tree.
    int forks = rng.uniform() < 0.3 ? 3 : 2;
    double lean = rng.range(-0.2, 0.2);
    for (int i = 0; i < forks; ++i) {
        // Offsets are centred: ±0.5 for two forks and -1, 0, 1 for three, each scaled by a random
        // 0.35–0.75 and shifted by a shared lean.
        double spread = (i - (forks - 1) / 2.0) * rng.range(0.35, 0.75) + lean;
        double next_length = length * rng.range(0.6, 0.82);
        // angle × 0.7 pulls each child partly back towards vertical before its own spread is
        // added.
        grow_branches(out, rng, x, y, angle * 0.7 + spread, next_length, radius * 0.8, depth - 1);
    }
}

struct Bounds {
    // Starts inverted so the first capsule sets every side; an empty list returns the inverted
    // box.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};

Bounds bounds_of(const std::vector<Capsule>& caps)
{
    Bounds b;
    for (const Capsule& c : caps) {
        double r = std::max(c.ra, c.rb);
        b.x0 = std::min({b.x0, c.ax - r, c.bx - r});
        b.x1 = std::max({b.x1, c.ax + r, c.bx + r});
        b.y0 = std::min({b.y0, c.ay - r, c.by - r});
        b.y1 = std::max({b.y1, c.ay + r, c.by + r});
    }
    return b;
}

void draw_branching_coral(RgbImage& img, const ReefView& v, double x, double base, double size, Rgb colour,
                          double distance, std::uint32_t seed)
{
    std::vector<Capsule> caps;
    // Fixed seed, so the same arguments always grow the same coral.
    Pcg32 rng(seed, 3u);
    for (int stem = 0; stem < 7; ++stem) {
        // Stems spread from -1 to 1 in thirds; stem 3 is the centre one.
        double spread = (stem - 3) / 3.0;
        // Draws one at a time: argument evaluation order is unspecified.
        double angle = spread * 0.75 + rng.range(-0.15, 0.15);
        double length = size * rng.range(0.32, 0.45);
        grow_branches(caps, rng, x + spread * size * 0.25, base + 2.0, angle, length, size * 0.07, 2);
    }
    Bounds b = bounds_of(caps);
    const Rgb tip = mix(colour, rgb255(255, 240, 220), 0.45);
    // The box bottom is clipped at base + 2, the root line the stems start from.
    paint_shape(
        img, b.x0, b.y0, b.x1, std::min(b.y1, base + 2.0),
        [&](double px, double py) {
            double along;
            for (const Capsule& c : caps)
                if (capsule_reach(c, px, py, along) < 1.0) return py < base + 2.0;
            return false;
        },
        [&](double px, double py) {
            double best = 2.0, along = 0.0, a;
            // hit defaults to the first capsule so it is never null. The seven stems guarantee
            // caps is not empty.
            const Capsule* hit = &caps[0];
            for (const Capsule& c : caps) {
                double r = capsule_reach(c, px, py, a);
                if (r < best) {
                    best = r;
                    along = a;
                    hit = &c;
                }
            }
            // Round branches: darker towards their edges, lit from above-left.
            double side = ((px - hit->ax) * (hit->by - hit->ay) - (py - hit->ay) * (hit->bx - hit->ax)) >= 0 ? 1.0 : -1.0;
            double round = det_sqrt(clamp01(1.0 - best * best));
            // On the axis light is 0.9. At the rim it is 0.4 on one side and 0.7 on the other.
            double light = 0.55 + 0.35 * round - 0.15 * side * best;
            double height = clamp01((base - py) / (size * 1.2));
            Rgb c = mix(colour * 0.7, tip, clamp01(height * 0.5 + along * 0.2)) * light;
            // Lower parts get up to 0.25 more water than the tips.
            return through_water(v, c, py, distance + 0.25 * (1.0 - height));
        });
}

void draw_brain_coral(RgbImage& img, const ReefView& v, double cx, double base, double rx, double ry, Rgb colour,
                      double distance)
{
    paint_shape(
        img, cx - rx, base - ry, cx + rx, base + 2.0,
        [&](double x, double y) {
            double dx = (x - cx) / rx, dy = (y - base) / ry;
            double lumpy = 0.06 * gradient_noise(x / 8.0, y / 8.0, 241u);
            // An ellipse centred on the base line with its outline wobbled by noise. Only the
            // upper half, plus 1.5 px, is kept.
            return y < base + 1.5 && dx * dx + dy * dy < 1.0 + lumpy;
        },
        [&](double x, double y) {
            double dx = (x - cx) / rx, dy = (y - base) / ry;
            double dome = det_sqrt(clamp01(1.0 - dx * dx - dy * dy));
            // Meandering grooves of the polyp ridges.
            double n = fbm(x / 26.0, y / 26.0, 3, 242u);
            // The sine of noise × 34 turns many contour levels of one noise field into bands,
            // which the smoothstep sharpens.
            double grooves = smoothstep(0.25, 0.75, std::fabs(det_sin(n * 34.0)));
            // dy is negative above the base, so the top of the dome is lit more.
            double light = (0.35 + 0.6 * dome * (0.6 - 0.4 * dy)) * (0.62 + 0.38 * grooves);
            return through_water(v, colour * light, y, distance + 0.15 * (1.0 - dome));
        });
}

void draw_sea_fan(RgbImage& img, const ReefView& v, double cx, double base, double size, double distance)
{
    const Rgb purple = rgb255(150, 70, 150);
    paint_shape(
        img, cx - size, base - size * 1.1, cx + size, base,
        [&](double x, double y) {
            // dy grows upwards, so anything below the base is rejected on the next line.
            double dx = (x - cx) / size, dy = (base - y) / (size * 1.05);
            double r = det_sqrt(dx * dx + dy * dy);
            if (dy < 0.0 || r > 1.0 - 0.08 * gradient_noise(x / 9.0, y / 9.0, 251u)) return false;
            // The stalk is tested before the central hole (r < 0.18) so it shows through.
            if (std::fabs(x - cx) < 1.6 && dy < 0.3) return true;  // stalk
            if (r < 0.18) return false;
            // A lace of radial ribs joined by wavy cross-threads.
            double angle = det_atan2(dx, dy);
            double rib = std::fabs(det_sin(angle * 22.0 + r * 3.0));
            double ring = std::fabs(det_sin(r * 55.0 + 2.0 * gradient_noise(x / 6.0, y / 6.0, 252u)));
            // Lace: near-zero sine marks a rib every π/22 rad of angle and a thread every π/55 of
            // radius.
            return rib < 0.22 || ring < 0.16;
        },
        [&](double, double y) {
            // Light runs from 0.7 at the base to 1.0 at size above it.
            double light = 0.7 + 0.3 * clamp01((base - y) / size);
            return through_water(v, purple * light, y, distance);
        });
}

void draw_tube_sponges(RgbImage& img, const ReefView& v, double x, double base, double distance)
{
    struct Tube {
        double dx, height, radius, lean;
    };
    constexpr Tube tubes[] = {
        {-16.0, 66.0, 7.0, -0.22}, {0.0, 92.0, 8.5, -0.05}, {14.0, 58.0, 6.5, 0.16}, {25.0, 36.0, 5.5, 0.35},
    };
    const Rgb sponge = rgb255(176, 64, 140);
    for (const Tube& t : tubes) {
        // Work in the tube's own frame: u across, h up its axis.
        auto frame = [&](double px, double py, double& u, double& h) {
            double rx = px - (x + t.dx), ry = base - py;
            h = rx * det_sin(t.lean) + ry * det_cos(t.lean);
            // A rotation by lean: h runs up the tube's axis, and u runs across it scaled by the
            // radius, so |u| < 1 is inside the wall.
            u = (rx * det_cos(t.lean) - ry * det_sin(t.lean)) / t.radius;
        };
        paint_shape(
            img, x + t.dx - t.height * 0.4 - t.radius - 3.0, base - t.height - t.radius - 3.0,
            x + t.dx + t.height * 0.4 + t.radius + 3.0, base,
            [&](double px, double py) {
                double u, h;
                frame(px, py, u, h);
                // The top 14 px flare by up to 15%. rim gives the tube a rounded cap up to 2.5 px
                // above height.
                double flare = 1.0 + 0.15 * smoothstep(t.height - 14.0, t.height, h);
                double rim = t.height + 2.5 * det_sqrt(clamp01(1.0 - u * u));
                return h > -2.0 && h < rim && std::fabs(u) < flare && py < base + 1.0;
            },
            [&](double px, double py) {
                double u, h;
                frame(px, py, u, h);
                double round = det_sqrt(clamp01(1.0 - u * u));
                // The dark open mouth: an ellipse inside the rim.
                double mouth = (h - t.height) / 2.0;
                // An ellipse about 1.5 px tall along h and 0.74 wide in u, centred on the tube's
                // top.
                bool inside_mouth = u * u + mouth * mouth < 0.55;
                // The (0.95 - 0.3u) term lights one wall: u = -1 gives 1.25 and u = 1 gives 0.65.
                double light = (0.4 + 0.6 * round) * (0.95 - 0.3 * u) * (0.8 + 0.2 * clamp01(h / t.height));
                Rgb c = inside_mouth ? rgb255(40, 10, 40) : sponge * light;
                return through_water(v, c, py, distance);
            });
    }
}

// Rock the corals grow on: a mound, darker and greener low down.
void draw_reef_mound(RgbImage& img, const ReefView& v, double x0, double x1, double peak_x, double peak_y,
                     std::uint32_t seed)
{
    auto top = [&](double x) {
        double t = x < peak_x ? (x - x0) / (peak_x - x0) : (x1 - x) / (x1 - peak_x);
        t = clamp01(t);
        // t runs 0..1 from x0 up to the peak and from x1 up to the peak, and is eased by
        // smoothstep. The line goes from just below the frame (h + 4) up to peak_y.
        double rise = t * t * (3.0 - 2.0 * t);
        double bumps = 6.0 * fbm_1d(x / 18.0, 4, seed);
        return v.h + 4.0 - (v.h + 4.0 - peak_y) * rise + bumps;
    };
    paint_below_line(img, top, [&](double x, double y, double depth) {
        double n = fbm(x / 12.0, y / 12.0, 5, seed + 1u);
        double crust = smoothstep(-0.2, 0.4, n);
        Rgb rock = mix(rgb255(70, 84, 72), rgb255(150, 136, 104), crust);
        // Patches of pink coralline crust and green algae.
        rock = mix(rock, rgb255(200, 104, 140), smoothstep(0.25, 0.55, fbm(x / 7.0, y / 7.0, 3, seed + 2u)) * 0.7);
        rock = mix(rock, rgb255(96, 150, 96), smoothstep(0.3, 0.6, fbm(x / 9.0, y / 6.0, 3, seed + 3u)) * 0.6);
        // Darkens by up to half as the callback's third argument grows from 0 to 45.
        double light = 1.0 - 0.5 * smoothstep(0.0, 45.0, depth);
        return through_water(v, rock * light, y, 0.15);
    });
}

void draw_table_coral(RgbImage& img, const ReefView& v, double cx, double top, double rx, double distance)
{
    const Rgb colour = rgb255(190, 170, 120);
    paint_shape(
        img, cx - rx, top - 6.0, cx + rx, top + 30.0,
        [&](double x, double y) {
            // A flat ellipse 5.5 px in half-thickness forms the plate. The stalk below it widens
            // by 0.12 px per row.
            double dx = (x - cx) / rx, dy = (y - top) / 5.5;
            double edge = 0.06 * gradient_noise(x / 5.0, 3.0, 261u);
            if (dx * dx + dy * dy < 1.0 + edge) return true;
            return std::fabs(x - cx) < 3.5 + (y - top) * 0.12 && y > top;  // stalk
        },
        [&](double x, double y) {
            // upper is 0.5 on the plate's centre line and 1 at 5.5 px above it.
            double upper = clamp01((top - y) / 5.5 * 0.5 + 0.5);
            double ribs = 0.85 + 0.15 * det_sin((x - cx) / 2.2);
            return through_water(v, colour * ((0.45 + 0.55 * upper) * ribs), y, distance);
        });
}

// One fish: an almond body with a forked tail, facing +x or -x.
bool inside_fish(double x, double y, double cx, double cy, double len, double facing)
{
    // Multiplying by facing puts the tail at negative u for both directions. u and w are in body
    // lengths.
    double u = (x - cx) / len * facing, w = (y - cy) / len;
    if (u > -0.5 && u < 0.5) {
        // Example: at u = 0.25 the half-thickness is 0.2 · 0.866 · 0.9375 ≈ 0.16.
        double half = 0.2 * det_sqrt(clamp01(1.0 - (2.0 * u) * (2.0 * u))) * (1.0 - 0.25 * u);
        if (std::fabs(w) < half) return true;
    }
    double tu = -0.5 - u;  // behind the body
    // The lower bound on |w| cuts the fork's notch: at tu = 0.2 the tail spans 0.08 < |w| < 0.22.
    return tu > -0.05 && tu < 0.22 && std::fabs(w) < 0.04 + tu * 0.9 && std::fabs(w) > tu * 0.5 - 0.02;
}

void draw_fish_school(RgbImage& img, const ReefView& v)
{
    Pcg32 rng(77u, 5u);
    for (int i = 0; i < 46; ++i) {
        // A loose swirl of fish, smaller and bluer towards its far side.
        double a = rng.range(0.0, kTwoPi), r = det_sqrt(rng.uniform());
        double cx = v.w * 0.60 + r * 78.0 * det_cos(a), cy = v.h * 0.33 + r * 34.0 * det_sin(a);
        double depth = rng.uniform();
        // Nearer fish (depth 0) are 14 px long and the farthest are 9 px.
        double len = 9.0 + 5.0 * (1.0 - depth);
        double facing = 1.0, tilt = 0.06 * det_sin(a * 2.0);
        paint_shape(
            img, cx - len, cy - len * 0.4, cx + len, cy + len * 0.4,
            [&](double x, double y) { return inside_fish(x, y - (x - cx) * tilt, cx, cy, len, facing); },
            [&](double, double y) {
                double belly = clamp01((y - cy) / (len * 0.2) * 0.5 + 0.5);
                Rgb c = mix(rgb255(70, 110, 140), rgb255(200, 230, 235), belly);
                // Water amount runs from 0.25 to 0.70 with depth.
                return through_water(v, c, y, 0.25 + 0.45 * depth);
            });
    }
}

void draw_reef_fish(RgbImage& img, const ReefView& v, double cx, double cy, double len, double facing, Rgb body,
                    Rgb stripe)
{
    paint_shape(
        img, cx - len, cy - len * 0.45, cx + len, cy + len * 0.45,
        [&](double x, double y) { return inside_fish(x, y, cx, cy, len, facing); },
        [&](double x, double y) {
            double u = (x - cx) / len * facing;
            bool band = std::fabs(u - 0.12) < 0.06 || std::fabs(u + 0.22) < 0.05;
            // The back, above cy, is lit up to 25% more than the belly.
            double shade = 0.75 + 0.25 * clamp01((cy - y) / (len * 0.2) * 0.5 + 0.5);
            return through_water(v, (band ? stripe : body) * shade, y, 0.12);
        });
}

void draw_bubbles(RgbImage& img, const ReefView& v)
{
    Pcg32 rng(31u, 9u);
    // The column starts at 0.22w, 0.55h and rises bubble by bubble.
    double x = v.w * 0.22, y = v.h * 0.55;
    for (int i = 0; i < 9; ++i) {
        double r = 1.4 + 1.6 * rng.uniform();
        double bx = x + 3.0 * det_sin(i * 1.7), by = y;
        paint_shape(
            img, bx - r - 1, by - r - 1, bx + r + 1, by + r + 1,
            [&](double px, double py) {
                double d = det_sqrt((px - bx) * (px - bx) + (py - by) * (py - by));
                // Only the outer 45% of the radius is filled, so each bubble is a ring.
                return d < r && d > r * 0.55;
            },
            [](double, double) { return rgb255(210, 250, 250); }, 6);
        // Each next bubble is 9–16 px higher.
        y -= 9.0 + 7.0 * rng.uniform();
    }
}

}  // namespace

// Steps paint back to front, so each later step covers the earlier ones.
RgbImage draw_coral_reef(int width, int height)
{
    RgbImage img(width, height);
    // The sun point sits at 0.62w, 0.6h above the top edge, and the sand starts at 0.70h.
    ReefView v{double(width), double(height), width * 0.62, -height * 0.6, height * 0.70};
    draw_water(img, v);
    draw_surface_shimmer(img, v);
    draw_light_shafts(img, v);
    draw_back_reef(img, v);
    draw_sand(img, v);
    // The school is drawn before any coral so that corals overlap it.
    draw_fish_school(img, v);

    // Back row, hazier.
    draw_sea_fan(img, v, v.w * 0.10, v.h * 0.78, 70.0, 0.3);
    draw_branching_coral(img, v, v.w * 0.76, v.h * 0.80, 70.0, rgb255(230, 110, 150), 0.4, 11u);
    draw_branching_coral(img, v, v.w * 0.52, v.h * 0.76, 40.0, rgb255(200, 120, 170), 0.55, 14u);
    // The rock the front row grows on.
    draw_reef_mound(img, v, -10.0, v.w * 0.46, v.w * 0.06, v.h * 0.76, 271u);
    draw_reef_mound(img, v, v.w * 0.60, v.w + 10.0, v.w * 0.94, v.h * 0.74, 272u);
    // Front row, vivid.
    draw_tube_sponges(img, v, v.w * 0.86, v.h * 0.84, 0.12);
    draw_table_coral(img, v, v.w * 0.73, v.h * 0.80, 44.0, 0.15);
    draw_brain_coral(img, v, v.w * 0.16, v.h * 0.86, 26.0, 20.0, rgb255(190, 120, 170), 0.1);
    draw_brain_coral(img, v, v.w * 0.80, v.h * 0.90, 24.0, 18.0, rgb255(120, 170, 190), 0.1);
    // Front-row bases at or below the bottom edge let the frame cut these shapes off.
    draw_branching_coral(img, v, v.w * 0.24, v.h * 0.90, 110.0, rgb255(250, 130, 70), 0.06, 12u);
    draw_brain_coral(img, v, v.w * 0.40, v.h * 0.99, 46.0, 36.0, rgb255(214, 196, 112), 0.06);
    draw_brain_coral(img, v, v.w * 0.04, v.h * 1.01, 48.0, 40.0, rgb255(140, 200, 140), 0.06);
    draw_branching_coral(img, v, v.w * 0.95, v.h * 1.01, 80.0, rgb255(255, 206, 90), 0.05, 13u);
    draw_branching_coral(img, v, v.w * 0.70, v.h * 1.02, 60.0, rgb255(240, 100, 120), 0.05, 15u);
    draw_reef_fish(img, v, v.w * 0.44, v.h * 0.62, 22.0, -1.0, rgb255(255, 150, 40), rgb255(255, 255, 255));
    draw_reef_fish(img, v, v.w * 0.56, v.h * 0.71, 16.0, 1.0, rgb255(255, 220, 40), rgb255(60, 60, 120));
    draw_bubbles(img, v);
    // Vignette and tone mapping run last, over the finished scene.
    vignette(img, 0.5, 0.4, 0.5, 0.1, 0.6);
    tone_map(img);
    return img;
}

}  // namespace assetgen
