// A picture's shape as its rasters show it: how far its content reaches from the centre (never
// less than it does), and a fully opaque rectangle inside it (never a pixel that is not).
#include "platform/sdl/picture_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using eng::sdl::PictureShapes;
using eng::sdl::PixelRows;

// A W x H raster whose pixel (x, y) is F(x, y).
struct Raster {
    Raster(int width, int height, const std::function<std::uint32_t(int, int)>& f)
        : w(width), h(height), pixels(static_cast<size_t>(width * height)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = f(x, y);
    }
    PixelRows rows() { return {pixels.data(), w, h, w}; }
    int w, h;
    std::vector<std::uint32_t> pixels;
};

constexpr std::uint32_t kClear = 0, kFaint = 0x01ffffff, kSolid = 0xff808080;

// A disc of RADIUS pixels about the centre of a W x H raster, faint at its rim.
Raster Disc(int w, int h, double radius) {
    return Raster(w, h, [=](int x, int y) {
        double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
        return d <= radius ? (d > radius - 2 ? kFaint : kSolid) : kClear;
    });
}

// A rectangle with corners cut off by CUT pixels (a rounded panel), translucent at its edge.
Raster Panel(int w, int h, int cut) {
    return Raster(w, h, [=](int x, int y) {
        int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
        if (dx + dy < cut) return kClear;
        return dx == 0 || dy == 0 ? 0x80808080u : kSolid;
    });
}

TEST(PictureShapesTest, ReachTakesInEveryPixelThatShows) {
    struct Case {
        const char* name;
        Raster raster;
        float atLeast, atMost;
    };
    std::vector<Case> cases = {
        {"a disc of half the width", Disc(200, 200, 100), 1.0f, 1.06f},
        {"a small disc", Disc(200, 200, 40), 0.4f, 0.46f},
        {"a disc in a wide picture", Disc(400, 100, 50), 1.0f, 1.09f},
        {"a full picture", Raster(64, 64, [](int, int) { return kSolid; }), std::sqrt(2.0f), 1.6f},
        {"one faint corner pixel",
         Raster(64, 64, [](int x, int y) { return x == 63 && y == 0 ? kFaint : kClear; }),
         std::sqrt(2.0f), 1.6f},
        {"nothing shows", Raster(64, 64, [](int, int) { return kClear; }), 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        float reach = PictureShapes::ReachOf(c.raster.rows());
        EXPECT_GE(reach, c.atLeast);
        EXPECT_LE(reach, c.atMost);
        // Every pixel that shows is within it.
        for (int y = 0; y < c.raster.h; ++y)
            for (int x = 0; x < c.raster.w; ++x) {
                if ((c.raster.pixels[static_cast<size_t>(y * c.raster.w + x)] >> 24) == 0) continue;
                double u = (std::fabs(x + 0.5 - c.raster.w / 2.0) + 0.5) / (c.raster.w / 2.0);
                double v = (std::fabs(y + 0.5 - c.raster.h / 2.0) + 0.5) / (c.raster.h / 2.0);
                ASSERT_LE(std::hypot(u, v), reach) << x << "," << y;
            }
    }
}

TEST(PictureShapesTest, OpaqueRectangleHoldsOnlyOpaquePixelsAndMostOfThem) {
    struct Case {
        const char* name;
        Raster raster;
        double leastShare;  // of the raster's area
    };
    std::vector<Case> cases = {
        {"a rounded panel", Panel(300, 200, 30), 0.7},
        {"a disc", Disc(200, 200, 90), 0.3},
        {"opaque all over", Raster(50, 40, [](int, int) { return kSolid; }), 0.75},
        {"translucent", Raster(100, 100, [](int, int) { return 0xfe808080u; }), 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Rect r = PictureShapes::OpaqueOf(c.raster.rows());
        long long area = static_cast<long long>(c.raster.w) * c.raster.h;
        if (c.leastShare == 0) {
            EXPECT_TRUE(r.w <= 0 || r.h <= 0);
            continue;
        }
        EXPECT_GE(static_cast<double>(r.w) * r.h, c.leastShare * static_cast<double>(area));
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= c.raster.w && r.y + r.h <= c.raster.h);
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                ASSERT_EQ(c.raster.pixels[static_cast<size_t>(y * c.raster.w + x)] >> 24, 255u)
                    << x << "," << y;
    }
}

TEST(PictureShapesTest, LearnsPerRasterAndKeepsTheWidestReach) {
    PictureShapes shapes;
    EXPECT_EQ(shapes.Reach("glow"), PictureShapes::kUnknownReach);
    Raster small = Disc(100, 100, 30), large = Disc(200, 200, 90);
    shapes.Learn("glow", large.rows(), false);
    float afterLarge = shapes.Reach("glow");
    shapes.Learn("glow", small.rows(), false);
    EXPECT_GE(shapes.Reach("glow"), afterLarge) << "narrowed by a raster with less in it";
    EXPECT_EQ(shapes.Opaque("glow", 200, 200).w, 0) << "learnt without its opaque part";

    Raster panel = Panel(300, 200, 30);
    shapes.Learn("panel", panel.rows(), true);
    EXPECT_GT(shapes.Opaque("panel", 300, 200).w, 0);
    EXPECT_EQ(shapes.Opaque("panel", 301, 200).w, 0) << "another size is another raster";
}

}  // namespace
