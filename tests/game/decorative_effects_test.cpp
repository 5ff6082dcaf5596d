// The glide, the fade and the turn of the scene decorations.
#include <gtest/gtest.h>

#include <cmath>

#include "game/free_move_script.h"
#include "game/obj_fadeout_script.h"
#include "game/self_rotate.h"
#include "support/engine_fixture.h"

namespace {

class Decorations : public EngineFixture {
protected:
    eng::SceneObject* Load(const std::string& objectJson) {
        EXPECT_TRUE(engine->LoadSceneFromText("D", "{\"objects\": [" + objectJson + "]}"));
        return engine->Find("Deco");
    }
};

// Frames of 0.25 s: the glide step is 0.375 units, exact in binary.
TEST_F(Decorations, GlideWaitsOneFrameThenArrivesExactlyAtOneAndAHalfUnitsPerSecond) {
    auto* o = Load(R"({"name": "Deco", "position": [0, 3, 0],
        "components": [{"type": "FreeMoveScript", "NewPosition": [0, 0, 0]}]})");
    RunFrames(1, 0.25f);
    EXPECT_EQ(o->transform().position(), (eng::Vector3{0, 3, 0}));
    RunFrames(1, 0.25f);
    EXPECT_EQ(o->transform().position(), (eng::Vector3{0, 2.625f, 0}));
    RunFrames(6, 0.25f);  // 1.75 s of gliding
    EXPECT_GT(o->transform().position().y, 0);
    RunFrames(1, 0.25f);  // 2 s
    EXPECT_EQ(o->transform().position(), (eng::Vector3{0, 0, 0}));
}

TEST_F(Decorations, GlideMovesAlongTheStraightLineAndPullsBackWhenMovedAway) {
    auto* o = Load(R"({"name": "Deco", "position": [3, 4, 0],
        "components": [{"type": "FreeMoveScript", "NewPosition": [0, 0, 0]}]})");
    RunFrames(2, 1.0f);  // wait, then 1.5 units toward the target
    eng::Vector3 p = o->transform().position();
    EXPECT_NEAR(p.x, 3 - 0.9f, 1e-5f);
    EXPECT_NEAR(p.y, 4 - 1.2f, 1e-5f);
    RunFrames(3, 1.0f);
    EXPECT_EQ(o->transform().position(), (eng::Vector3{0, 0, 0}));
    o->transform().SetPosition({0, 1, 0});
    RunFrames(1, 0.5f);
    EXPECT_EQ(o->transform().position(), (eng::Vector3{0, 0.25f, 0}));
}

TEST_F(Decorations, GlideToItsOwnPositionStaysPut) {
    auto* o = Load(R"({"name": "Deco", "position": [1, 2, 3],
        "components": [{"type": "FreeMoveScript", "NewPosition": [1, 2, 3]}]})");
    RunFrames(10);
    EXPECT_EQ(o->transform().position(), (eng::Vector3{1, 2, 3}));
}

TEST_F(Decorations, FadeKeepsItsColourForTheDelayFadesInTenFramesAndIsGoneAfterOneAndAHalfSeconds) {
    auto* o = Load(R"({"name": "Deco", "components": [
        {"type": "SpriteRenderer", "sprite": "Particles/spark"}, {"type": "ObjFadeoutScript"}]})");
    eng::Ref<eng::SceneObject> ref = o->ref();
    auto* sprite = o->GetComponent<eng::SpriteRenderer>();
    const float dt = 0.05f;
    int frame = 0;
    int firstFaded = -1, gone = -1;
    while (frame < 60 && gone < 0) {
        RunFrames(1, dt);
        ++frame;
        if (!ref) {
            gone = frame;
            break;
        }
        if (engine->time() < 0.5f - 1e-4f) {
            EXPECT_EQ(sprite->color.a, 1) << "frame " << frame;
        }
        if (firstFaded < 0 && sprite->color.a == 0) firstFaded = frame;
    }
    // Delay 0.5 s = 10 frames (the first counts down too), then 10 frames of 0.1 each.
    EXPECT_NEAR(firstFaded, 21, 1);
    // Destroyed 1.5 s after its set-up in frame 1 (within a frame of float rounding).
    EXPECT_GE(static_cast<float>(gone - 1) * dt, 1.5f - 1e-4f);
    EXPECT_LE(static_cast<float>(gone - 1) * dt, 1.5f + dt + 1e-4f);
}

TEST_F(Decorations, AnAlphaBelowOneHundredthIsSetToExactlyZeroAndSpeedZeroKeepsTheColour) {
    auto* o = Load(R"({"name": "Deco", "components": [
        {"type": "SpriteRenderer", "sprite": "Particles/spark", "color": [1, 1, 1, 0.105]},
        {"type": "ObjFadeoutScript", "DelayTime": 0, "Speed": 0.1}]})");
    auto* sprite = o->GetComponent<eng::SpriteRenderer>();
    RunFrames(1);
    EXPECT_EQ(sprite->color.a, 0);

    auto* still = Load(R"({"name": "Deco", "components": [
        {"type": "SpriteRenderer", "sprite": "Particles/spark", "color": [0.2, 0.4, 0.6, 0.8]},
        {"type": "ObjFadeoutScript", "DelayTime": 0, "Speed": 0, "LifeTime": 0.5}]})");
    eng::Ref<eng::SceneObject> ref = still->ref();
    RunFrames(8, 0.05f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(still->GetComponent<eng::SpriteRenderer>()->color,
              (eng::Color{0.2f, 0.4f, 0.6f, 0.8f}));
    RunFrames(3, 0.05f);
    EXPECT_FALSE(ref);  // still destroyed on time
}

TEST_F(Decorations, FadeWithoutASpriteLogsAndIsStillDestroyedOnTime) {
    auto* o = Load(R"({"name": "Deco", "components": [{"type": "ObjFadeoutScript"}]})");
    eng::Ref<eng::SceneObject> ref = o->ref();
    RunFrames(40, 0.05f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Logged("\"Deco\" has no SpriteRenderer"));
}

TEST_F(Decorations, RotationTurnsClockwiseNinetyDegreesInNineSeconds) {
    auto* o = Load(R"({"name": "Deco", "components": [{"type": "SelfRotate"}]})");
    RunFrames(36, 0.25f);
    eng::Vector3 right = o->transform().rotation() * eng::Vector3{1, 0, 0};
    EXPECT_NEAR(right.x, 0, 1e-4f);
    EXPECT_NEAR(right.y, -1, 1e-4f);  // +x turned to -y: clockwise seen along +z
    EXPECT_NEAR(right.z, 0, 1e-4f);
}

}  // namespace
