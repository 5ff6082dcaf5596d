// A rehearsal of the scenes to come hands back what their first frames draw and leaves the
// game as it was: class-wide fields, the random source, the stored values, the sound and the
// log.
#include "platform/scene_rehearsal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace {

std::set<std::string> PicturesOf(const eng::DrawList& list) {
    std::set<std::string> out;
    for (const eng::DrawQuad& q : list.world) out.insert(q.picture);
    for (const eng::DrawUIItem& item : list.ui)
        if (item.kind == eng::DrawUIItem::Kind::Quad) out.insert(item.quad.picture);
    return out;
}

class SceneRehearsal : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TypeRegistry::Instance().ResetAllStatics();
        eng::SetLogToStderr(false);
        sink_ = eng::AddLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        eng::RemoveLogSink(sink_);
        eng::SetLogToStderr(true);
        eng::TypeRegistry::Instance().ResetAllStatics();
    }
    eng::HeadlessBackend backend;  // 1080 x 2340
    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

TEST_F(SceneRehearsal, DrawsTheScenesAsTheyWouldShowAndLeavesTheGameAsItWas) {
    backend.prefs().SetInt("SelFruit", 2);
    const auto storedBefore = backend.prefs().All();
    MenuScript::SelDiff = 1;
    MenuScript::SelLevel = 3;
    PlayScript::CardAmount = 7;
    eng::random::Seed(99);
    eng::random::LocalRandom expected = eng::random::detail::global;

    // The menu, then the game scene at level 0 as if chosen in it.
    std::vector<eng::DrawList> frames = eng::RehearseScenes(
        backend, {{"Menu", {}, {}}, {"MainGame", [] { MenuScript::SelLevel = 0; }, {}}},
        GAME_CONTENT_DIR);

    ASSERT_EQ(frames.size(), 4u);
    for (const eng::DrawList& f : frames) {
        EXPECT_EQ(f.screenWidth, 1080);
        EXPECT_EQ(f.screenHeight, 2340);
    }
    EXPECT_TRUE(PicturesOf(frames[0]).count("Menu/bg"));
    EXPECT_TRUE(PicturesOf(frames[3]).count("Game/bg"));

    EXPECT_EQ(MenuScript::SelDiff, 1);
    EXPECT_EQ(MenuScript::SelLevel, 3);
    EXPECT_EQ(MenuScript::SelFruit, 0);
    EXPECT_EQ(PlayScript::CardAmount, 7);
    EXPECT_EQ(eng::random::detail::global.Next64(), expected.Next64());
    EXPECT_EQ(backend.prefs().All(), storedBefore);
    EXPECT_TRUE(backend.recordedAudio().played.empty());
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(backend.framesRun(), 0);
}

TEST_F(SceneRehearsal, EndsAtASceneThatCannotLoad) {
    std::vector<eng::DrawList> frames = eng::RehearseScenes(
        backend, {{"Menu", {}, {}}, {"NoSuchScene", {}, {}}, {"MainGame", {}, {}}},
        GAME_CONTENT_DIR, 1);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SceneRehearsal, ReadsTheStoredSettingsAsTheMenuWould) {
    // The fruit style the menu reads from the store decides the tiles the game scene deals.
    auto gamePictures = [&](int storedStyle) {
        backend.prefs().SetInt("SelFruit", storedStyle);
        std::vector<eng::DrawList> frames = eng::RehearseScenes(
            backend, {{"Menu", {}, {}}, {"MainGame", {}, {}}}, GAME_CONTENT_DIR, 1);
        return frames.size() == 2 ? PicturesOf(frames[1]) : std::set<std::string>{};
    };
    std::set<std::string> style0 = gamePictures(0), style1 = gamePictures(1);
    EXPECT_FALSE(style0.empty());
    EXPECT_NE(style0, style1);
    EXPECT_EQ(MenuScript::SelFruit, 0);
}

TEST_F(SceneRehearsal, MovesAScenesWorldOnToALaterMomentAndBackAgain) {
    PlayScript::FinalFlag = false;
    std::vector<eng::DrawList> frames = eng::RehearseScenes(
        backend, {{"MainGame", {}, [](eng::Engine&) { PlayScript::FinalFlag = true; }}},
        GAME_CONTENT_DIR, 1);
    EXPECT_EQ(frames.size(), 1u + eng::kLaterFrames);
    EXPECT_FALSE(PlayScript::FinalFlag);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
