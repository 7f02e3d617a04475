// Seeded randomness with a fixed algorithm, so every run and every platform
// scatters the same stars, windows and fish.
#pragma once

#include <cstdint>

namespace assetgen {

// PCG-XSH-RR 32 (O'Neill), written out so no library version can change it.
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed, std::uint64_t stream = 54)
        : inc_((stream << 1u) | 1u)
    {
        next();
        state_ += seed;
        next();
    }

    std::uint32_t next()
    {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1).
    double uniform() { return next() * (1.0 / 4294967296.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_;
};

// Stateless 32-bit mixing hash (lowbias32), for lattice noise and per-cell choices.
inline std::uint32_t hash32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline std::uint32_t hash3(std::int32_t a, std::int32_t b, std::uint32_t seed)
{
    return hash32(static_cast<std::uint32_t>(a) * 0x9E3779B1U ^ hash32(static_cast<std::uint32_t>(b) + 0x7F4A7C15U + seed * 0x632BE5ABU));
}

// Uniform in [0, 1) from a hash.
inline double hash_unit(std::uint32_t h) { return h * (1.0 / 4294967296.0); }

}  // namespace assetgen
