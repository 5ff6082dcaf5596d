#pragma once
// Comparing 32-bit pixels in tests.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace eng::sdl::test {

// The largest difference of one channel (any of the four bytes) between two pixels.
inline int ChannelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// How far a row-at-a-time linear stretch may be from SDL_SoftStretchLinear: none from its fast
// path on processors with SSE2; its plain one rounds between the two directions too.
#if defined(__SSE2__)
inline constexpr int kLinearStretchSteps = 0;
#else
inline constexpr int kLinearStretchSteps = 1;
#endif

}  // namespace eng::sdl::test
