/*
 * Holds the non-template painting helpers: vignettes, a sun-warmed sky, gradient lookup, bilinear
 * sampling, tone mapping and additive glows. They share the pixel-centre convention of x + 0.5.
 * The sky goes through sample_gradient, and the glow adds light that can exceed 1, so tone_map's
 * shoulder exists to roll such values back under 1.
 */
#include "paint.h"

namespace assetgen {

void vignette(RgbImage& image, double centre_x, double centre_y, double depth, double from, double to)
{
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Measures distance in fractions of the image, so a non-square image gives an
            // elliptical vignette.
            double dx = (x + 0.5) / image.width - centre_x, dy = (y + 0.5) / image.height - centre_y;
            image.at(x, y) = image.at(x, y) * (1.0 - depth * smoothstep(from, to, dx * dx + dy * dy));
        }
    }
}

void draw_sun_warmed_sky(RgbImage& image, const std::vector<GradientStop>& sky, double horizon_y,
                         double sun_x, double warmth, double spread)
{
    for (int y = 0; y < image.height; ++y) {
        // t is 0 at the top of the image and 1 at horizon_y. Rows below the horizon go past 1 and
        // clamp to the last stop.
        double t = (y + 0.5) / horizon_y;
        for (int x = 0; x < image.width; ++x) {
            // Adds warmth at the sun's column, decaying with horizontal distance over spread
            // pixels. The shift is the same in every row.
            double bias = warmth * det_exp(-std::fabs(x + 0.5 - sun_x) / spread);
            image.at(x, y) = sample_gradient(sky, t + bias);
        }
    }
}

Rgb sample_gradient(const std::vector<GradientStop>& stops, double t)
{
    // The stops must be non-empty and sorted by at; values outside their range take the end
    // colours.
    if (t <= stops.front().at) return stops.front().colour;
    if (t >= stops.back().at) return stops.back().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            double f = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            // Half-eased: smooth at the joins without flattening the middle.
            f = 0.5 * f + 0.5 * f * f * (3.0 - 2.0 * f);
            return mix(stops[i - 1].colour, stops[i].colour, f);
        }
    }
    return stops.back().colour;
}

Rgb sample_bilinear(const RgbImage& image, double x, double y)
{
    // Subtracting 0.5 maps pixel centres to whole coordinates, so sampling at (x + 0.5, y + 0.5)
    // returns pixel (x, y) exactly.
    x = clampd(x - 0.5, 0.0, image.width - 1.0);
    y = clampd(y - 0.5, 0.0, image.height - 1.0);
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    double fx = x - x0, fy = y - y0;
    Rgb top = mix(image.at(x0, y0), image.at(x1, y0), fx);
    Rgb bottom = mix(image.at(x0, y1), image.at(x1, y1), fx);
    return mix(top, bottom, fy);
}

namespace {

double shoulder(double v, double knee)
{
    // Below the knee, negative values clamp to 0 and others pass through unchanged.
    if (v <= knee) return v < 0.0 ? 0.0 : v;
    // Approaches 1 asymptotically with matching slope at the knee.
    double room = 1.0 - knee;
    return knee + room * (1.0 - det_exp(-(v - knee) / room));
}

}  // namespace

void tone_map(RgbImage& image, double knee)
{
    for (Rgb& p : image.pixels) {
        p.r = shoulder(p.r, knee);
        p.g = shoulder(p.g, knee);
        p.b = shoulder(p.b, knee);
    }
}

void add_glow(RgbImage& image, double cx, double cy, double rx, double ry, Rgb colour, double strength)
{
    for (int y = 0; y < image.height; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        for (int x = 0; x < image.width; ++x) {
            double dx = (x + 0.5 - cx) / rx;
            double d = det_sqrt(dx * dx + dy * dy);
            // Skips pixels more than 12 radii out, where the contribution is negligible.
            if (d > 12.0) continue;
            add_light(image, x, y, colour * (strength * det_exp(-d)));
        }
    }
}

}  // namespace assetgen
