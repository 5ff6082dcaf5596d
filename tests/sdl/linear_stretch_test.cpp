// Stretching a row at a time gives SDL's own linear stretch of the whole, pixel for pixel:
// enlarged, shrunk, one way each, kept, and from a single row or column, where its edge
// rules decide.
#include "platform/sdl/linear_stretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/sdl/helpers/pixel_difference.h"

namespace {

using eng::sdl::LinearStretch;

TEST(LinearStretchTest, RowsMatchTheLibrarysStretchOfTheWhole) {
    struct Case {
        int srcW, srcH, dstW, dstH;
    };
    const Case cases[] = {
        {1080, 1920, 1080, 2340},  // a tall picture stretched down only
        {37, 23, 101, 64},
        {101, 64, 37, 23},
        {50, 40, 50, 40},
        {64, 20, 30, 77},
        {1, 9, 5, 30},
        {9, 1, 30, 5},
        {1, 1, 7, 3},
        {2, 2, 3, 1000},
        {333, 2, 1, 1},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.srcW << "x" << c.srcH << " to " << c.dstW << "x" << c.dstH);
        SDL_Surface* src =
            SDL_CreateRGBSurfaceWithFormat(0, c.srcW, c.srcH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* want =
            SDL_CreateRGBSurfaceWithFormat(0, c.dstW, c.dstH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(src && want);
        auto row = [](SDL_Surface* s, int y) {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        };
        // Noise, bytes of 0xFF among it: the widest blends.
        for (int y = 0; y < c.srcH; ++y)
            for (int x = 0; x < c.srcW; ++x)
                row(src, y)[x] = random() % 5 == 0 ? 0xFFFFFFFFu : static_cast<Uint32>(random());
        ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, want, nullptr), 0) << SDL_GetError();

        LinearStretch stretch(c.srcW, c.srcH, c.dstW, c.dstH);
        std::vector<Uint32> out(static_cast<size_t>(c.dstW));
        int worst = 0;
        for (int y = 0; y < c.dstH; ++y) {
            const LinearStretch::RowPair pair = stretch.RowsOf(y);
            ASSERT_LE(0, pair.upper);
            ASSERT_LE(pair.upper, pair.lower);
            ASSERT_LE(pair.lower, std::min(pair.upper + 1, c.srcH - 1));
            stretch.Row(y, row(src, pair.upper), row(src, pair.lower), out.data());
            for (int x = 0; x < c.dstW; ++x)
                worst = std::max(worst, eng::sdl::test::ChannelDifference(
                                            out[static_cast<size_t>(x)], row(want, y)[x]));
        }
        EXPECT_LE(worst, eng::sdl::test::kLinearStretchSteps);
        SDL_FreeSurface(src);
        SDL_FreeSurface(want);
    }
}

}  // namespace
