#pragma once
// The process-wide uniform random source. The game never seeds it; a runner may.
// Draws are inline: the board's automatic reshuffle makes ten thousand of them in a frame,
// in bulk (FillSmallRange).
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // count uniform draws below n into out, for bulk use (the shuffle's swaps); not the
    // values count calls of Range(n) would give. Draws come in blocks of 64: the block's 16
    // steps give 64 pieces of 16 bits, low piece first, and draw k takes piece k (Lemire's
    // method on 16 bits); a piece that would bias its draw is replaced by the next accepted
    // piece of the steps taken after the block. A last, shorter block takes the steps it
    // needs and drops the pieces left over. n of 65536 or more falls back to Range(n) per
    // draw; n <= 0 gives zeros.
    void FillSmallRange(int n, std::uint16_t* out, int count) {
        if (n >= 65536 || n <= 0) {
            for (int i = 0; i < count; ++i) out[i] = static_cast<std::uint16_t>(Range(n));
            return;
        }
        const auto bound = static_cast<std::uint16_t>(n);
        const auto threshold = static_cast<std::uint16_t>(65536u % static_cast<unsigned>(n));
        for (int done = 0; done < count; done += kBlock) {
            const int size = count - done < kBlock ? count - done : kBlock;
            std::uint16_t pieces[kBlock];
            if (size == kBlock) {
                for (int k = 0; k < kBlock / 4; ++k) SplitStep(Next64(), pieces + 4 * k);
            } else {
                for (int k = 0; k < (size + 3) / 4; ++k) SplitStep(Next64(), pieces + 4 * k);
            }
            if (size == kBlock ? BoundBlock(pieces, out + done, bound, threshold)
                               : BoundSome(pieces, out + done, size, bound, threshold))
                MendBlock(pieces, out + done, size, bound, threshold);
        }
    }
    // A uniform float in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    static constexpr int kBlock = 64;

    // The 16-bit pieces of a step, low piece first, at pieces[0..3].
    static void SplitStep(std::uint64_t v, std::uint16_t* pieces) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(pieces, &v, sizeof v);
        } else {
            for (int j = 0; j < 4; ++j) pieces[j] = static_cast<std::uint16_t>(v >> (16 * j));
        }
    }
    // Draws of a whole block; true when a piece was rejected.
    [[gnu::noinline]] static bool BoundBlock(const std::uint16_t* pieces, std::uint16_t* out,
                                             std::uint16_t bound, std::uint16_t threshold) {
#if defined(__SSE2__)
        // Eight pieces at a time: the high halves of the products are the draws, and a low
        // half below the threshold leaves a non-zero saturated difference.
        const __m128i b = _mm_set1_epi16(static_cast<short>(bound));
        const __m128i limit = _mm_set1_epi16(static_cast<short>(threshold));
        __m128i below = _mm_setzero_si128();
        for (int k = 0; k < kBlock; k += 8) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pieces + k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_mulhi_epu16(p, b));
            below = _mm_or_si128(below, _mm_subs_epu16(limit, _mm_mullo_epi16(p, b)));
        }
        return _mm_movemask_epi8(_mm_cmpeq_epi16(below, _mm_setzero_si128())) != 0xFFFF;
#else
        return BoundSome(pieces, out, kBlock, bound, threshold);
#endif
    }
    // Draws of the first size pieces, one at a time; true when a piece was rejected.
    static bool BoundSome(const std::uint16_t* pieces, std::uint16_t* out, int size,
                          std::uint16_t bound, std::uint16_t threshold) {
        bool rejected = false;
        for (int k = 0; k < size; ++k) {
            const std::uint32_t m = std::uint32_t{pieces[k]} * bound;
            out[k] = static_cast<std::uint16_t>(m >> 16);
            rejected |= static_cast<std::uint16_t>(m) < threshold;
        }
        return rejected;
    }
    // Redraws the rejected pieces of a block from further steps.
    void MendBlock(const std::uint16_t* pieces, std::uint16_t* out, int size, std::uint16_t bound,
                   std::uint16_t threshold) {
        std::uint64_t spare = 0;
        int spareLeft = 0;
        for (int k = 0; k < size; ++k) {
            std::uint32_t m = std::uint32_t{pieces[k]} * bound;
            while (static_cast<std::uint16_t>(m) < threshold) {
                if (spareLeft == 0) {
                    spare = Next64();
                    spareLeft = 4;
                }
                m = static_cast<std::uint32_t>(spare & 0xFFFFu) * bound;
                spare >>= 16;
                --spareLeft;
            }
            out[k] = static_cast<std::uint16_t>(m >> 16);
        }
    }

    std::uint64_t state_;
    std::uint32_t half_ = 0;
    bool spare_ = false;
};

namespace detail {
std::uint64_t DefaultSeed();
inline LocalRandom global{DefaultSeed()};
// The board's own stream while a level deals from a deal code; none: it deals from global.
inline std::optional<LocalRandom> dealing;
}  // namespace detail

// The dealing stream: what the board draws its deal and every reshuffle of the level from.
// Without a seeded one it is the process-wide source itself, so a level deals as it always
// has for the same seed.
inline LocalRandom& Dealing() {
    return detail::dealing ? *detail::dealing : detail::global;
}
// A level of a deal code: its own stream from SEED, untouched by any other draw.
inline void SeedDealing(std::uint64_t seed) {
    detail::dealing.emplace(seed);
}
// Back to dealing from the process-wide source.
inline void DealFromSharedSource() {
    detail::dealing.reset();
}

// Every random source as it stands, to be put back (a rehearsal, a world snapshot).
struct Sources {
    LocalRandom global;
    std::optional<LocalRandom> dealing;
};
inline Sources KeepSources() {
    return {detail::global, detail::dealing};
}
inline void PutSourcesBack(const Sources& kept) {
    detail::global = kept.global;
    detail::dealing = kept.dealing;
}

inline void Seed(std::uint64_t seed) {
    detail::global = LocalRandom(seed);
}
inline int Range(int n) {
    return detail::global.Range(n);
}
inline float Value() {
    return detail::global.Value();
}
// Bulk draws below n from the process-wide source; see LocalRandom::FillSmallRange.
inline void FillSmallRange(int n, std::uint16_t* out, int count) {
    detail::global.FillSmallRange(n, out, count);
}

}  // namespace eng::random
