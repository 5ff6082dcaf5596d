#pragma once
// The process-wide uniform random source. The game never seeds it; a runner may.
#include <cstdint>

namespace eng::random {

void Seed(std::uint64_t seed);
// A uniform integer in 0 .. n - 1; 0 when n <= 0.
int Range(int n);
// A uniform float in [0, 1).
float Value();

// A small independent generator for effects and services that must not disturb the game's draws.
class LocalRandom {
public:
    explicit LocalRandom(std::uint64_t seed);
    std::uint32_t Next();
    int Range(int n);
    float Value();
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    std::uint64_t s_[4];
};

}  // namespace eng::random
