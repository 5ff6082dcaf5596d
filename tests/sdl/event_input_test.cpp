#include "platform/sdl/event_input.h"

#include <gtest/gtest.h>

namespace {

using eng::sdl::EventInput;
using eng::sdl::PointerSpace;

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A HiDPI window: 540 x 1170 points drawn in 1080 x 2340 pixels.
const PointerSpace kHiDpi{540, 1170, 1080, 2340};

class EventInputTest : public ::testing::Test {
protected:
    eng::InputState Feed(std::initializer_list<SDL_Event> events,
                         const PointerSpace& space = kHiDpi) {
        for (const SDL_Event& e : events) events_.Handle(e, space, collector_);
        return collector_.TakeFrame();
    }
    EventInput events_;
    eng::InputCollector collector_;
};

TEST_F(EventInputTest, MouseButtonsMapToEngineButtonsAtPixelsWithYUp) {
    struct Case {
        Uint8 sdl;
        int engine;
    } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        eng::InputState down = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, c.sdl, 100, 200)});
        EXPECT_TRUE(down.mouseDown[c.engine]);
        EXPECT_FLOAT_EQ(down.mousePosition.x, 200);
        EXPECT_FLOAT_EQ(down.mousePosition.y, 2340 - 400);
        EXPECT_TRUE(down.touches.empty());  // a mouse is not a touch
        eng::InputState up = Feed({MouseButton(SDL_MOUSEBUTTONUP, c.sdl, 100, 200)});
        EXPECT_TRUE(up.mouseUp[c.engine]);
        EXPECT_FALSE(up.mouseHeld[c.engine]);
    }
    EXPECT_EQ(eng::sdl::EngineButton(SDL_BUTTON_X1), -1);
}

TEST_F(EventInputTest, ATapCountsOnceThoughSdlAlsoSendsItAsAMouseClick) {
    // SDL delivers the finger first, then a synthetic mouse event for the same tap.
    eng::InputState down =
        Feed({Finger(SDL_FINGERDOWN, 99, 0.5f, 0.25f),
              MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 292, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].fingerId, 0);
    EXPECT_EQ(down.touches[0].phase, eng::TouchPhase::Began);
    EXPECT_FLOAT_EQ(down.touches[0].position.x, 540);
    EXPECT_FLOAT_EQ(down.touches[0].position.y, 2340 * 0.75f);
    EXPECT_TRUE(down.mouseDown[0]);  // the first finger drives button 0

    eng::InputState moved = Feed({Finger(SDL_FINGERMOTION, 99, 0.5f, 0.2f)});
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, eng::TouchPhase::Moved);
    EXPECT_NEAR(moved.touches[0].deltaPosition.y, 2340 * 0.05f, 1e-3);

    eng::InputState up =
        Feed({Finger(SDL_FINGERUP, 99, 0.5f, 0.2f),
              MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 234, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, eng::TouchPhase::Ended);
    EXPECT_TRUE(up.mouseUp[0]);
    EXPECT_TRUE(Feed({}).touches.empty());
}

TEST_F(EventInputTest, FingersGetSmallNumbersThatAreReusedOnceFree) {
    eng::InputState two =
        Feed({Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 2000, 0.9f, 0.9f)});
    ASSERT_EQ(two.touches.size(), 2u);
    EXPECT_EQ(two.touches[0].fingerId, 0);
    EXPECT_EQ(two.touches[1].fingerId, 1);
    Feed({Finger(SDL_FINGERUP, 1000, 0.1f, 0.1f)});
    Feed({});
    eng::InputState again = Feed({Finger(SDL_FINGERDOWN, 3000, 0.3f, 0.3f)});
    ASSERT_EQ(again.touches.size(), 2u);
    EXPECT_EQ(again.touches[1].fingerId, 0);
    // Motion or release of a finger that went down before we listened is ignored.
    eng::InputState stray = Feed({Finger(SDL_FINGERUP, 4242, 0.3f, 0.3f)});
    EXPECT_EQ(stray.touches.size(), 2u);
}

TEST_F(EventInputTest, WheelEscapeAndReleaseOnFocusLoss) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event repeat = esc;
    repeat.key.repeat = 1;

    eng::InputState s = Feed({wheel, esc});
    EXPECT_FLOAT_EQ(s.scrollWheel, 0.2f);
    EXPECT_TRUE(s.escapeDown);
    EXPECT_FLOAT_EQ(Feed({flipped}).scrollWheel, -0.2f);
    EXPECT_FALSE(Feed({repeat}).escapeDown);  // a held key is one press

    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
          Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    events_.ReleaseAll(collector_);
    eng::InputState released = collector_.TakeFrame();
    EXPECT_TRUE(released.mouseUp[0]);
    ASSERT_EQ(released.touches.size(), 1u);
    EXPECT_EQ(released.touches[0].phase, eng::TouchPhase::Ended);
}

TEST_F(EventInputTest, WindowPointsScaleToTheEngineScreen) {
    // The window was resized to 270 x 585 points after the scene was laid out for 1080 x 2340.
    const PointerSpace resized{270, 585, 1080, 2340};
    eng::InputState s = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 0)}, resized);
    EXPECT_FLOAT_EQ(s.mousePosition.x, 1080);
    EXPECT_FLOAT_EQ(s.mousePosition.y, 2340);
}

}  // namespace
