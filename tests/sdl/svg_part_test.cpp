// A part of an SVG made on its own: the root element read and rewritten to show a region, and
// the part rasterised in bands matching the same part of a raster of the whole, mirrored and
// stretched as drawn; a drawing with strokes stretched unevenly made a band at a time with the
// pixels of its whole raster stretched; what is not an SVG, or a part outside the drawing, is
// refused with a reason; a stroke is drawn in every band its width reaches.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "platform/sdl/surface_ops.h"
#include "platform/sdl/svg_bands.h"
#include "platform/sdl/svg_region.h"
#include "tests/sdl/helpers/pixel_difference.h"

namespace {

using eng::sdl::RasteriseSvgPart;
using eng::sdl::SvgBox;
using eng::sdl::SvgShowingRegion;
using eng::sdl::SvgViewBox;

TEST(SvgRegionTest, TheRootsViewBoxIsRead) {
    struct Case {
        const char* svg;
        std::optional<std::array<double, 4>> box;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="19" viewBox="0 0 900 1950">)",
         {{0, 0, 900, 1950}}},
        {"<svg viewBox='-5,2.5, 10 20'/>", {{-5, 2.5, 10, 20}}},
        {R"(<svg width="64px" height="32">)", {{0, 0, 64, 32}}},
        {"<?xml version=\"1.0\"?><!-- a picture --><!DOCTYPE svg>\n<svg\nviewBox=\"1 2 3 4\">",
         {{1, 2, 3, 4}}},
        {R"(<svg width="64mm" height="32">)", std::nullopt},  // a unit it does not convert
        {R"(<svg viewBox="0 0 0 10">)", std::nullopt},        // no area
        {R"(<svg viewBox="0 0 10">)", std::nullopt},          // three numbers
        {R"(<svg width="10">)", std::nullopt},                // no height
        {R"(<svgx viewBox="0 0 1 1">)", std::nullopt},        // another element
        {R"(<g><svg viewBox="0 0 1 1"></g>)", std::nullopt},  // not the root
        {R"(<svg viewBox="0 0 1 1)", std::nullopt},           // the tag never ends
        {R"(<svg viewBox=0 0 1 1>)", std::nullopt},           // no quotes
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        std::optional<SvgBox> box = SvgViewBox(c.svg);
        ASSERT_EQ(box.has_value(), c.box.has_value());
        if (box) {
            EXPECT_EQ((std::array{box->x, box->y, box->w, box->h}), *c.box);
        }
    }
}

TEST(SvgRegionTest, ShowingARegionSetsTheRootAndKeepsTheRest) {
    const std::string svg =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" "
        "preserveAspectRatio=\"xMinYMin\" height=\"1950\" viewBox=\"0 0 900 1950\" id='r'>"
        "<rect width=\"900\" height=\"1950\"/></svg>";
    std::optional<std::string> shown = SvgShowingRegion(svg, {100, 200.5, 300, 400}, 30, 40);
    ASSERT_TRUE(shown);
    std::optional<SvgBox> box = SvgViewBox(*shown);
    ASSERT_TRUE(box);
    EXPECT_EQ((std::array{box->x, box->y, box->w, box->h}),
              (std::array{100.0, 200.5, 300.0, 400.0}));
    EXPECT_NE(shown->find("width=\"30\" height=\"40\""), std::string::npos);
    EXPECT_NE(shown->find("preserveAspectRatio=\"none\""), std::string::npos);
    EXPECT_EQ(shown->find("xMinYMin"), std::string::npos);
    EXPECT_NE(shown->find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(shown->find(" id='r' "), std::string::npos);
    EXPECT_TRUE(shown->ends_with("\"none\"><rect width=\"900\" height=\"1950\"/></svg>"))
        << "the picture itself changed";
    EXPECT_EQ(shown->rfind("<?xml version=\"1.0\"?>\n<svg ", 0), 0u);

    EXPECT_FALSE(SvgShowingRegion(svg, {0, 0, 0, 10}, 30, 40));
    EXPECT_FALSE(SvgShowingRegion(svg, {0, 0, 10, 10}, 0, 40));
    EXPECT_FALSE(SvgShowingRegion("<svg>", {0, 0, 10, 10}, 30, 40));
}

// Four coloured quarters, one half transparent, and two thin bars at fractions of a pixel (one
// across the first band's last rows), so that a misplaced or mis-scaled part shows. Edges are
// upright: the loader's slanted edges drift by fractions of a pixel down a whole raster.
const std::string kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="150" viewBox="0 0 100 150">)"
    R"(<rect width="50" height="75" fill="#f00"/><rect x="50" width="50" height="75" fill="#0f0"/>)"
    R"(<rect y="75" width="50" height="75" fill="#00f"/>)"
    R"(<rect x="50" y="75" width="50" height="75" fill="#ff0" fill-opacity="0.5"/>)"
    R"(<rect x="5" y="26.13" width="90" height="0.14" fill="#fff"/>)"
    R"(<rect x="33.35" y="10" width="0.3" height="130" fill="#808"/></svg>)";

