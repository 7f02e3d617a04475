// The wall the pictures hang on: dark damask under a soft spotlight, with a
// gilt frame and a velvet mat around the picture box. Everything fades to
// black towards the edges, so a larger screen's black surround and a smaller
// screen's cut both look intended.
#include "scenes.h"

#include "../detmath.h"
#include "../layout.h"
#include "../noise.h"
#include "../paint.h"

namespace assetgen {

namespace {

// Frame geometry, outwards from the picture box.
constexpr double kBevel = 3.0;      // light bevel cut into the mat, next to the box
constexpr double kMat = 16.0;       // velvet mat around the box
constexpr double kMoulding = 18.0;  // gilt moulding around the mat

struct Rect {
    double x0, y0, x1, y1;
};

constexpr Rect kBox{kBoxLeft, kBoxTop, kBoxLeft + kBoxWidth, kBoxTop + kBoxHeight};

Rect grow(Rect r, double by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

// Distance inwards from the rectangle's edge (negative outside), and which
// side is nearest: 0 top, 1 right, 2 bottom, 3 left. Corners split on the
// diagonal, like mitred frame joints.
double inset(const Rect& r, double x, double y, int& side)
{
    double d[4] = {y - r.y0, r.x1 - x, r.y1 - y, x - r.x0};
    side = 0;
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[side]) side = i;
    return d[side];
}

// A motif repeating on a staggered grid: a diamond trellis with a small
// four-petalled flower at each crossing and a dot in each diamond.
double damask(double x, double y)
{
    const double cell = 36.0;
    double u = x / cell, v = y / cell;
    double fu = u - std::floor(u), fv = v - std::floor(v);
    // Trellis lines along both diagonals, a pixel and a half wide.
    double d1 = std::fabs((fu + fv) - std::floor(fu + fv + 0.5));
    double d2 = std::fabs((fu - fv) - std::floor(fu - fv + 0.5));
    double line = smoothstep(0.045, 0.02, std::min(d1, d2));
    // Flower at the cell corner (the trellis crossings).
    double cx = (fu < 0.5 ? fu : fu - 1.0), cy = (fv < 0.5 ? fv : fv - 1.0);
    double r = det_sqrt(cx * cx + cy * cy);
    double angle = det_atan2(cy, cx);
    double petal = 0.13 * (0.55 + 0.45 * std::fabs(det_cos(2.0 * angle)));
    double flower = smoothstep(petal + 0.02, petal - 0.01, r) * smoothstep(0.02, 0.04, r);
    // Dot in the middle of each diamond.
    double mx = fu - 0.5, my = fv - 0.5;
    double dot = smoothstep(0.06, 0.035, det_sqrt(mx * mx + my * my));
    return std::max({line * 0.8, flower, dot * 0.7});
}

Rgb wall(double x, double y)
{
    Rgb base = rgb255(24, 20, 32);
    Rgb pattern = rgb255(44, 36, 54);
    double grain = 0.04 * fbm(x / 3.0, y / 3.0, 2, 601u) + 0.05 * fbm(x / 90.0, y / 90.0, 3, 602u);
    return mix(base, pattern, damask(x, y)) * (1.0 + grain);
}

// Gilt moulding: a rounded profile with a bead run along its inner lip,
// lit from the upper left.
Rgb moulding(double across, int side, double along)
{
    // across: 0 at the outer edge, 1 at the inner edge.
    double h = det_sin(across * kPi);             // rounded cross-section
    double slope = det_cos(across * kPi);         // > 0: rising towards the inside
    bool bead_band = across > 0.72 && across < 0.92;
    double bead = 0.0;
    if (bead_band) {
        double b = (along / 4.0) - std::floor(along / 4.0) - 0.5;
        double a = (across - 0.82) / 0.1;
        double r2 = b * b * 4.0 + a * a;
        bead = clamp01(1.0 - r2);
        slope = -a * 1.5;
    }
    // Outward normal of each side, and light from the upper left.
    static const double nx[4] = {0.0, 1.0, 0.0, -1.0}, ny[4] = {-1.0, 0.0, 1.0, 0.0};
    double facing = slope * (nx[side] * -0.7071 + ny[side] * -0.7071);
    double light = clamp01(0.45 + 0.55 * facing + 0.15 * h + 0.25 * bead);
    Rgb dark = rgb255(44, 30, 16), mid = rgb255(130, 96, 52), bright = rgb255(236, 196, 128);
    Rgb c = light < 0.5 ? mix(dark, mid, light * 2.0) : mix(mid, bright, (light - 0.5) * 2.0);
    // A fine burnish so the gilt is not plastic-smooth.
    return c * (0.94 + 0.06 * gradient_noise(along / 2.5, across * 4.0, 611u));
}

Rgb mat(double x, double y, double from_box)
{
    // Velvet: nearly black with a soft nap, a touch lighter away from the bevel.
    double nap = 0.06 * fbm(x / 2.0, y / 2.0, 2, 621u);
    Rgb c = mix(rgb255(16, 14, 20), rgb255(28, 24, 32), smoothstep(0.0, kMat, from_box));
    return c * (1.0 + nap);
}

Rgb bevel(double depth, int side)
{
    // The cut edge of the mat catches the light on the far (lower right) sides.
    double lit = (side == 1 || side == 2) ? 1.0 : 0.55;
    return mix(rgb255(120, 104, 80), rgb255(210, 190, 150), lit) * (0.8 + 0.2 * depth);
}

double spotlight(double x, double y)
{
    // From above the frame, pooling over it and falling away to the corners.
    double dx = (x - kScreenWidth * 0.5) / 520.0, dy = (y - kScreenHeight * 0.40) / 430.0;
    return 0.25 + 0.95 * det_exp(-(dx * dx + dy * dy) * 1.7);
}

double edge_fade(double x, double y)
{
    // Reaches black at the right and bottom edges, where a larger screen
    // continues in black; the other two edges match for balance.
    double fx = smoothstep(kScreenWidth, kScreenWidth - 150.0, x) * smoothstep(0.0, 150.0, x);
    double fy = smoothstep(kScreenHeight, kScreenHeight - 130.0, y) * smoothstep(0.0, 130.0, y);
    return fx * fy;
}

}  // namespace

RgbImage draw_gallery_background(int width, int height)
{
    RgbImage img(width, height);
    const Rect bevel_outer = grow(kBox, kBevel);
    const Rect mat_outer = grow(bevel_outer, kMat);
    const Rect frame_outer = grow(mat_outer, kMoulding);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double px = x + 0.5, py = y + 0.5;
            int side = 0;
            double in_frame = inset(frame_outer, px, py, side);
            Rgb c;
            if (in_frame < 0.0) {
                c = wall(px, py);
                // Soft shadow the frame throws down and to the right.
                int s2 = 0;
                double shadow_in = inset(Rect{frame_outer.x0 + 8.0, frame_outer.y0 + 12.0, frame_outer.x1 + 8.0,
                                              frame_outer.y1 + 12.0},
                                         px, py, s2);
                c = c * (1.0 - 0.7 * smoothstep(-22.0, 6.0, shadow_in));
            } else if (in_frame < kMoulding) {
                double along = (side == 0 || side == 2) ? px : py;
                c = moulding(in_frame / kMoulding, side, along);
            } else {
                int mside = 0;
                double from_box = -inset(bevel_outer, px, py, mside);
                if (from_box >= 0.0) {
                    c = mat(px, py, from_box);
                    // The moulding's inner lip shades the mat a little.
                    c = c * (0.7 + 0.3 * smoothstep(kMat, kMat - 6.0, from_box));
                } else {
                    int bside = 0;
                    double depth = inset(bevel_outer, px, py, bside) / kBevel;
                    c = depth < 1.0 ? bevel(depth, bside) : rgb255(0, 0, 0);
                }
            }
            img.at(x, y) = c * (spotlight(px, py) * edge_fade(px, py));
        }
    }
    tone_map(img);
    return img;
}

}  // namespace assetgen
