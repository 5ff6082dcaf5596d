// The engine hands the backend a frame to draw and present only when its draw list differs
// from the one last presented: a level at rest presents the clock's ticks and nothing else,
// and a tap shows in the frame that takes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/make_cube.h"
#include "game/first_play_guide.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/draw_list_digest.h"
#include "support/engine_fixture.h"

namespace {

class Presenting : public EngineFixture {
protected:
    PlayScript* OpenLevel() {
        MenuScript::SelDiff = 0;
        MenuScript::SelLevel = 0;
        MenuScript::SelSound = true;
        if (!engine->LoadScene("MainGame")) return nullptr;
        RunFrames(1);
        for (eng::SceneObject* o : engine->Objects())
            if (auto* p = o->GetComponent<PlayScript>()) return p;
        return nullptr;
    }
    // A frame of 1/60 s: whether it was presented.
    bool Frame() {
        RunFrames(1);
        return engine->lastFramePresented();
    }
    eng::SceneObject* AnyTile() const {
        for (eng::SceneObject* o : engine->Objects())
            if ((o->name().rfind("MJ:", 0) == 0 || o->name().rfind("MI:", 0) == 0) &&
                !o->destroyPending())
                return o;
        return nullptr;
    }
};

TEST_F(Presenting, ALevelAtRestPresentsOnlyTheFramesInWhichTheClockTextChanges) {
    FirstPlayGuide::Skipped = true;  // its hand moves: the level is not at rest while it shows
    PlayScript* play = OpenLevel();
    ASSERT_NE(play, nullptr);
    // The start sequence: tiles glide in, the clock starts.
    int startFrames = 0;
    while (!play->StartRunFlag && startFrames < 600) {
        Frame();
        ++startFrames;
    }
    ASSERT_TRUE(play->StartRunFlag);
    eng::Text* clock = play->TimeText.get();
    ASSERT_NE(clock, nullptr);
    // From then on, 5 s of game time: a frame is presented exactly when the clock's text is
    // not what the last presented frame showed.
    std::string shown = clock->text;
    long long presentedBefore = engine->presentedFrames();
    int ticks = 0;
    for (int i = 0; i < 300; ++i) {
        bool presented = Frame();
        bool changed = clock->text != shown;
        EXPECT_EQ(presented, changed)
            << "frame " << i << " after the clock started, clock " << clock->text;
        if (changed) ++ticks;
        shown = clock->text;
    }
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 6);
    EXPECT_EQ(engine->presentedFrames() - presentedBefore, ticks);
}

TEST_F(Presenting, ATapOnATileIsPresentedInTheFrameThatTakesIt) {
    PlayScript* play = OpenLevel();
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 600 && !play->StartRunFlag; ++i) Frame();
    ASSERT_TRUE(play->StartRunFlag);
    for (int i = 0; i < 10; ++i) Frame();  // settled: nothing moves
    eng::SceneObject* tile = AnyTile();
    ASSERT_NE(tile, nullptr);
    eng::Vector3 s = engine->mainCamera()->WorldToScreenPoint(tile->transform().position());
    backend.input().PointerDown(0, {s.x, s.y});
    Frame();
    backend.input().PointerUp(0, {s.x, s.y});
    EXPECT_TRUE(Frame()) << "the selection did not show in the frame of the release";
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(engine->drawList().world.size() + engine->drawList().ui.size(),
              backend.lastDrawList().world.size() + backend.lastDrawList().ui.size());
    EXPECT_EQ(eng::DrawListDigest(backend.lastDrawList()), eng::DrawListDigest(engine->drawList()));
}

TEST(DrawListDigest, ChangesWithEverythingThatShowsAndOnlyThat) {
    eng::DrawList base;
    base.screenWidth = 100;
    base.screenHeight = 200;
    eng::DrawQuad q;
    q.picture = "Menu/bg";
    q.corners[2] = {10, 10};
    base.world.push_back(q);
    eng::DrawUIItem text;
    text.kind = eng::DrawUIItem::Kind::Text;
    text.text.glyphs.push_back({u'1', {{0, 0}, {5, 0}, {5, 8}, {0, 8}}});
    base.ui.push_back(text);
    const std::uint64_t d = eng::DrawListDigest(base);
    EXPECT_EQ(eng::DrawListDigest(base), d);

    struct Case {
        const char* what;
        void (*change)(eng::DrawList&);
    };
    const Case cases[] = {
        {"screen", [](eng::DrawList& l) { l.screenWidth = 101; }},
        {"clear colour", [](eng::DrawList& l) { l.clearColor.g = 0.5f; }},
        {"picture", [](eng::DrawList& l) { l.world[0].picture = "Game/bg"; }},
        {"corner", [](eng::DrawList& l) { l.world[0].corners[1].x = 0.5f; }},
        {"texture corner", [](eng::DrawList& l) { l.world[0].uv[0].x = 0.5f; }},
        {"alpha", [](eng::DrawList& l) { l.world[0].color.a = 0.99f; }},
        {"raster size", [](eng::DrawList& l) { l.world[0].pixelWidth = 3; }},
        {"glyph", [](eng::DrawList& l) { l.ui[0].text.glyphs[0].code = u'2'; }},
        {"glyph place", [](eng::DrawList& l) { l.ui[0].text.glyphs[0].corners[2].y = 9; }},
        {"font size", [](eng::DrawList& l) { l.ui[0].text.fontSize = 12; }},
        {"an item more", [](eng::DrawList& l) { l.world.push_back(l.world[0]); }},
        {"world quad moved to the UI",
         [](eng::DrawList& l) {
             eng::DrawUIItem item;
             item.quad = l.world[0];
             l.world.clear();
             l.ui.insert(l.ui.begin(), item);
         }},
        {"order", [](eng::DrawList& l) { std::swap(l.world[0], l.world.emplace_back()); }},
    };
    for (const Case& c : cases) {
        eng::DrawList changed = base;
        c.change(changed);
        EXPECT_NE(eng::DrawListDigest(changed), d) << c.what;
    }
    eng::DrawList deeper = base;
    deeper.world[0].depth = 7;  // the order says it already
    EXPECT_EQ(eng::DrawListDigest(deeper), d);
}

}  // namespace