// The whole of SVG rasterised by the loader at W x H (the same aspect as the picture).
SDL_Surface* Whole(int w, int h, const std::string& svg = kPicture) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

Uint32 At(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// A part of a drawing of SVG at W x H, mirrored as it says, made in bands.
struct Part {
    SDL_Rect part;
    bool flipX = false, flipY = false;
};

// The largest channel difference between PART made in bands and the same pixels of WHOLE
// (a drawing of SVG at its size); -1 when the part is not made or not of its size.
int WorstAgainstWhole(const std::string& svg, const SDL_Surface* whole, const Part& c) {
    const int w = whole->w, h = whole->h;
    std::string error;
    SDL_Surface* part =
        RasteriseSvgPart(svg, w, h, c.part, c.flipX, c.flipY, SDL_PIXELFORMAT_ARGB8888, error);
    EXPECT_TRUE(part) << error;
    if (!part || part->w != c.part.w || part->h != c.part.h) {
        if (part) SDL_FreeSurface(part);
        return -1;
    }
    int worst = 0;
    for (int y = 0; y < c.part.h; ++y)
        for (int x = 0; x < c.part.w; ++x) {
            int wx = c.part.x + x, wy = c.part.y + y;  // in the drawn (mirrored) picture
            if (c.flipX) wx = w - 1 - wx;
            if (c.flipY) wy = h - 1 - wy;
            worst = std::max(worst,
                             eng::sdl::test::ChannelDifference(At(part, x, y), At(whole, wx, wy)));
        }
    SDL_FreeSurface(part);
    return worst;
}

// Each of PARTS of SVG drawn at 1000 x 1500 (a band is 32 rows of 1000 pixels, so a tall part
// spans many bands) made in bands has the pixels of the loader's whole raster: edges land
// where they do in it, to a rounding of their coverage.
void ExpectPartsMatchTheWhole(const std::string& svg, std::initializer_list<Part> parts) {
    SDL_Surface* whole = Whole(1000, 1500, svg);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->w, 1000);
    ASSERT_EQ(whole->h, 1500);
    for (const Part& c : parts) {
        SCOPED_TRACE(testing::Message()
                     << c.part.x << "," << c.part.y << " " << c.part.w << "x" << c.part.h
                     << (c.flipX ? " flipX" : "") << (c.flipY ? " flipY" : ""));
        const int worst = WorstAgainstWhole(svg, whole, c);
        EXPECT_GE(worst, 0);
        EXPECT_LE(worst, 2);
    }
    SDL_FreeSurface(whole);
}

TEST(SvgBandsTest, APartMatchesTheSamePartOfTheWholeMirroredAsDrawn) {
    ExpectPartsMatchTheWhole(kPicture, {
                                           {{0, 0, 1000, 1500}, false, false},
                                           {{137, 411, 600, 1000}, false, false},
                                           {{137, 411, 600, 1000}, true, false},
                                           {{137, 411, 600, 1000}, false, true},
                                           {{0, 1, 999, 1499}, true, true},
                                           {{500, 740, 1, 20}, false, false},
                                       });
}

TEST(SvgBandsTest, AStrokeIsDrawnInTheBandsItsWidthReaches) {
    // A band draws only the shapes that reach it: these strokes' paths lie bands away from
    // rows their width covers (the wide one spans 90 rows around row 605; the square ends and
    // the mitred corner reach past their paths too).
    ExpectPartsMatchTheWhole(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="150" viewBox="0 0 100 150">)"
        R"(<path d="M10 60.5 L90 60.5" stroke="#0ff" stroke-width="9"/>)"
        R"(<path d="M50 100 L50 110" stroke="#f0f" stroke-width="6" stroke-linecap="square"/>)"
        R"(<path d="M20 130 L80 130 L80 140" fill="none" stroke="#ff0" stroke-width="8"/></svg>)",
        {{{0, 0, 1000, 1500}}, {{0, 3, 1000, 1400}, false, true}});
}

TEST(SvgBandsTest, ADrawingOfAnotherShapeStretchesThePicture) {
    // Drawn 400 x 150: the quarters are 200 pixels wide and 75 tall.
    std::string error;
    SDL_Surface* s = RasteriseSvgPart(kPicture, 400, 150, {0, 0, 400, 150}, false, false,
                                      SDL_PIXELFORMAT_ABGR8888, error);
    ASSERT_TRUE(s) << error;
    auto rgb = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(At(s, x, y), s->format, &r, &g, &b, &a);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_EQ(rgb(198, 5), (std::array{255, 0, 0}));
    EXPECT_EQ(rgb(202, 5), (std::array{0, 255, 0}));
    EXPECT_EQ(rgb(5, 73), (std::array{255, 0, 0}));
    EXPECT_EQ(rgb(5, 77), (std::array{0, 0, 255}));
    SDL_FreeSurface(s);
}

