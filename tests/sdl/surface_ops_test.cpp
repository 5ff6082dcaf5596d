// Changing a picture's pixels in place: the layout turned round and a part cut out keep every
// colour where it belongs, the result owns the pixels (freed once), and what cannot be done
// leaves the surface as it was; a surface made without clearing its pixels owns them too, and
// a size it cannot have is refused with a reason.
#include "platform/sdl/surface_ops.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using eng::sdl::ConvertInPlace;
using eng::sdl::CropInPlace;
using eng::sdl::UnclearedSurface;

// A surface whose every pixel has its own colour, made from its position.
SDL_Surface* Numbered(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 9), static_cast<Uint8>(y * 7),
                            static_cast<Uint8>(x + y), static_cast<Uint8>(255 - x));
    return s;
}

std::array<Uint8, 4> ColourAt(const SDL_Surface* s, int x, int y) {
    std::array<Uint8, 4> c{};
    SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c[0],
                &c[1], &c[2], &c[3]);
    return c;
}

TEST(SurfaceOpsTest, ConvertingInPlaceKeepsEveryColour) {
    SDL_Surface* s = Numbered(13, 7, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(s);
    SDL_Surface* before = Numbered(13, 7, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* out = ConvertInPlace(s, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->format->format, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(ColourAt(out, x, y), ColourAt(before, x, y));
    SDL_FreeSurface(out);
    SDL_FreeSurface(before);
}

TEST(SurfaceOpsTest, CroppingInPlaceKeepsThePartsPixels) {
    const SDL_Rect parts[] = {{0, 0, 20, 9}, {3, 2, 10, 5}, {19, 8, 1, 1}, {0, 4, 20, 5}};
    for (const SDL_Rect& part : parts) {
        SCOPED_TRACE(testing::Message()
                     << part.x << "," << part.y << " " << part.w << "x" << part.h);
        SDL_Surface* s = Numbered(20, 9, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* before = Numbered(20, 9, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s && before);
        SDL_Surface* out = CropInPlace(s, part);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->w, part.w);
        ASSERT_EQ(out->h, part.h);
        for (int y = 0; y < part.h; ++y)
            for (int x = 0; x < part.w; ++x)
                ASSERT_EQ(ColourAt(out, x, y), ColourAt(before, part.x + x, part.y + y));
        SDL_FreeSurface(out);
        SDL_FreeSurface(before);
    }
}

TEST(SurfaceOpsTest, WhatCannotBeDoneInPlaceLeavesTheSurfaceAsItWas) {
    SDL_Surface* s = Numbered(8, 8, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    auto corner = ColourAt(s, 7, 7);
    EXPECT_EQ(ConvertInPlace(s, SDL_PIXELFORMAT_RGB565), nullptr) << "not a byte order change";
    EXPECT_EQ(CropInPlace(s, {4, 4, 5, 4}), nullptr) << "reaches outside";
    EXPECT_EQ(CropInPlace(s, {0, 0, 0, 3}), nullptr) << "empty";
    EXPECT_EQ(s->w, 8);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(ColourAt(s, 7, 7), corner);
    SDL_FreeSurface(s);
}

TEST(SurfaceOpsTest, AnUnclearedSurfaceOwnsItsPixelsAndRefusesWhatItCannotBe) {
    SDL_Surface* s = UnclearedSurface(300, 7, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(s) << SDL_GetError();
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_EQ(s->pitch, 300 * 4);
    // Its pixels are its own: cut down in place (their memory given back) and freed once.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 300; ++x)
            static_cast<Uint32*>(s->pixels)[y * 300 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 0, 255);
    SDL_Surface* part = CropInPlace(s, {10, 2, 20, 3});
    ASSERT_TRUE(part);
    EXPECT_EQ(ColourAt(part, 0, 0), (std::array<Uint8, 4>{10, 2, 0, 255}));
    SDL_FreeSurface(part);
    const struct {
        int w, h;
        Uint32 format;
    } refused[] = {{0, 5, SDL_PIXELFORMAT_ARGB8888},
                   {5, -1, SDL_PIXELFORMAT_ARGB8888},
                   {5, 5, SDL_PIXELFORMAT_RGB565},
                   {1 << 30, 1 << 30, SDL_PIXELFORMAT_ARGB8888}};
    for (const auto& c : refused) {
        SDL_ClearError();
        EXPECT_EQ(UnclearedSurface(c.w, c.h, c.format), nullptr) << c.w << "x" << c.h;
        EXPECT_STRNE(SDL_GetError(), "") << c.w << "x" << c.h;
    }
}

}  // namespace
