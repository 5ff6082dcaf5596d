#include "platform/random.h"

#include <chrono>
#include <random>

namespace eng::random {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t DefaultSeed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

LocalRandom& Global() {
    static LocalRandom global(DefaultSeed());
    return global;
}
}  // namespace

LocalRandom::LocalRandom(std::uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

std::uint32_t LocalRandom::Next() {
    // xoshiro256**, upper 32 bits.
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return static_cast<std::uint32_t>(result >> 32);
}

int LocalRandom::Range(int n) {
    if (n <= 0) return 0;
    // Lemire's nearly divisionless method: unbiased.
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

float LocalRandom::Value() {
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

void Seed(std::uint64_t seed) {
    Global() = LocalRandom(seed);
}
int Range(int n) {
    return Global().Range(n);
}
float Value() {
    return Global().Value();
}

}  // namespace eng::random
