/*
 * Chooses one palette for several weighted images and maps images onto it with error diffusion,
 * all under the weighted squared distance built from kWeight. build_shared_palette runs histogram
 * (6-bit bins holding weighted mean colours), then median_cut to split bins into boxes, then
 * refine for Lloyd passes with entry 0 pinned to the fixed colour. It then rounds, drops
 * duplicates, fills any shortfall and sorts. diffuse_to_palette walks rows in alternating
 * directions and looks up each pixel through a NearestCache, which builds candidate lists per
 * colour cell on first use. From the histogram onward colours are on a 0..255 scale, while
 * RgbImage channels are scaled up from 0..1.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace assetgen {

namespace {

// Channel weights of the colour distance: green matters most to the eye, and
// blue more than red in these mostly blue, violet and night-time scenes.
constexpr std::array<double, 3> kWeight = {2.0, 4.0, 3.0};

// Rounds a 0..1 channel to the nearest byte, halves going up, and clamps: 0.5 gives floor(127.5 +
// 0.5) = 128, and -0.1 or 1.2 give 0 or 255.
int to_byte(double v)
{
    double s = std::floor(v * 255.0 + 0.5);
    return s < 0.0 ? 0 : (s > 255.0 ? 255 : static_cast<int>(s));
}

// One occupied histogram cell: mean is the weighted mean colour of its pixels in 0..255 units,
// weight their summed source weights, and key the 18-bit cell index, which is used to break ties.
struct Bin {
    std::array<double, 3> mean;
    double weight;
    std::uint32_t key;
};

// Weighted squared distance with no square root, since callers only compare values. A difference
// of 10 in green alone costs 4 * 100 = 400, and the same difference in red costs 200.
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    double d = 0.0;
    for (int c = 0; c < 3; ++c) d += kWeight[c] * (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

std::vector<Bin> histogram(const std::vector<PaletteSource>& sources)
{
    // 6 bits per channel keeps dark gradients apart while staying small.
    constexpr int kBins = 64 * 64 * 64;
    std::vector<double> weight(kBins, 0.0);
    std::vector<std::array<double, 3>> sum(kBins, {0.0, 0.0, 0.0});
    for (const PaletteSource& s : sources) {
        for (const Rgb& p : s.image->pixels) {
            int r = to_byte(p.r), g = to_byte(p.g), b = to_byte(p.b);
            // The top 6 bits of each channel, with red highest: (255, 0, 0) lands in 63 << 12 =
            // 258048, and colours that differ only in their low 2 bits share a bin.
            int key = ((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2);
            // A source with weight 0 adds nothing, and bins left at zero weight are dropped below,
            // so every returned bin has positive weight; measure's division relies on this.
            weight[key] += s.weight;
            // Sums use the full byte values, so a bin's mean is the average of its actual colours
            // rather than its cell corner.
            sum[key][0] += static_cast<double>(r) * s.weight;
            sum[key][1] += static_cast<double>(g) * s.weight;
            sum[key][2] += static_cast<double>(b) * s.weight;
        }
    }
    std::vector<Bin> bins;
    for (int k = 0; k < kBins; ++k) {
        if (weight[k] <= 0.0) continue;
        bins.push_back({{sum[k][0] / weight[k], sum[k][1] / weight[k], sum[k][2] / weight[k]},
                        weight[k], static_cast<std::uint32_t>(k)});
    }
    return bins;
}

// A contiguous range [begin, end) of the bins vector; median_cut sorts each range in place, so
// boxes never overlap.
struct Box {
    std::size_t begin, end;
    double error;  // weighted squared error around the box mean
    int axis;      // channel with the largest weighted spread
};

// Computes the weight-averaged colour of the range, then the weighted squared spread around it for
// each channel, using the same kWeight as distance; error is their sum. The range must be
// non-empty with positive total weight, or the mean divides by zero.
Box measure(const std::vector<Bin>& bins, std::size_t begin, std::size_t end)
{
    std::array<double, 3> mean{0, 0, 0};
    double w = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 3; ++c) mean[c] += bins[i].mean[c] * bins[i].weight;
        w += bins[i].weight;
    }
    for (int c = 0; c < 3; ++c) mean[c] /= w;
    std::array<double, 3> spread{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i)
        for (int c = 0; c < 3; ++c) {
            double d = bins[i].mean[c] - mean[c];
            spread[c] += kWeight[c] * d * d * bins[i].weight;
        }
    int axis = 0;
    // On equal spreads the earlier channel wins, so red is chosen before green and green before
    // blue.
    for (int c = 1; c < 3; ++c)
        if (spread[c] > spread[axis]) axis = c;
    return {begin, end, spread[0] + spread[1] + spread[2], axis};
}

// Splits until there are count boxes or no box has two bins left, so it can return fewer than
// count centres; bins are reordered in place.
std::vector<std::array<double, 3>> median_cut(std::vector<Bin>& bins, int count)
{
    std::vector<Box> boxes{measure(bins, 0, bins.size())};
    while (static_cast<int>(boxes.size()) < count) {
        int pick = -1;
        // Picks the box with the largest error among those with at least two bins; on equal error
        // the earliest box wins.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            if (pick < 0 || boxes[i].error > boxes[pick].error) pick = static_cast<int>(i);
        }
        if (pick < 0) break;
        Box box = boxes[pick];
        int axis = box.axis;
        // A total order (value, then bin key) makes the sort result unique.
        std::sort(bins.begin() + box.begin, bins.begin() + box.end, [axis](const Bin& a, const Bin& b) {
            if (a.mean[axis] != b.mean[axis]) return a.mean[axis] < b.mean[axis];
            return a.key < b.key;
        });
        double total = 0.0;
        for (std::size_t i = box.begin; i < box.end; ++i) total += bins[i].weight;
        double acc = 0.0;
        std::size_t split = box.begin + 1;
        // Walks the sorted range until half the weight is covered. split starts at begin + 1 and
        // stops by end - 1, so both halves get a bin. With weights 1, 1, 5 (total 7), the running
        // sum is 1 then 2 and never reaches 3.5, so split ends at begin + 2. With weights 5, 1, 1
        // the walk stops at once with split = begin + 1.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            acc += bins[i].weight;
            split = i + 1;
            if (acc >= total / 2.0) break;
        }
        // The left half keeps the picked slot and the right half is appended, so boxes grow by
        // exactly one per pass.
        boxes[pick] = measure(bins, box.begin, split);
        boxes.push_back(measure(bins, split, box.end));
    }
    std::vector<std::array<double, 3>> centres;
    for (const Box& b : boxes) {
        std::array<double, 3> m{0, 0, 0};
        double w = 0.0;
        for (std::size_t i = b.begin; i < b.end; ++i) {
            for (int c = 0; c < 3; ++c) m[c] += bins[i].mean[c] * bins[i].weight;
            w += bins[i].weight;
        }
        for (int c = 0; c < 3; ++c) m[c] /= w;
        centres.push_back(m);
    }
    return centres;
}

// Lloyd iterations over the histogram; centre 0 stays pinned.
void refine(const std::vector<Bin>& bins, std::vector<std::array<double, 3>>& centres, int iterations)
{
    std::vector<int> owner(bins.size(), 0);
    // Each pass assigns every bin to its nearest centre, then moves centres 1 and up to the
    // weighted mean of the bins they won; centre 0 still takes bins but never moves.
    for (int it = 0; it < iterations; ++it) {
        std::vector<std::array<double, 3>> sum(centres.size(), {0, 0, 0});
        std::vector<double> weight(centres.size(), 0.0);
        std::size_t worst = 0;
        double worst_error = -1.0;
        for (std::size_t i = 0; i < bins.size(); ++i) {
            // Ties go to the lower index, so a bin equally close to the fixed colour and to
            // another centre counts toward centre 0.
            int best = 0;
            double best_d = std::numeric_limits<double>::max();
            for (std::size_t c = 0; c < centres.size(); ++c) {
                double d = distance(bins[i].mean, centres[c]);
                if (d < best_d) {
                    best_d = d;
                    best = static_cast<int>(c);
                }
            }
            owner[i] = best;
            for (int c = 0; c < 3; ++c) sum[best][c] += bins[i].mean[c] * bins[i].weight;
            weight[best] += bins[i].weight;
            // Tracks the bin with the largest weighted error, keeping the first one on ties; idle
            // centres move to it.
            if (best_d * bins[i].weight > worst_error) {
                worst_error = best_d * bins[i].weight;
                worst = i;
            }
        }
        // Starting at 1 keeps centre 0 on the fixed colour. Every idle centre in one pass moves to
        // the same bin, and any duplicates this creates are dropped when build_shared_palette
        // rounds and deduplicates.
        for (std::size_t c = 1; c < centres.size(); ++c) {
            if (weight[c] > 0.0) {
                for (int k = 0; k < 3; ++k) centres[c][k] = sum[c][k] / weight[c];
            } else {
                // An idle centre moves to the colour served worst.
                centres[c] = bins[worst].mean;
            }
        }
    }
}

Rgb8 round_colour(const std::array<double, 3>& c)
{
    auto b = [](double v) {
        double s = std::floor(v + 0.5);
        return static_cast<std::uint8_t>(s < 0.0 ? 0 : (s > 255.0 ? 255 : s));
    };
    return {b(c[0]), b(c[1]), b(c[2])};
}

// Integer luma using the weights 0.299, 0.587 and 0.114 scaled by 1000, so white is 255000; as
// integers, equal values compare exactly.
int brightness(Rgb8 c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

}  // namespace

Palette build_shared_palette(const std::vector<PaletteSource>& sources, int size, Rgb8 fixed)
{
    // Indices are stored in one byte, which caps the palette at 256.
    if (size < 1 || size > 256) throw std::invalid_argument("palette size must be 1..256");
    std::vector<Bin> bins = histogram(sources);
    // The fixed colour is centre 0 and, because it is added first, palette entry 0.
    std::vector<std::array<double, 3>> centres{{double(fixed.r), double(fixed.g), double(fixed.b)}};
    // With no weighted pixels, or with size 1, only the fixed colour comes from here; the fill
    // loop below supplies the rest.
    if (!bins.empty() && size > 1) {
        for (const auto& c : median_cut(bins, size - 1)) centres.push_back(c);
        // Restores key order after median_cut's in-place sorts. refine then visits bins in an
        // order that depends only on the histogram, which fixes its floating-point sums and which
        // bin wins a tie for worst.
        std::sort(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) { return a.key < b.key; });
        refine(bins, centres, 12);
    }

    Palette palette;
    auto add = [&palette](Rgb8 c) {
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    };
    for (const auto& c : centres) {
        if (static_cast<int>(palette.size()) == size) break;
        add(round_colour(c));
    }
    // Centres that rounded onto each other leave gaps: fill them with the
    // image colours farthest from everything chosen so far, then with a grey
    // ramp if the images simply have too few colours.
    while (static_cast<int>(palette.size()) < size) {
        // Each round adds the bin colour farthest from its nearest palette entry. far stays -1
        // when every bin's rounded colour is already present.
        double far = -1.0;
        Rgb8 pick{};
        for (const Bin& b : bins) {
            Rgb8 c = round_colour(b.mean);
            if (std::find(palette.begin(), palette.end(), c) != palette.end()) continue;
            double nearest = std::numeric_limits<double>::max();
            for (Rgb8 p : palette)
                nearest = std::min(nearest, distance(b.mean, {double(p.r), double(p.g), double(p.b)}));
            // The test is strictly greater, so among equally far bins the lowest key wins.
            if (nearest > far) {
                far = nearest;
                pick = c;
            }
        }
        if (far < 0.0) {
            for (int v = 0; v < 256 && static_cast<int>(palette.size()) < size; ++v) {
                // Because 167 is odd, v * 167 mod 256 visits every grey exactly once, in a
                // scattered order: 0, 167, 78, 245, 156 and so on. A palette under 256 entries
                // lacks at least as many greys as it has free slots, so this pass always fills it
                // and the while loop ends.
                auto g = static_cast<std::uint8_t>((v * 167) & 255);
                add({g, g, g});
            }
            continue;
        }
        palette.push_back(pick);
    }
    // Entry 0 stays the fixed colour. The rest sort by brightness, then red, green and blue, which
    // is a total order over distinct colours, so equal inputs give an identical palette.
    std::sort(palette.begin() + 1, palette.end(), [](Rgb8 a, Rgb8 b) {
        if (brightness(a) != brightness(b)) return brightness(a) < brightness(b);
        if (a.r != b.r) return a.r < b.r;
        if (a.g != b.g) return a.g < b.g;
        return a.b < b.b;
    });
    return palette;
}

// Linear scan in byte units; ties go to the lowest index, and an empty palette returns 0.
int nearest_palette_index(const Palette& palette, int r, int g, int b)
{
    int best = 0;
    double best_d = std::numeric_limits<double>::max();
    std::array<double, 3> want{double(r), double(g), double(b)};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        double d = distance(want, {double(palette[i].r), double(palette[i].g), double(palette[i].b)});
        if (d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

namespace {

// Per 8x8x8 cell of colour space, the palette entries that can be nearest to
// some point of the cell: an exact nearest search at a fraction of the cost.
class NearestCache {
public:
    // There are 32 cells of 8 values per channel, covering 0..255. The cache keeps a reference, so
    // the palette must outlive it. Cell lists start empty and are built on first use.
    explicit NearestCache(const Palette& palette) : palette_(palette), cells_(32 * 32 * 32) {}

    int nearest(const std::array<double, 3>& v)
    {
        // The cell index has red most significant: (100, 200, 255) gives cells (12, 25, 31) and
        // index 12 * 1024 + 25 * 32 + 31 = 13119. min(31, ...) keeps 255 in the last cell.
        int cell = 0;
        std::array<int, 3> ci{};
        for (int c = 0; c < 3; ++c) {
            ci[c] = std::min(31, static_cast<int>(v[c] / 8.0));
            cell = cell * 32 + ci[c];
        }
        std::vector<int>& cand = cells_[cell];
        // An empty list marks a cell that is not built yet. A non-empty palette always yields at
        // least one candidate: the entry whose farthest distance set the bound.
        if (cand.empty()) cand = candidates(ci);
        // Exact search over the candidates. They are listed in index order, so ties keep the lower
        // palette index, as nearest_palette_index does.
        int best = cand[0];
        double best_d = std::numeric_limits<double>::max();
        for (int i : cand) {
            double d = distance(v, {double(palette_[i].r), double(palette_[i].g), double(palette_[i].b)});
            if (d < best_d) {
                best_d = d;
                best = i;
            }
        }
        return best;
    }

private:
    // For each entry, lo is the weighted squared distance from the cell's closest point to the
    // entry and hi the distance from its farthest point. bound is the smallest hi: that entry is
    // within bound of every point in the cell, so any entry whose lo exceeds bound is never
    // nearest there and is left out.
    std::vector<int> candidates(const std::array<int, 3>& ci) const
    {
        std::vector<double> lo(palette_.size()), hi(palette_.size());
        double bound = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            double p[3] = {double(palette_[i].r), double(palette_[i].g), double(palette_[i].b)};
            double dlo = 0.0, dhi = 0.0;
            for (int c = 0; c < 3; ++c) {
                double a = ci[c] * 8.0, b = ci[c] == 31 ? 256.0 : a + 8.0;
                // Per axis, the gap from the cell's interval [a, b] to the entry gives the closest
                // point (zero when the entry is inside), and the farther face gives the farthest.
                // The distance is a sum over channels, so summing these per-axis extremes yields
                // the exact minimum and maximum.
                double inside = p[c] < a ? a - p[c] : (p[c] > b ? p[c] - b : 0.0);
                double outside = std::max(std::fabs(p[c] - a), std::fabs(p[c] - b));
                dlo += kWeight[c] * inside * inside;
                dhi += kWeight[c] * outside * outside;
            }
            lo[i] = dlo;
            hi[i] = dhi;
            bound = std::min(bound, dhi);
        }
        std::vector<int> out;
        for (std::size_t i = 0; i < palette_.size(); ++i)
            if (lo[i] <= bound) out.push_back(static_cast<int>(i));
        return out;
    }

    const Palette& palette_;
    std::vector<std::vector<int>> cells_;
};

}  // namespace

IndexedImage diffuse_to_palette(const RgbImage& image, const Palette& palette)
{
    IndexedImage out{image.width, image.height, std::vector<std::uint8_t>(image.pixels.size())};
    NearestCache cache(palette);
    const int w = image.width;
    // Error rows for this row and the next, padded by one slot at each end so that x + 1 ± 1 stays
    // in range. Error pushed past an edge lands in padding that is never read.
    std::vector<std::array<double, 3>> cur(w + 2, {0, 0, 0}), next(w + 2, {0, 0, 0});
    for (int y = 0; y < image.height; ++y) {
        // Even rows run left to right and odd rows right to left; step mirrors the kernel to
        // match.
        const bool forward = (y % 2) == 0;
        const int step = forward ? 1 : -1;
        for (int i = 0; i < w; ++i) {
            const int x = forward ? i : w - 1 - i;
            const Rgb& src = image.at(x, y);
            // Source channels in 0..1 are scaled to bytes, and the error carried into this pixel
            // is added.
            std::array<double, 3> v{src.r * 255.0 + cur[x + 1][0], src.g * 255.0 + cur[x + 1][1],
                                    src.b * 255.0 + cur[x + 1][2]};
            // Clamping keeps unreachable colours from piling up error into streaks.
            for (double& c : v) c = c < 0.0 ? 0.0 : (c > 255.0 ? 255.0 : c);
            int idx = cache.nearest(v);
            out.indices[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(idx);
            const Rgb8 p = palette[idx];
            // Error is measured after clamping, so it stays within ±255 per channel.
            std::array<double, 3> err{v[0] - p.r, v[1] - p.g, v[2] - p.b};
            // Floyd-Steinberg weights that sum to 1: 7/16 go to the next pixel in scan order, and
            // 3/16, 5/16 and 1/16 go to the pixels in the row below that lie behind, under and
            // ahead. An error of 4 sends 1.75, 0.75, 1.25 and 0.25.
            for (int c = 0; c < 3; ++c) {
                cur[x + 1 + step][c] += err[c] * (7.0 / 16.0);
                next[x + 1 - step][c] += err[c] * (3.0 / 16.0);
                next[x + 1][c] += err[c] * (5.0 / 16.0);
                next[x + 1 + step][c] += err[c] * (1.0 / 16.0);
            }
        }
        // The next row's error becomes current, and the old current buffer is cleared for reuse.
        cur.swap(next);
        std::fill(next.begin(), next.end(), std::array<double, 3>{0, 0, 0});
    }
    return out;
}

}  // namespace assetgen
