// A frame keeps the last frame's draw list only when nothing it is built from changed: every
// change to what is drawn builds it again, and a whole game checked frame by frame (the list
// built anyway and compared) never keeps one that differs.
#include <gtest/gtest.h>

#include <functional>

#include "platform/builtins.h"
#include "platform/draw_list_digest.h"
#include "platform/strings.h"
#include "support/engine_fixture.h"

namespace {

// Loads one small scene of sprites, a line and UI, then watches two signals: the engine's count of
// kept draw lists, which says whether a frame reused its list, and a digest, which says whether
// the content differs. The first test reads both around each change. The second looks at the list
// the backend received, where the overlay has to appear even over a kept list. All cases of the
// first test run on the same engine and their changes add up, so their order matters.
class KeptDrawList : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A scene that fails to load ends the set-up here. The two frames after it let the first
        // lists be built, so that the tests start counting from a scene at rest.
        ASSERT_TRUE(engine->LoadSceneFromText("S", kScene));
        RunFrames(2);
    }
    // Label has its text written out, while Words takes its text by id and so follows the
    // language. Line gives no points, so the case that moves positions[1] relies on a new
    // LineRenderer having at least two.
    static constexpr const char* kScene = R"J({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}], "position": [0, 0, -10]},
      {"name": "Tile", "components": [{"type": "SpriteRenderer", "sprite": "Menu/bg"}],
       "children": [{"name": "Mark", "components": [{"type": "SpriteRenderer", "sprite": "Menu/bg"}]}]},
      {"name": "Line", "components": [{"type": "LineRenderer"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "UILayout", "size": [300, 100]},
                                         {"type": "Text", "text": "12"}]},
        {"name": "Words", "components": [{"type": "UILayout", "offset": [0, 300], "size": [300, 100]},
                                         {"type": "Text", "textId": "menu.back"}]},
        {"name": "Press", "components": [{"type": "UILayout", "size": [200, 100]},
                                         {"type": "Image", "sprite": "Menu/bg"},
                                         {"type": "Button"}]}]}]})J";
};

TEST_F(KeptDrawList, IsKeptWhileNothingChangesAndBuiltAgainByEveryChangeThatShows) {
    const long long kept = engine->keptDrawLists();
    RunFrames(3);
    // The count grows by one for each frame that reuses the list, so three quiet frames add
    // exactly three.
    EXPECT_EQ(engine->keptDrawLists(), kept + 3);

    struct Case {
        const char* what;
        std::function<void(eng::Engine&)> change;
        // With false the frame must still build its list again, but the digest is not checked: the
        // change is noticed although it need not alter the picture.
        bool shows = true;  // the list built differs
    };
    // A change needs something visible to act on: Mark is scaled before it is hidden, and Tile is
    // coloured before its renderer is turned off.
    const Case cases[] = {
        {"a move", [](eng::Engine& e) { e.Find("Tile")->transform().localPosition.x += 0.5f; }},
        {"a parent's turn",
         [](eng::Engine& e) {
             e.Find("Tile")->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"a child's scale",
         [](eng::Engine& e) { e.Find("Tile/Mark")->transform().localScale.x = 2; }},
        {"an object hidden", [](eng::Engine& e) { e.Find("Tile/Mark")->SetActive(false); }},
        {"a sprite's colour",
         [](eng::Engine& e) {
             e.Find("Tile")->GetComponent<eng::SpriteRenderer>()->color.a = 0.5f;
         }},
        {"a renderer turned off",
         [](eng::Engine& e) {
             e.Find("Tile")->GetComponent<eng::SpriteRenderer>()->enabled = false;
         }},
        {"a line's end",
         [](eng::Engine& e) {
             e.Find("Line")->GetComponent<eng::LineRenderer>()->positions[1].x = 2;
         }},
        {"a text",
         [](eng::Engine& e) { e.Find("Canvas/Label")->GetComponent<eng::Text>()->SetText("13"); }},
        {"another language for a text by id", [](eng::Engine& e) { e.strings().Choose("de"); }},
        {"a text allowed to wrap",
         [](eng::Engine& e) { e.Find("Canvas/Words")->GetComponent<eng::Text>()->wrap = true; },
         false},
        {"an image's picture",
         [](eng::Engine& e) {
             e.Find("Canvas/Press")->GetComponent<eng::Image>()->sprite = "Game/bg";
         }},
        {"a button held",
         [](eng::Engine& e) {
             e.Find("Canvas/Press")->GetComponent<eng::Button>()->pressed = true;
         }},
        {"the camera's view",
         [](eng::Engine& e) {
             // Tile's renderer is off and Mark is hidden by now, so Line is the one left in the
             // world to show the new view. It must therefore be destroyed after this case, not
             // before.
             e.Find("Main Camera")->GetComponent<eng::Camera>()->fieldOfView = 50;
         }},
        {"an object destroyed", [](eng::Engine& e) { e.Destroy(e.Find("Line")); }},
        {"an object made, drawing nothing yet",
         [](eng::Engine& e) { e.CreateObject("New")->AddComponent("SpriteRenderer"); }, false},
    };
    for (const Case& c : cases) {
        // Both values are read before the change, since each case starts from what the earlier
        // ones left behind.
        const std::uint64_t before = eng::DrawListDigest(engine->drawList());
        const long long keptBefore = engine->keptDrawLists();
        c.change(*engine);
        RunFrames(1);
        EXPECT_EQ(engine->keptDrawLists(), keptBefore) << c.what << ": the list was kept";
        RunFrames(2);  // (a destroyed object goes at the end of its frame: one more change)
        // One kept frame of the two is enough: a destroyed object may cost a build in the first
        // and second frame, and then the third keeps its list.
        EXPECT_GE(engine->keptDrawLists(), keptBefore + 1) << c.what << ": not kept after it";
        if (c.shows) {
            EXPECT_NE(eng::DrawListDigest(engine->drawList()), before) << c.what;
        }
    }
}

TEST_F(KeptDrawList, StillHasTheOverlayDrawnInEveryFrame) {
    auto shows = [this](const char* picture) {
        int n = 0;
        // Each comparison adds 0 or 1, so a picture drawn twice gives 2 and a lost one gives 0.
        for (const auto& item : backend.lastDrawList().ui) n += item.quad.picture == picture;
        return n;
    };
    ads.settings().latency = 0;
    auto inter = ads.CreateInterstitial("unit");
    inter->Load({});
    RunFrames(1);
    // Read after the load has had its frame, so that only the showing is measured. Three frames
    // follow and two must be kept, which leaves room for one build.
    const long long kept = engine->keptDrawLists();
    inter->Show();
    RunFrames(1);
    EXPECT_EQ(shows("Ads/interstitial"), 1);
    RunFrames(2);
    EXPECT_EQ(shows("Ads/interstitial"), 1) << "drawn twice, or not at all, over a kept list";
    EXPECT_GE(engine->keptDrawLists(), kept + 2) << "the scene under it changed";
}

}  // namespace
