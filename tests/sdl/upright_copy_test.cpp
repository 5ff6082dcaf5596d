// Upright copies drawn straight onto the software renderer's output give the pixels SDL's own
// copy gives (blended or not, onto an ARGB or a window's RGB surface, clipped, partly off the
// output, from part of a picture), and leave to SDL what they cannot draw.
#include "platform/sdl/upright_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/pixel_blend.h"

namespace {

// The picture is smaller than the output both ways, so one placed at (30, 20) fits whole and one
// placed at (170, 120) runs off two edges.
constexpr int kW = 200, kH = 150, kPw = 90, kPh = 70;

// A software renderer drawing into a surface of its own, filled with every channel value and
// varied alpha.
struct Target {
    // Either creation may fail and leave its pointer null, so a test checks the renderer or the
    // surface before using the target.
    explicit Target(Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // Row() steps in four-byte pixels, so a 16-bit surface is left unfilled: 200 such writes
        // would run past a row of 200 two-byte pixels.
        if (!surface || surface->format->BytesPerPixel != 4) return;
        // The fill depends on x and y alone, so two targets of one format start out identical.
        // Pixel (20, 10) gets 270 & 255 = 14 on top, then 20, 10 and 30: 0x0e140a1e.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                Row(y)[x] = static_cast<Uint32>((x * 13 + y) & 255) << 24 |
                            static_cast<Uint32>(x & 255) << 16 | static_cast<Uint32>(y & 255) << 8 |
                            static_cast<Uint32>((x + y) & 255);
    }
    // The renderer goes first because it draws into the surface.
    ~Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // The pitch counts bytes, not pixels, hence the step through Uint8 before the cast.
    Uint32* Row(int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Every alpha from clear to opaque over a spread of colours.
SDL_Texture* Picture(SDL_Renderer* renderer, int access) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, kPw, kPh);
    if (!t) return nullptr;
    std::vector<Uint32> pixels(static_cast<size_t>(kPw * kPh));
    // The top byte wraps: along row 0 it climbs by 3 from 0 to 255 at x = 85, then starts again at
    // 2.
    for (int y = 0; y < kPh; ++y)
        for (int x = 0; x < kPw; ++x)
            pixels[static_cast<size_t>(y * kPw + x)] =
                static_cast<Uint32>((x * 3 + y * 7) & 255) << 24 |
                static_cast<Uint32>(x * 2 & 255) << 16 | static_cast<Uint32>(y * 3 & 255) << 8 |
                static_cast<Uint32>((x ^ y) & 255);
    SDL_UpdateTexture(t, nullptr, pixels.data(), kPw * 4);
    return t;
}

// src is in picture pixels, dst and clip in output pixels.
struct Case {
    const char* name;
    SDL_Rect src, dst, clip;
};

TEST(UprightCopyTest, GivesTheSamePixelsAsSdlsCopy) {
    // src and dst have equal sizes throughout, so nothing is scaled. Off the left and top, the
    // first visible picture pixel is (40, 25); in the clipped case it is (20, 20), since 50 - 30
    // and 40 - 20 are both 20. With the clip outside the picture nothing is drawn, yet the copy
    // must still report success.
    const Case cases[] = {
        {"whole, inside", {0, 0, kPw, kPh}, {30, 20, kPw, kPh}, {0, 0, kW, kH}},
        {"part of the picture", {10, 5, 40, 30}, {100, 90, 40, 30}, {0, 0, kW, kH}},
        {"clipped", {0, 0, kPw, kPh}, {30, 20, kPw, kPh}, {50, 40, 37, 21}},
        {"off the left and top", {0, 0, kPw, kPh}, {-40, -25, kPw, kPh}, {0, 0, kW, kH}},
        {"off the right and bottom", {0, 0, kPw, kPh}, {170, 120, kPw, kPh}, {0, 0, kW, kH}},
        {"clip outside it", {0, 0, kPw, kPh}, {0, 0, kPw, kPh}, {120, 100, 30, 30}},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE})
            for (const Case& c : cases) {
                SCOPED_TRACE(SDL_GetPixelFormatName(format));
                SCOPED_TRACE(mode == SDL_BLENDMODE_BLEND ? "blended" : "copied");
                SCOPED_TRACE(c.name);
                ASSERT_TRUE(eng::sdl::DrawsAsSdl(format, mode));
                Target bySdl(format), straight(format);
                ASSERT_TRUE(bySdl.renderer && straight.renderer);
                // A texture belongs to the renderer that made it, so each target needs its own
                // copy of the same picture.
                SDL_Texture* a = Picture(bySdl.renderer, SDL_TEXTUREACCESS_STREAMING);
                SDL_Texture* b = Picture(straight.renderer, SDL_TEXTUREACCESS_STREAMING);
                ASSERT_TRUE(a && b);
                // SDL takes the blend mode and clip from texture and renderer state; the straight
                // copy gets both as arguments.
                SDL_SetTextureBlendMode(a, mode);
                SDL_RenderSetClipRect(bySdl.renderer, &c.clip);
                SDL_RenderCopy(bySdl.renderer, a, &c.src, &c.dst);
                // SDL may queue draw commands, so they must be carried out before the surface's
                // pixels are read directly.
                SDL_RenderFlush(bySdl.renderer);
                ASSERT_TRUE(eng::sdl::CopyUprightOnto(straight.renderer, b, c.src, straight.surface,
                                                      c.dst, c.clip, mode == SDL_BLENDMODE_BLEND));
                // The whole output is compared, all 32 bits of each pixel, so a write outside the
                // clip or a changed top byte counts as a difference too.
                int differ = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) differ += bySdl.Row(y)[x] != straight.Row(y)[x];
                EXPECT_EQ(differ, 0);
                SDL_DestroyTexture(a);
                SDL_DestroyTexture(b);
            }
}

