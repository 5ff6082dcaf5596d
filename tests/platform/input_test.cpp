// Pointer events become per-frame touches and mouse button 0, every press is seen for a
// frame, and the multi-touch switch limits what game code sees.
#include "platform/input.h"

#include <gtest/gtest.h>

namespace {

TEST(InputCollector, ATouchGoesThroughBeganMovedStationaryEnded) {
    eng::InputCollector c;
    c.PointerDown(3, {10, 20});
    auto f1 = c.TakeFrame();
    ASSERT_EQ(f1.touches.size(), 1u);
    EXPECT_EQ(f1.touches[0].phase, eng::TouchPhase::Began);
    EXPECT_TRUE(f1.mouseDown[0]);  // the first finger drives the primary button
    EXPECT_TRUE(f1.mouseHeld[0]);

    c.PointerMove(3, {15, 28});
    auto f2 = c.TakeFrame();
    EXPECT_EQ(f2.touches[0].phase, eng::TouchPhase::Moved);
    EXPECT_EQ(f2.touches[0].deltaPosition, (eng::Vector2{5, 8}));
    EXPECT_FALSE(f2.mouseDown[0]);
    EXPECT_EQ(f2.mousePosition, (eng::Vector2{15, 28}));

    auto f3 = c.TakeFrame();
    EXPECT_EQ(f3.touches[0].phase, eng::TouchPhase::Stationary);

    c.PointerUp(3, {15, 28});
    auto f4 = c.TakeFrame();
    EXPECT_EQ(f4.touches[0].phase, eng::TouchPhase::Ended);
    EXPECT_TRUE(f4.mouseUp[0]);
    EXPECT_FALSE(f4.mouseHeld[0]);
    EXPECT_TRUE(c.TakeFrame().touches.empty());
}

TEST(InputCollector, APressAndReleaseWithinOneFrameAreSeenInTwoFrames) {
    eng::InputCollector c;
    c.PointerDown(-1, {5, 5});
    c.PointerUp(-1, {5, 5});
    auto f1 = c.TakeFrame();
    EXPECT_TRUE(f1.mouseDown[0]);
    EXPECT_FALSE(f1.mouseUp[0]);
    auto f2 = c.TakeFrame();
    EXPECT_TRUE(f2.mouseUp[0]);
    EXPECT_FALSE(f2.mouseDown[0]);
}

TEST(InputCollector, OnlyTheFirstFingerDrivesThePrimaryButton) {
    eng::InputCollector c;
    c.PointerDown(1, {0, 0});
    c.PointerDown(2, {100, 0});
    auto f1 = c.TakeFrame();
    EXPECT_EQ(f1.touches.size(), 2u);
    c.PointerUp(2, {100, 0});
    auto f2 = c.TakeFrame();
    EXPECT_FALSE(f2.mouseUp[0]);
    c.PointerUp(1, {0, 0});
    EXPECT_TRUE(c.TakeFrame().mouseUp[0]);
}

TEST(InputCollector, KeysAndWheelLastOneFrame) {
    eng::InputCollector c;
    c.EscapeDown();
    c.Wheel(0.1f);
    c.Wheel(0.1f);
    auto f1 = c.TakeFrame();
    EXPECT_TRUE(f1.escapeDown);
    EXPECT_FLOAT_EQ(f1.scrollWheel, 0.2f);
    auto f2 = c.TakeFrame();
    EXPECT_FALSE(f2.escapeDown);
    EXPECT_EQ(f2.scrollWheel, 0);
}

TEST(Input, TheMultiTouchSwitchReportsAtMostOneTouchWhenOff) {
    eng::InputCollector c;
    c.PointerDown(1, {0, 0});
    c.PointerDown(2, {9, 9});
    eng::Input in;
    in.SetState(c.TakeFrame());
    EXPECT_EQ(in.touchCount(), 2);
    in.multiTouchEnabled = false;
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(1).fingerId, 0);  // out of range reads as neutral
}

TEST(Input, OnlyTheScrollWheelAxisExists) {
    eng::InputCollector c;
    c.Wheel(-0.3f);
    eng::Input in;
    in.SetState(c.TakeFrame());
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), -0.3f);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0);
    EXPECT_FALSE(in.GetMouseButton(7));
}

}  // namespace
