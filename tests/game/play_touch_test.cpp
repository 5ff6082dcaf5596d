// Camera fit and touch input: the fit table, taps through the ray cast, and on difficulty 10
// the pinch and wheel zoom and the drag pan with their limits, locks and thresholds.
#include <gtest/gtest.h>

#include <cmath>

#include "play_fixture.h"

namespace {

class Touch : public PlayFixture {
protected:
    eng::Camera& cam() { return *engine->mainCamera(); }
    void Press(eng::Vector2 p, int finger = 0) {
        backend.input().PointerDown(finger, p);
        RunFrames(1);
    }
    void Release(eng::Vector2 p, int finger = 0) {
        backend.input().PointerUp(finger, p);
        RunFrames(1);
    }
    void Tap(eng::Vector2 p) {
        Press(p);
        Release(p);
    }
    int Taps() const { return static_cast<int>(board()->received.size()); }
};

TEST_F(Touch, TheFitSetsTheFieldOfViewByScreenDifficultyAndLevelAndKeepsTheCameraX) {
    struct Case {
        int w, h, diff, level;
        float fov;
    };
    const Case cases[] = {
        {1080, 1440, 0, 2, 100}, {1080, 1440, 10, 1, 94},  {1080, 1440, 1, 3, 90},
        {1080, 1800, 1, 2, 90},  {1080, 1800, 10, 1, 98},  {1080, 1800, 10, 2, 98},
        {1080, 2340, 0, 2, 100}, {1080, 2340, 10, 1, 107}, {1080, 2340, 10, 2, 118},
        {51, 100, 10, 2, 98},  // the single-precision 0.51 is middle for the camera
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " +
                     std::to_string(c.diff) + "/" + std::to_string(c.level));
        backend.SetScreen(c.w, c.h);
        AddScene("MainGame", GameSceneText("[1.5, 2, -10]"));
        AddScene("MainGame1", GameSceneText("[1.5, 2, -10]"));
        Open(c.diff, c.level);
        EXPECT_EQ(cam().fieldOfView, c.fov);
        EXPECT_EQ(cam().orthographicSize, 2.8f);
        EXPECT_EQ(cam().transform().position(), (eng::Vector3{1.5f, 0, -2.8f}));
        // Pan limits: the top-right corner at depth 2.8 from the pose the scene gave.
        const float half = 2.8f * std::tan(30 * eng::kDeg2Rad);
        const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_NEAR(play->ViewPointWidth2, 1.5f + half * aspect, 1e-4f);
        EXPECT_NEAR(play->ViewPointHeight2, 2 + half, 1e-4f);
        EXPECT_EQ(engine->input().multiTouchEnabled, c.diff == 10);
    }
}

TEST_F(Touch, ATapSendsTheHitObjectsNameAndASecondReleaseWithinTheLockIsDropped) {
    Open(0, 0);
    BeginPlay();
    Tap(TileOnScreen());
    EXPECT_EQ(board()->received, (std::vector<std::string>{"SeledObject MJ:1:1:1"}));
    EXPECT_EQ(play->_rayhit.object.get(), engine->Find("MJ:1:1:1"));
    // Two releases 0.03 s apart: the second is within the 0.05 s lock.
    backend.input().PointerDown(0, TileOnScreen());
    RunFrames(1, 0.06f);
    backend.input().PointerUp(0, TileOnScreen());
    RunFrames(1, 0.01f);
    backend.input().PointerDown(0, TileOnScreen());
    RunFrames(1, 0.01f);
    backend.input().PointerUp(0, TileOnScreen());
    RunFrames(1, 0.01f);
    EXPECT_EQ(Taps(), 2);
}

