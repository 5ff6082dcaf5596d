// A tap on a heads-up button that a tile lies under presses the button and nothing else: on
// the largest board a tile can sit under the exit button, and one tap selected it as well.
// The same for the opaque parts of the HUD that are no buttons: the bars and their texts.
#include <gtest/gtest.h>

#include "board/make_cube.h"
#include "common/scene_names.h"
#include "platform/ui_layout.h"
#include "reliability/play_world.h"

namespace {

using reliability::PlayWorld;

// Puts tile [1, 1] of the board under the screen point, so that a ray there hits it.
void TileUnder(PlayWorld& w, eng::Vector2 at) {
    MakeCube* b = w.board();
    eng::Camera* cam = w.engine->mainCamera();
    const eng::Ray ray = cam->ScreenPointToRay(at);
    eng::SceneObject* tile = b->Cells[1][1].Cobj.get();
    ASSERT_NE(tile, nullptr);
    const float along = -ray.origin.z / ray.direction.z;  // to the board's plane z = 0
    tile->transform().SetPosition(ray.origin + ray.direction * along);
    auto hit = w.engine->Raycast(ray, 120);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->object, tile);
}

TEST(HudPress, APressOnTheBarsOrTheirTextsOverATileSelectsNothing) {
    struct Case {
        const char* what;
        const char* element;
        eng::Vector2 share;  // where in the element's rectangle, 0..1 from its bottom left
    };
    const Case cases[] = {{"the top bar", "TopBar", {0.5f, 0.1f}},
                          {"the bottom bar", "BottomObjects", {0.04f, 0.5f}},
                          {"the clock", "TimeText", {0.5f, 0.5f}},
                          {"the tiles-left count", "TileText", {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld w;
        w.backend.SetScreen(1080, 1920);
        ASSERT_TRUE(w.Open(10, 2));  // the opening view is zoomed in
        ASSERT_TRUE(w.WaitForPlay());
        MakeCube* b = w.board();
        while (b->BusyTime > 0 || b->MoveTime > 0) w.Frame(1.0f / 30);
        const eng::UIRect r =
            eng::RectOf(*w.engine->Find(std::string("MenuPanel/Canvas/") + c.element));
        const eng::Vector2 at{r.cx + (c.share.x - 0.5f) * r.width,
                              r.cy + (c.share.y - 0.5f) * r.height};
        TileUnder(w, at);
        w.backend.input().PointerDown(0, at);
        w.Frame(1.0f / 30);
        w.backend.input().PointerUp(0, at);
        w.Frame(1.0f / 30);
        EXPECT_EQ(MakeCube::SeledCount, 0);
        EXPECT_TRUE(eng::IsGameScene(w.engine->sceneName()));
    }
}

TEST(HudPress, TheExitButtonOverATileLeavesTheLevelWithoutSelectingTheTile) {
    PlayWorld w;
    w.backend.SetScreen(1080, 1920);
    ASSERT_TRUE(w.Open(10, 2));
    ASSERT_TRUE(w.WaitForPlay());
    MakeCube* b = w.board();
    while (b->BusyTime > 0 || b->MoveTime > 0) w.Frame(1.0f / 30);
    // Whatever the layout, put a tile right under the button's middle.
    const eng::UIRect r = eng::RectOf(*w.engine->Find("MenuPanel/Canvas/PbExit"));
    TileUnder(w, {r.cx, r.cy});

    w.backend.input().PointerDown(0, {r.cx, r.cy});
    w.Frame(1.0f / 30);
    w.backend.input().PointerUp(0, {r.cx, r.cy});
    w.Frame(1.0f / 30);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    EXPECT_EQ(w.engine->sceneName(), "Menu");
}

}  // namespace
