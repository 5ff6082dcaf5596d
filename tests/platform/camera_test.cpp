// Camera math and ray casts: projection round trips, taps hit the collider under them, and
// nothing beyond the ray's length is hit.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class CameraMath : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
          {"name": "Main Camera", "position": [0.3, -0.2, -2.8], "components": [{"type": "Camera", "fieldOfView": 94}]},
          {"name": "Tile", "position": [0.8, 1.1, 0], "rotation": [0, 180, 0], "scale": [0.28, 0.28, 0.23],
           "components": [{"type": "BoxCollider", "size": [1.25, 1.35, 0.2]}]},
          {"name": "Far", "position": [0, 0, 200], "scale": [50, 50, 1], "components": [{"type": "BoxCollider"}]}]})"));
        cam = engine->mainCamera();
        ASSERT_NE(cam, nullptr);
    }
    eng::Camera* cam = nullptr;
};

TEST_F(CameraMath, APointProjectedAndUnprojectedAtItsDepthComesBack) {
    const eng::Vector3 points[] = {{0, 0, 0}, {0.8f, 1.1f, 0}, {-2.5f, 3.9f, 0.5f}, {4, -4, 10}};
    for (eng::Vector3 p : points) {
        eng::Vector3 s = cam->WorldToScreenPoint(p);
        eng::Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-4) << p.x;
        EXPECT_NEAR(back.y, p.y, 1e-4);
        EXPECT_NEAR(back.z, p.z, 1e-4);
    }
}

TEST_F(CameraMath, TheScreenCentreLooksAlongTheViewAxis) {
    eng::Vector3 c = cam->ScreenToWorldPoint({540, 1170, 10});
    EXPECT_NEAR(c.x, 0.3f, 1e-5);
    EXPECT_NEAR(c.y, -0.2f, 1e-5);
    EXPECT_NEAR(c.z, 7.2f, 1e-5);
}

TEST_F(CameraMath, TheRayThroughATilesProjectedCentreHitsIt) {
    eng::Vector3 s = cam->WorldToScreenPoint({0.8f, 1.1f, 0});
    auto hit = engine->Raycast(cam->ScreenPointToRay({s.x, s.y}), 120);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Tile");
}

TEST_F(CameraMath, TheRayBesideATileMissesIt) {
    eng::Vector3 s = cam->WorldToScreenPoint({0.8f + 0.25f, 1.1f, 0});  // beyond half a tile
    auto hit = engine->Raycast(cam->ScreenPointToRay({s.x, s.y}), 120);
    EXPECT_TRUE(!hit || hit->object->name() != "Tile");
}

TEST_F(CameraMath, ObjectsBeyondTheMaximumDistanceAreNotHit) {
    eng::Vector3 s = cam->WorldToScreenPoint({0, 0, 200});
    eng::Ray ray = cam->ScreenPointToRay({s.x, s.y});
    EXPECT_FALSE(engine->Raycast(ray, 120).has_value());
    auto hit = engine->Raycast(ray, 500);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Far");
}

TEST_F(CameraMath, InactiveCollidersAreNotHit) {
    engine->Find("Tile")->SetActive(false);
    eng::Vector3 s = cam->WorldToScreenPoint({0.8f, 1.1f, 0});
    auto hit = engine->Raycast(cam->ScreenPointToRay({s.x, s.y}), 120);
    EXPECT_FALSE(hit.has_value());
}

TEST(Rotation, EulerAnglesRoundTripAndFollowZThenXThenY) {
    eng::Quaternion q = eng::Quaternion::Euler(180, 180, 0);
    eng::Vector3 v = q * eng::Vector3{1, 2, 3};
    EXPECT_NEAR(v.x, -1, 1e-5);  // the same as a half turn about z
    EXPECT_NEAR(v.y, -2, 1e-5);
    EXPECT_NEAR(v.z, 3, 1e-5);
    eng::Vector3 e = eng::Quaternion::Euler(10, 20, 30).EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
