// A tap on a heads-up button that a tile lies under presses the button and nothing else: on
// the largest board a tile can sit under the exit button, and one tap selected it as well.
#include <gtest/gtest.h>

#include "board/make_cube.h"
#include "platform/ui_layout.h"
#include "reliability/play_world.h"

namespace {

using reliability::PlayWorld;

TEST(HudPress, TheExitButtonOverATileLeavesTheLevelWithoutSelectingTheTile) {
    PlayWorld w;
    w.backend.SetScreen(1080, 1920);
    ASSERT_TRUE(w.Open(10, 2));
    ASSERT_TRUE(w.WaitForPlay());
    MakeCube* b = w.board();
    while (b->BusyTime > 0 || b->MoveTime > 0) w.Frame(1.0f / 30);
    // Whatever the layout, put a tile right under the button's middle.
    const eng::UIRect r = eng::RectOf(*w.engine->Find("MenuPanel/Canvas/PbExit"));
    eng::Camera* cam = w.engine->mainCamera();
    const eng::Ray ray = cam->ScreenPointToRay({r.cx, r.cy});
    eng::SceneObject* tile = b->Cells[1][1].Cobj.get();
    ASSERT_NE(tile, nullptr);
    const float along = -ray.origin.z / ray.direction.z;  // to the board's plane z = 0
    tile->transform().SetPosition(ray.origin + ray.direction * along);
    auto hit = w.engine->Raycast(ray, 120);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->object, tile);

    w.backend.input().PointerDown(0, {r.cx, r.cy});
    w.Frame(1.0f / 30);
    w.backend.input().PointerUp(0, {r.cx, r.cy});
    w.Frame(1.0f / 30);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    EXPECT_EQ(w.engine->sceneName(), "Menu");
}

}  // namespace