TEST(UprightCopyTest, LeavesToSdlWhatItCannotDrawAsSdlDoes) {
    Target target(SDL_PIXELFORMAT_ARGB8888), other(SDL_PIXELFORMAT_RGB565);
    ASSERT_TRUE(target.renderer && other.surface);
    SDL_Texture* streaming = Picture(target.renderer, SDL_TEXTUREACCESS_STREAMING);
    SDL_Texture* fixed = Picture(target.renderer, SDL_TEXTUREACCESS_STATIC);
    ASSERT_TRUE(streaming && fixed);
    // Every destination below starts at y = 0, so the top row is enough to show a drawing on this
    // target.
    const std::vector<Uint32> before(target.Row(0), target.Row(0) + kW);
    const SDL_Rect whole{0, 0, kPw, kPh}, all{0, 0, kW, kH};
    // Each entry spoils one thing in an otherwise drawable call: for example, a source starting at
    // x = 50 and 90 wide ends at 140, past the picture's 90 columns.
    struct Refusal {
        const char* name;
        SDL_Texture* source;
        SDL_Rect src, dst;
        SDL_Surface* onto;
    } refusals[] = {
        {"a picture whose pixels cannot be read", fixed, whole, {0, 0, kPw, kPh}, target.surface},
        {"stretched", streaming, whole, {0, 0, kPw * 2, kPh}, target.surface},
        {"beyond the picture", streaming, {50, 0, kPw, kPh}, {0, 0, kPw, kPh}, target.surface},
        {"onto a 16-bit output", streaming, whole, {0, 0, kPw, kPh}, other.surface},
        {"onto no output", streaming, whole, {0, 0, kPw, kPh}, nullptr},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(
            eng::sdl::CopyUprightOnto(target.renderer, r.source, r.src, r.onto, r.dst, all, true));
    }
    // A refusal must also leave the output untouched, because the caller then draws the picture
    // another way.
    EXPECT_EQ(std::vector<Uint32>(target.Row(0), target.Row(0) + kW), before) << "drew anyway";
    SDL_DestroyTexture(streaming);
    SDL_DestroyTexture(fixed);
}

// The third layout is also 32 bits wide but has red and blue exchanged, so pixel size alone does
// not decide the answer.
TEST(UprightCopyTest, KnowsSdlsCopiesOnlyOnTheLayoutsItWasTriedOn) {
    for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
        EXPECT_TRUE(eng::sdl::DrawsAsSdl(SDL_PIXELFORMAT_ARGB8888, mode));
        EXPECT_TRUE(eng::sdl::DrawsAsSdl(SDL_PIXELFORMAT_RGB888, mode));
        EXPECT_FALSE(eng::sdl::DrawsAsSdl(SDL_PIXELFORMAT_ABGR8888, mode));
    }
    // The layout passes above with the other two modes, so this refusal comes from the mode.
    EXPECT_FALSE(eng::sdl::DrawsAsSdl(SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_ADD));
}

}  // namespace
