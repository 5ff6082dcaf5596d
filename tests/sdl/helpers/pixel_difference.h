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

}  // namespace eng::sdl::test
