// Turned copies made without SDL's per-copy buffers show what SDL_RenderCopyEx shows (up to
// the odd edge pixel of nearest sampling), blend straight onto the output exactly as SDL's
// blend of the same pixels does, keep no buffer once no frame needs it, and leave textures
// they cannot read to the caller.
#include "platform/sdl/turned_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/sdl/helpers/pixel_difference.h"

namespace {

using eng::sdl::TurnedCopier;
using eng::sdl::TurnedRect;

constexpr int kW = 320, kH = 240;

// A software renderer drawing into a surface of its own.
struct Target {
    explicit Target(Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    void Clear() {
        SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
        SDL_RenderClear(renderer);
    }
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A picture whose quarters differ, with a translucent band, so a turn the wrong way, a
// mirror or a shift shows. SPARSE: mostly fully transparent instead, as a glow's rays are, with
// runs that end inside it and lone faint pixels (alpha 1, which still darkens what is under).
SDL_Texture* Picture(SDL_Renderer* renderer, int w, int h, int access, bool sparse = false) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (!t) return nullptr;
    std::vector<Uint32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 r = x < w / 2 ? 230 : 30, g = y < h / 2 ? 200 : 50, b = (x * 7 + y * 3) & 255;
            Uint32 a = (y > h / 3 && y < h / 2) ? 120 : 255;
            if (sparse) {
                bool ray = std::abs(x - w / 2) < 2 + y / 8 && y % 11 < 7;
                bool faint = (x * 5 + y * 3) % 37 == 0 && y < h / 4;
                a = ray ? (x + y) % 2 ? 255 : 90 : faint ? 1 : 0;
            }
            pixels[static_cast<size_t>(y * w + x)] = a << 24 | r << 16 | g << 8 | b;
        }
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

struct Case {
    const char* name;
    int pictureW, pictureH;
    TurnedRect turn;
    SDL_Color color;
};

TEST(TurnedCopyTest, ShowsWhatSdlsTurnedCopyShows) {
    const Case cases[] = {
        {"a quarter turn", 64, 48, {{100, 80, 64, 48}, 90, false, false}, {255, 255, 255, 255}},
        {"a slight turn, enlarged",
         40,
         30,
         {{60, 50, 150, 110}, 17, false, false},
         {255, 255, 255, 255}},
        {"turned back, shrunk",
         200,
         160,
         {{90, 40, 120, 96}, -40, false, false},
         {255, 255, 255, 255}},
        {"mirrored across", 64, 64, {{120, 60, 100, 100}, 33, true, false}, {255, 255, 255, 255}},
        {"mirrored top to bottom, tinted",
         64,
         64,
         {{120, 60, 100, 100}, 210, false, true},
         {255, 128, 64, 160}},
        {"partly off the output",
         80,
         80,
         {{-50, 170, 130, 130}, 60, false, false},
         {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target sdl, ours;
        ASSERT_TRUE(sdl.renderer && ours.renderer);
        SDL_Texture* plain =
            Picture(sdl.renderer, c.pictureW, c.pictureH, SDL_TEXTUREACCESS_STATIC);
        SDL_Texture* readable =
            Picture(ours.renderer, c.pictureW, c.pictureH, SDL_TEXTUREACCESS_STREAMING);
        ASSERT_TRUE(plain && readable);
        sdl.Clear();
        ours.Clear();
        SDL_SetTextureColorMod(plain, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(plain, c.color.a);
        int flip =
            (c.turn.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.turn.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(sdl.renderer, plain, nullptr, &c.turn.rect, c.turn.angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        TurnedCopier copier(ours.renderer);
        ASSERT_TRUE(copier.Copy(readable, c.turn, c.color, {0, 0, kW, kH}));
        // Nearest sampling from another rounding moves an edge by a pixel here and there.
        int differ = 0, covered = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Uint32 background = ours.At(0, 0);
                covered += sdl.At(x, y) != background || ours.At(x, y) != background;
                differ += eng::sdl::test::ChannelDifference(sdl.At(x, y), ours.At(x, y)) > 40;
            }
        ASSERT_GT(covered, 500);
        EXPECT_LT(differ, covered / 12) << differ << " of " << covered << " pixels differ";
        SDL_DestroyTexture(plain);
        SDL_DestroyTexture(readable);
    }
}

// The straight blend onto the output's pixels against the band blended by SDL: the same bits,
// on both layouts a software renderer's output has here, over a background that is not flat,
// for a picture that covers its rectangle and for one mostly fully transparent.
TEST(TurnedCopyTest, BlendsOntoTheOutputAsSdlBlendsTheSamePixels) {
    const TurnedRect turns[] = {
        {{100, 80, 64, 48}, 90, false, false},
        {{60, 50, 150, 110}, 17, false, false},
        {{90, 40, 120, 96}, -40, false, false},
        {{120, 60, 100, 100}, 210, true, true},
        {{-50, 170, 130, 130}, 60, false, false},
        {{-400, -300, 1200, 900}, 5, false, false},
        {{150.5f, 100.25f, 3, 2}, 45, false, false},
        // Shrunk to next to nothing, and enlarged far beyond the output: no overflow.
        {{100, 100, 1e-4f, 1e-4f}, 10, false, false},
        {{-2e6f, -2e6f, 4e6f, 4e6f}, 3, false, false},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (bool sparse : {false, true})
            for (const TurnedRect& t : turns) {
                SCOPED_TRACE(SDL_GetPixelFormatName(format));
                ASSERT_TRUE(eng::sdl::BlendsAsSdl(format));
                SCOPED_TRACE(sparse ? "mostly transparent" : "covering");
                SCOPED_TRACE(t.angle);
                Target band(format), straight(format);
                ASSERT_TRUE(band.renderer && straight.renderer);
                for (Target* target : {&band, &straight}) {
                    // A background of every channel value, with alpha that varies.
                    auto* px = static_cast<Uint32*>(target->surface->pixels);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x)
                            px[y * target->surface->pitch / 4 + x] =
                                static_cast<Uint32>((x * 13 + y) & 255) << 24 |
                                static_cast<Uint32>(x & 255) << 16 |
                                static_cast<Uint32>(y & 255) << 8 |
                                static_cast<Uint32>((x + y) & 255);
                }
                SDL_Texture* a =
                    Picture(band.renderer, 64, 48, SDL_TEXTUREACCESS_STREAMING, sparse);
                SDL_Texture* b =
                    Picture(straight.renderer, 64, 48, SDL_TEXTUREACCESS_STREAMING, sparse);
                ASSERT_TRUE(a && b);
                const SDL_Color white{255, 255, 255, 255};
                TurnedCopier viaBand(band.renderer), viaSurface(straight.renderer);
                ASSERT_TRUE(viaBand.Copy(a, t, white, {0, 0, kW, kH}));
                ASSERT_TRUE(viaSurface.Copy(b, t, white, {0, 0, kW, kH}, straight.surface));
                SDL_RenderFlush(band.renderer);
                EXPECT_FALSE(viaSurface.holdsBuffer()) << "went through a band";
                int differ = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) differ += band.At(x, y) != straight.At(x, y);
                EXPECT_EQ(differ, 0);
                SDL_DestroyTexture(a);
                SDL_DestroyTexture(b);
            }
}

// Skipping the blocks a picture leaves fully transparent changes no pixel, whether the picture
// is read a pixel at a time or several at once, enlarged or shrunk, and wherever a run ends.
TEST(TurnedCopyTest, BlendsTheSameReadingOnlyTheBlocksThatShow) {
    // 100 x 70 pixels: transparent blocks in a checker, with a lone faint pixel in one of them
    // (so its block shows), and ragged edges that end inside blocks.
    constexpr int kPw = 100, kPh = 70;
    std::vector<std::uint32_t> picture(kPw * kPh);
    for (int y = 0; y < kPh; ++y)
        for (int x = 0; x < kPw; ++x) {
            bool clear = ((x / 16) + (y / 16)) % 2 == 0 || x > 90 - y / 4;
            picture[static_cast<size_t>(y * kPw + x)] =
                clear ? 0u
                      : 0x90000000u | static_cast<std::uint32_t>(x * 2 << 16 | y * 3 << 8 | 77);
        }
    picture[static_cast<size_t>(20 * kPw + 5)] = 0x01ffffff;
    const eng::sdl::PixelRows src{picture.data(), kPw, kPh, kPw};
    const eng::sdl::BlockCoverage coverage = eng::sdl::BlockCoverage::Of(src);
    // The same picture stored bottom row first: read a pixel at a time, as where the processor
    // has no gathers.
    std::vector<std::uint32_t> upended(picture.size());
    for (int y = 0; y < kPh; ++y)
        std::copy_n(picture.begin() + y * kPw, kPw, upended.begin() + (kPh - 1 - y) * kPw);
    const eng::sdl::PixelRows upendedSrc{upended.data() + (kPh - 1) * kPw, kPw, kPh, -kPw};
    const eng::sdl::BlockCoverage upendedCoverage = eng::sdl::BlockCoverage::Of(upendedSrc);
    const TurnedRect turns[] = {
        {{40, 30, 230, 170}, 0, false, false},       {{40, 30, 230, 170}, 33, false, false},
        {{40, 30, 230, 170}, 90, false, false},      {{40, 30, 230, 170}, 200, false, true},
        {{60, 50, 41, 29}, 12, true, false},          // shrunk: several pixels a step
        {{60, 50, 50, 35}, 30, false, false},         // two pixels a step: groups span blocks
        {{30, 20, 107, 75}, 51, false, false},        // slightly enlarged, as a glow is drawn
        {{-90, -60, 450, 330}, 287, false, false},    // enlarged past the output's edges
        {{150.5f, 100.25f, 7, 5}, 45, false, false},  // runs shorter than a few pixels
    };
    for (const TurnedRect& t : turns) {
        SCOPED_TRACE(t.angle);
        std::vector<std::uint32_t> all(kW * kH, 0xff203040u), some(all), upendedSome(all);
        eng::sdl::BlendTurnedPixels(src, t, {0, 0, kW, kH}, {all.data(), kW, kH, kW});
        eng::sdl::BlendTurnedPixels(src, t, {0, 0, kW, kH}, {some.data(), kW, kH, kW}, &coverage);
        eng::sdl::BlendTurnedPixels(upendedSrc, t, {0, 0, kW, kH}, {upendedSome.data(), kW, kH, kW},
                                    &upendedCoverage);
        EXPECT_EQ(all, some);
        EXPECT_EQ(all, upendedSome) << "read a pixel at a time";
        EXPECT_NE(all, std::vector<std::uint32_t>(kW * kH, 0xff203040u)) << "drew nothing";
    }
}

TEST(TurnedCopyTest, KnowsSdlsBlendOnlyOnTheLayoutsItWasTriedOn) {
    EXPECT_TRUE(eng::sdl::BlendsAsSdl(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(eng::sdl::BlendsAsSdl(SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(eng::sdl::BlendsAsSdl(SDL_PIXELFORMAT_ABGR8888));
}

// One target and copier, and pictures freed at the end.
class TurnedCopierTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(target_.renderer); }
    void TearDown() override {
        for (SDL_Texture* t : made_) SDL_DestroyTexture(t);
    }
    SDL_Texture* Make(int side, int access) {
        made_.push_back(Picture(target_.renderer, side, side, access));
        return made_.back();
    }
    bool Copy(SDL_Texture* picture, const TurnedRect& t) {
        return copier_.Copy(picture, t, {255, 255, 255, 255}, {0, 0, kW, kH});
    }

    Target target_;
    TurnedCopier copier_{target_.renderer};
    std::vector<SDL_Texture*> made_;
};

TEST_F(TurnedCopierTest, KeepsItsBufferWhileFramesNeedItAndFreesItAfter) {
    SDL_Texture* picture = Make(64, SDL_TEXTUREACCESS_STREAMING);
    ASSERT_TRUE(picture);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(Copy(picture, {{40, 20, 200, 200}, 30, false, false}));
        copier_.EndFrame();
        EXPECT_TRUE(copier_.holdsBuffer()) << "frame " << frame;
    }
    // A frame of small copies only, then one of none: the large buffer goes.
    ASSERT_TRUE(Copy(picture, {{10, 10, 20, 20}, 30, false, false}));
    copier_.EndFrame();
    copier_.EndFrame();
    EXPECT_FALSE(copier_.holdsBuffer());
}

TEST_F(TurnedCopierTest, LeavesATextureItCannotReadToTheCaller) {
    SDL_Texture* plain = Make(32, SDL_TEXTUREACCESS_STATIC);
    ASSERT_TRUE(plain);
    target_.Clear();
    Uint32 before = target_.At(60, 60);
    EXPECT_FALSE(Copy(plain, {{40, 40, 40, 40}, 45, false, false}));
    EXPECT_EQ(target_.At(60, 60), before) << "drew although it said it could not";
}

}  // namespace