TEST_F(Touch, APressThatAButtonTakesIsNotCastIntoTheScene) {
    struct Case {
        const char* what;
        int hints;                  // 0: the button shows but accepts no press
        const char* boardReceives;  // what the board is sent, if anything
    };
    const Case cases[] = {{"a working button", 3, "SetHint 0"},
                          // greyed: the press goes through to the tile
                          {"a button without hints", 0, "SeledObject MJ:1:1:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(0, 0);
        BeginPlay();
        RunFrames(31);  // past the button lock
        PlayScript::HintCount = c.hints;
        RunFrames(1);
        // The tile right under the hint button.
        const eng::UIRect r = eng::RectOf(*engine->Find("MenuPanel/Canvas/BottomObjects/PbHint"));
        engine->Find("MJ:1:1:1")
            ->transform()
            .SetPosition(cam().ScreenToWorldPoint({r.cx, r.cy, 2.8f}));
        ASSERT_TRUE(engine->Raycast(cam().ScreenPointToRay({r.cx, r.cy}), 100));
        Tap({r.cx, r.cy});
        std::vector<std::string> expected;
        if (c.boardReceives) expected.push_back(c.boardReceives);
        EXPECT_EQ(board()->received, expected);
        // The next tap beside the button reaches the tile again.
        engine->Find("MJ:1:1:1")->transform().SetPosition({0, 0, 0});
        RunFrames(5);
        Tap(TileOnScreen());
        expected.push_back("SeledObject MJ:1:1:1");
        EXPECT_EQ(board()->received, expected);
    }
}

TEST_F(Touch, AReleaseOverNothingSendsNothingButStillLocks) {
    Open(0, 0);
    BeginPlay();
    Tap({10, 10});
    EXPECT_EQ(Taps(), 0);
    EXPECT_FLOAT_EQ(play->CheckRayTime, 0.05f);
}

TEST_F(Touch, ObjectsBeyondTheLongestRayAreNotHit) {
    Open(0, 0);
    BeginPlay();
    play->_fDistance = 2;  // the tile is 2.8 away
    Tap(TileOnScreen());
    EXPECT_EQ(Taps(), 0);
}

TEST_F(Touch, NoTapIsSeenBeforePlayBegins) {
    Open(0, 0);
    Tap(TileOnScreen());
    EXPECT_EQ(Taps(), 0);
}

TEST_F(Touch, AReleaseWithinAFifthOfASecondOfTwoFingersCastsNoRayButLocks) {
    Open(10, 0);
    BeginPlay();
    Press(TileOnScreen(), 0);
    Press({100, 100}, 1);
    Release({100, 100}, 1);
    Release(TileOnScreen(), 0);
    EXPECT_EQ(Taps(), 0);
    EXPECT_FLOAT_EQ(play->CheckRayTime, 0.05f);
    RunFrames(20);
    Tap(TileOnScreen());
    EXPECT_EQ(Taps(), 1);
}

TEST_F(Touch, AtSixtyFramesASecondTwoFingersKeepTapsOffTheBoardForAFifthOfASecond) {
    // Frames from the last one that saw two fingers to the release of the one left.
    struct Case {
        int framesAfter;
        bool cast;
    };
    const Case cases[] = {{6, false}, {11, false}, {13, true}, {20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesAfter);
        Open(10, 0);
        BeginPlay();
        Press(TileOnScreen(), 0);
        Press({100, 100}, 1);
        backend.input().PointerUp(1, {100, 100});
        RunFrames(1);  // the second finger's last frame
        ASSERT_FLOAT_EQ(play->Touch2Time, PlayScript::Touch2DefTime);
        RunFrames(c.framesAfter - 1);
        Release(TileOnScreen(), 0);
        EXPECT_EQ(Taps(), c.cast ? 1 : 0);
    }
}

TEST_F(Touch, PinchingTwentyPixelsApartTakesOneDegreeOffOnDifficultyTenOnly) {
    for (int diff : {10, 0}) {
        SCOPED_TRACE(diff);
        Open(diff, 0);
        BeginPlay();
        Press({500, 1000}, 0);
        Press({600, 1000}, 1);
        RunFrames(10);  // past the 0.1 s after the touch count changed
        const float before = cam().fieldOfView;
        backend.input().PointerMove(0, {490, 1000});
        backend.input().PointerMove(1, {610, 1000});
        RunFrames(1);
        EXPECT_FLOAT_EQ(cam().fieldOfView, diff == 10 ? before - 1 : before);
        Release({610, 1000}, 1);
        Release({490, 1000}, 0);
    }
}

TEST_F(Touch, ZoomStaysWithinSixtyAndOneHundredThirtyDegrees) {
    Open(10, 0);
    BeginPlay();
    play->zoom(1000);
    EXPECT_EQ(cam().fieldOfView, 60);
    play->zoom(-1000);
    EXPECT_EQ(cam().fieldOfView, 130);
}

TEST_F(Touch, OneWheelStepOfATenthTakesHalfADegreeOffOnDifficultyTenOnly) {
    for (int diff : {10, 1}) {
        SCOPED_TRACE(diff);
        Open(diff, 0);
        BeginPlay();
        const float before = cam().fieldOfView;
        backend.input().Wheel(0.1f);
        RunFrames(1);
        EXPECT_FLOAT_EQ(cam().fieldOfView, diff == 10 ? before - 0.5f : before);
    }
}

TEST_F(Touch, AFastDragPansAgainstThePointerWithinTheLimitsAndIsNoTap) {
    Open(10, 0);
    BeginPlay();
    const eng::Vector2 start = TileOnScreen();
    Press(start);
    RunFrames(10);
    const eng::Vector3 w0 = cam().ScreenToWorldPoint({start.x, start.y, 10});
    const eng::Vector2 next{start.x + 100, start.y + 50};
    const eng::Vector3 w1 = cam().ScreenToWorldPoint({next.x, next.y, 10});
    backend.input().PointerMove(0, next);
    RunFrames(1);
    const eng::Vector3 p = cam().transform().position();
    EXPECT_NEAR(p.x, (w0.x - w1.x) * 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, (w0.y - w1.y) * 0.5f, 1e-4f);
    EXPECT_EQ(play->ScrMoveFlag, 2);
    for (int i = 0; i < 20; ++i) {
        backend.input().PointerMove(0,
                                    {start.x - 400.0f * static_cast<float>(i % 2), start.y - 300});
        RunFrames(1);
        const eng::Vector3 q = cam().transform().position();
        EXPECT_LE(std::fabs(q.x), play->ViewPointWidth2 + 1e-5f);
        EXPECT_LE(std::fabs(q.y), play->ViewPointHeight2 + 1e-5f);
    }
    Release({start.x, start.y - 300});
    EXPECT_EQ(Taps(), 0);
}

TEST_F(Touch, ASlowDragLeavesTheCameraStillAndItsReleaseIsATap) {
    Open(10, 0);
    BeginPlay();
    const eng::Vector2 start = TileOnScreen();
    Press(start);
    RunFrames(10);
    for (int i = 1; i <= 10; ++i) {
        backend.input().PointerMove(0, {start.x + 2.0f * static_cast<float>(i), start.y});
        RunFrames(1);
    }
    EXPECT_EQ(cam().transform().position(), (eng::Vector3{0, 0, -2.8f}));
    Release({start.x + 20, start.y});
    EXPECT_EQ(Taps(), 1);
}

TEST_F(Touch, OnDifficultiesZeroAndOneADragNeverPans) {
    Open(1, 0);
    BeginPlay();
    Press(TileOnScreen());
    RunFrames(10);
    backend.input().PointerMove(0, {900, 300});
    RunFrames(3);
    EXPECT_EQ(cam().transform().position(), (eng::Vector3{0, 0, -2.8f}));
    Release({900, 300});
    EXPECT_EQ(play->ScrMoveFlag, 1);
}

TEST_F(Touch, NoZoomOrPanWithinATenthOfASecondOfATouchCountChangeButTapsWork) {
    Open(10, 0);
    BeginPlay();
    const eng::Vector2 start = TileOnScreen();
    const float fov = cam().fieldOfView;
    backend.input().PointerDown(0, start);
    RunFrames(1);
    backend.input().PointerMove(0, {start.x + 300, start.y});
    RunFrames(1);  // within 0.1 s of the finger going down
    EXPECT_EQ(cam().transform().position(), (eng::Vector3{0, 0, -2.8f}));
    backend.input().Wheel(1);
    RunFrames(1);
    EXPECT_EQ(cam().fieldOfView, fov);
    Release({start.x + 300, start.y});
    RunFrames(5);
    Tap(start);  // finger count changes, the tap still counts
    EXPECT_EQ(Taps(), 1);
}

TEST_F(Touch, AFingerHeldIntoPlayPansWithoutTheThresholdAndItsReleaseIsATap) {
    Open(10, 0);
    const eng::Vector2 start = TileOnScreen();
    backend.input().PointerDown(0, start);
    RunFrames(1);
    BeginPlay();
    RunFrames(10);
    backend.input().PointerMove(0, {start.x + 4, start.y});  // a step far below 0.1
    RunFrames(1);
    EXPECT_LT(cam().transform().position().x, 0);
    backend.input().PointerMove(0, start);
    RunFrames(1);
    Release(start);
    EXPECT_EQ(Taps(), 1);
}

TEST_F(Touch, ThreeFingersDoNothingButCount) {
    Open(10, 0);
    BeginPlay();
    Press({100, 100}, 0);
    Press({200, 100}, 1);
    Press({300, 100}, 2);
    RunFrames(10);
    const float fov = cam().fieldOfView;
    backend.input().PointerMove(0, {0, 100});
    backend.input().PointerMove(1, {400, 100});
    backend.input().Wheel(1);
    RunFrames(1);
    EXPECT_EQ(cam().fieldOfView, fov);
    EXPECT_EQ(play->TouchCountO, 3);
}

}  // namespace
