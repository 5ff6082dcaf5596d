// The bit helpers of the occupancy snapshot, against cell-by-cell definitions.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/board_occupancy.h"
#include "platform/random.h"

namespace {

// The cells next to i, on either side, that m marks, up to the first it does not.
std::uint64_t PlainRunsBeside(std::uint64_t m, int i) {
    std::uint64_t out = 0;
    for (int k = i + 1; k < 64 && ((m >> k) & 1); ++k) out |= std::uint64_t{1} << k;
    for (int k = i - 1; k >= 0 && ((m >> k) & 1); --k) out |= std::uint64_t{1} << k;
    return out;
}

TEST(OccupancyBits, RunsBesideAreTheMarkedCellsUpToTheFirstUnmarkedOnEachSide) {
    eng::random::LocalRandom rng(12);
    const std::uint64_t masks[] = {0,
                                   ~std::uint64_t{0} >> 1,  // everything below bit 63
                                   (std::uint64_t{1} << 50) - 1,
                                   0x5555555555555555ull >> 1,
                                   0x00FF00FF00FF00FFull,
                                   rng.Next64() >> 1,
                                   rng.Next64() >> 1,
                                   rng.Next64() >> 14};
    for (std::uint64_t m : masks)
        for (int i = 0; i < 62; ++i) {
            const std::uint64_t line = m & ~(std::uint64_t{1} << i);  // the tile's own cell
            EXPECT_EQ(bits::RunsBeside(line, i), PlainRunsBeside(line, i))
                << std::hex << line << std::dec << " at " << i;
        }
}

}  // namespace
