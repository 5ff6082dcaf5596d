// Which quads are copied as upright blocks of pixels, and with which mirroring.
#include "platform/sdl/screen_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using eng::sdl::ScreenRect;
using eng::sdl::UprightRect;

struct Quad {
    SDL_FPoint pos[4];
    SDL_FPoint uv[4];
};

// Corners bottom-left, bottom-right, top-right, top-left of a picture on the output (y down).
Quad Upright(float x, float y, float w, float h) {
    return {{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
}

Quad SwapX(Quad q) {  // the picture turned about its vertical axis: corners swap, uv stay
    std::swap(q.pos[0], q.pos[1]);
    std::swap(q.pos[2], q.pos[3]);
    return q;
}

Quad MirrorUvX(Quad q) {
    std::swap(q.uv[0], q.uv[1]);
    std::swap(q.uv[2], q.uv[3]);
    return q;
}

Quad MirrorUvY(Quad q) {
    std::swap(q.uv[0], q.uv[3]);
    std::swap(q.uv[1], q.uv[2]);
    return q;
}

Quad Turned(float degrees) {
    Quad q = Upright(-50, -50, 100, 100);
    float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    for (SDL_FPoint& p : q.pos) p = {200 + p.x * c - p.y * s, 200 + p.x * s + p.y * c};
    return q;
}

struct Case {
    const char* name;
    Quad quad;
    std::optional<ScreenRect> expected;
};

TEST(UprightRect, RecognisesUprightWholePicturesAndTheirMirroring) {
    Quad partial = Upright(10, 20, 30, 40);
    partial.uv[1].x = partial.uv[2].x = 0.5f;
    Quad sheared = Upright(10, 20, 30, 40);
    sheared.pos[2].x += 3;
    sheared.pos[3].x += 3;
    Quad far = Upright(10, 20, 30, 40);
    far.pos[0].x = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"upright", Upright(10, 20, 30, 40), ScreenRect{{10, 20, 30, 40}, false, false}},
        {"fractional edges round", Upright(10.4f, 19.6f, 30.2f, 39.7f),
         ScreenRect{{10, 20, 30, 40}, false, false}},
        {"mirrored by its uv", MirrorUvX(Upright(10, 20, 30, 40)),
         ScreenRect{{10, 20, 30, 40}, true, false}},
        {"upside down by its uv", MirrorUvY(Upright(10, 20, 30, 40)),
         ScreenRect{{10, 20, 30, 40}, false, true}},
        {"turned about y", SwapX(Upright(10, 20, 30, 40)),
         ScreenRect{{10, 20, 30, 40}, true, false}},
        {"turned about y and mirrored back", MirrorUvX(SwapX(Upright(10, 20, 30, 40))),
         ScreenRect{{10, 20, 30, 40}, false, false}},
        {"partly off the output", Upright(-500, -20, 3000, 40),
         ScreenRect{{-500, -20, 3000, 40}, false, false}},
        {"a quarter turn", Turned(90), std::nullopt},
        {"turned a little", Turned(10), std::nullopt},
        {"half the picture", partial, std::nullopt},
        {"sheared", sheared, std::nullopt},
        {"no width", Upright(10, 20, 0, 40), std::nullopt},
        {"narrower than half a pixel", Upright(10, 20, 0.3f, 40), std::nullopt},
        {"not finite", far, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ScreenRect> got = UprightRect(c.quad.pos, c.quad.uv);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_EQ(got->rect.x, c.expected->rect.x);
        EXPECT_EQ(got->rect.y, c.expected->rect.y);
        EXPECT_EQ(got->rect.w, c.expected->rect.w);
        EXPECT_EQ(got->rect.h, c.expected->rect.h);
        EXPECT_EQ(got->flipX, c.expected->flipX);
        EXPECT_EQ(got->flipY, c.expected->flipY);
    }
}

TEST(UprightRect, EqualQuadsGetEqualSizesWhereverTheyStart) {
    for (float x : {0.0f, 0.3f, 0.5f, 0.7f, 11.45f}) {
        SCOPED_TRACE(x);
        Quad q = Upright(x, x, 94.4f, 104.3f);
        std::optional<ScreenRect> r = UprightRect(q.pos, q.uv);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->rect.w, 94);
        EXPECT_EQ(r->rect.h, 104);
    }
}

}  // namespace

namespace {

using eng::sdl::TurnedRectOf;

// The picture W x H centred on (CX, CY), turned DEGREES clockwise on the output (y down).
Quad Turned(float cx, float cy, float w, float h, float degrees) {
    float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    auto at = [&](float x, float y) {  // x right, y down, before turning
        return SDL_FPoint{cx + x * c - y * s, cy + x * s + y * c};
    };
    return {{at(-w / 2, h / 2), at(w / 2, h / 2), at(w / 2, -h / 2), at(-w / 2, -h / 2)},
            {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
}

TEST(TurnedRect, ATurnedWholePictureIsItsRectangleAndAngleWithItsMirroring) {
    struct TurnedCase {
        const char* name;
        Quad quad;
        double angle;
        bool flipX, flipY;
    };
    const TurnedCase cases[] = {
        {"upright", Turned(100, 200, 60, 40, 0), 0, false, false},
        {"a quarter turn", Turned(100, 200, 60, 40, 90), 90, false, false},
        {"thirty degrees", Turned(500, 700, 1300, 1300, 30), 30, false, false},
        {"back by twenty", Turned(100, 200, 60, 40, -20), -20, false, false},
        {"texture mirrored", MirrorUvX(Turned(100, 200, 60, 40, 45)), 45, true, false},
        {"corners mirrored", SwapX(Turned(100, 200, 60, 40, 0)), 180, false, true},
    };
    for (const TurnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = TurnedRectOf(c.quad.pos, c.quad.uv);
        ASSERT_TRUE(t);
        EXPECT_NEAR(std::remainder(t->angle - c.angle, 360.0), 0, 1e-3);
        EXPECT_EQ(t->flipX, c.flipX);
        EXPECT_EQ(t->flipY, c.flipY);
        float cx = t->rect.x + t->rect.w / 2, cy = t->rect.y + t->rect.h / 2;
        EXPECT_NEAR(cx, (c.quad.pos[0].x + c.quad.pos[2].x) / 2, 1e-3);
        EXPECT_NEAR(cy, (c.quad.pos[0].y + c.quad.pos[2].y) / 2, 1e-3);
    }
    auto t = TurnedRectOf(Turned(0, 0, 60, 40, 33).pos, Turned(0, 0, 60, 40, 33).uv);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->rect.w, 60, 1e-3);
    EXPECT_NEAR(t->rect.h, 40, 1e-3);
}

TEST(TurnedRect, ShearedPartialOrEmptyQuadsAreNot) {
    Quad sheared = Turned(100, 200, 60, 40, 10);
    sheared.pos[2].x += 5;
    sheared.pos[3].x += 5;
    Quad partial = Turned(100, 200, 60, 40, 10);
    partial.uv[1].x = partial.uv[2].x = 0.5f;
    Quad empty = Turned(100, 200, 0.2f, 40, 10);
    Quad nan = Turned(100, 200, 60, 40, 10);
    nan.pos[0].x = std::numeric_limits<float>::quiet_NaN();
    for (const Quad* q : {&sheared, &partial, &empty, &nan})
        EXPECT_FALSE(TurnedRectOf(q->pos, q->uv));
}

}  // namespace