// The picture with strokes, so that a drawing of another shape is rasterised at the smaller
// scale and stretched (strokes keep the width of that scale).
const std::string kStroked = kPicture.substr(0, kPicture.size() - 6) +
                             R"(<circle cx="50" cy="75" r="30" fill="none" stroke="#0ff" )"
                             R"(stroke-width="3"/></svg>)";

// What a stretched drawing has always been: the covering rows and columns of a raster of the
// whole at the smaller scale, mirrored, then SDL's linear stretch of them over the place.
SDL_Surface* StretchedOfWhole(int width, int height, const SDL_Rect& part, bool flipX, bool flipY,
                              SDL_Rect& place) {
    const double k = std::min(width / 100.0, height / 150.0);
    SDL_Rect src;
    eng::sdl::CoveringPart(part, width, height, static_cast<int>(std::ceil(100 * k - 1e-9)),
                           static_cast<int>(std::ceil(150 * k - 1e-9)), src, place);
    std::string error;
    SDL_Surface* raster = RasteriseSvgPart(kStroked, 100 * k, 150 * k, src, flipX, flipY,
                                           SDL_PIXELFORMAT_ARGB8888, error);
    if (!raster) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, place.w, place.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(raster, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(raster);
    return out;
}

TEST(SvgBandsTest, AStretchedDrawingMadeBandByBandHasThePixelsOfTheWholeStretched) {
    // 1000 x 2000 and 1500 x 1500: drawn 1000 x 1500 at the smaller scale, a band 262 rows of
    // 1000 pixels, stretched down or across.
    struct Case {
        int width, height;
        SDL_Rect part;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {1000, 2000, {0, 0, 1000, 2000}, false, false},
        {1000, 2000, {0, 0, 1000, 2000}, false, true},  // the short band comes first
        {1000, 2000, {0, 0, 1000, 2000}, true, true},
        {1000, 2000, {137, 345, 600, 1000}, false, false},  // partly shown: starts mid-band
        {1000, 2000, {137, 345, 600, 1000}, true, false},
        {1000, 2000, {137, 345, 600, 1000}, false, true},
        {1000, 2000, {0, 348, 1000, 1}, false, false},  // a single row
        {1000, 2000, {500, 1999, 1, 1}, false, true},
        {1500, 1500, {0, 0, 1500, 1500}, false, false},
        {1500, 1500, {1, 700, 1498, 799}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " part " << c.part.x << ","
                                        << c.part.y << " " << c.part.w << "x" << c.part.h
                                        << (c.flipX ? " flipX" : "") << (c.flipY ? " flipY" : ""));
        SDL_Rect wantPlace{};
        SDL_Surface* want =
            StretchedOfWhole(c.width, c.height, c.part, c.flipX, c.flipY, wantPlace);
        ASSERT_TRUE(want);
        std::string error;
        SDL_Rect place{};
        SDL_Surface* got =
            eng::sdl::RasteriseSvgDrawn(kStroked, c.width, c.height, c.part, c.flipX, c.flipY,
                                        SDL_PIXELFORMAT_ARGB8888, place, error);
        ASSERT_TRUE(got) << error;
        EXPECT_EQ((std::array{place.x, place.y, place.w, place.h}),
                  (std::array{wantPlace.x, wantPlace.y, wantPlace.w, wantPlace.h}));
        ASSERT_EQ(got->w, want->w);
        ASSERT_EQ(got->h, want->h);
        int worst = 0;
        for (int y = 0; y < got->h; ++y)
            for (int x = 0; x < got->w; ++x)
                worst = std::max(worst,
                                 eng::sdl::test::ChannelDifference(At(got, x, y), At(want, x, y)));
        EXPECT_LE(worst, eng::sdl::test::kLinearStretchSteps);
        SDL_FreeSurface(got);
        SDL_FreeSurface(want);
    }
}

TEST(SvgBandsTest, WhatCannotBeMadeIsRefusedWithAReason) {
    struct Case {
        std::string svg;
        SDL_Rect part;
    };
    const Case cases[] = {
        {kPicture, {-1, 0, 10, 10}}, {kPicture, {0, 0, 101, 10}},
        {kPicture, {95, 0, 10, 10}}, {kPicture, {0, 145, 10, 10}},
        {kPicture, {0, 0, 0, 10}},   {"not a picture", {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg.substr(0, 20));
        std::string error;
        EXPECT_EQ(RasteriseSvgPart(c.svg, 100, 150, c.part, false, false, SDL_PIXELFORMAT_ARGB8888,
                                   error),
                  nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
