#pragma once
// The process-wide uniform random source. The game never seeds it; a runner may.
// Draws are inline: the board's automatic reshuffle makes ten thousand of them in a frame.
#include <cstdint>

namespace eng::random {

// A small generator (SplitMix64) with unbiased bounded draws (Lemire's method). Also used on
// its own by effects and services that must not disturb the game's draws.
class LocalRandom {
public:
    explicit LocalRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next64() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 32 bits at a time: each 64-bit step serves two draws.
    std::uint32_t Next() {
        if (spare_) {
            spare_ = false;
            return half_;
        }
        std::uint64_t v = Next64();
        half_ = static_cast<std::uint32_t>(v);
        spare_ = true;
        return static_cast<std::uint32_t>(v >> 32);
    }

    // A uniform integer in 0 .. n - 1; 0 when n <= 0.
    int Range(int n) {
        if (n <= 0) return 0;
        std::uint32_t bound = static_cast<std::uint32_t>(n);
        std::uint64_t m = static_cast<std::uint64_t>(Next()) * bound;
        std::uint32_t low = static_cast<std::uint32_t>(m);
        if (low < bound) {
            std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(Next()) * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<int>(m >> 32);
    }
    // A uniform float in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    std::uint64_t state_;
    std::uint32_t half_ = 0;
    bool spare_ = false;
};

namespace detail {
std::uint64_t DefaultSeed();
inline LocalRandom global{DefaultSeed()};
}  // namespace detail

inline void Seed(std::uint64_t seed) {
    detail::global = LocalRandom(seed);
}
inline int Range(int n) {
    return detail::global.Range(n);
}
inline float Value() {
    return detail::global.Value();
}

}  // namespace eng::random
