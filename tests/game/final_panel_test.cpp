// The final panel's record line and next step: the best time under the finishing time,
// "New best!" exactly when this run's time was stored, and Next along the order of levels.
#include <gtest/gtest.h>

#include "game/level_order.h"
#include "menu/chosen_deal.h"
#include "platform/log.h"
#include "play_fixture.h"

namespace {

class FinalPanel : public PlayFixture {};

TEST_F(FinalPanel, TheBestTimeShowsAndNewBestExactlyWhenTheRecordWasStored) {
    struct Case {
        const char* what;
        float stored;  // 0: no record
        float run;
        bool newBest;
        const char* best;
    };
    const Case cases[] = {
        {"no record", 0, 30, true, "Best 00:30"},
        {"better", 40, 30, true, "Best 00:30"},
        {"worse", 40, 50, false, "Best 00:40"},
        {"equal", 40, 40, false, "Best 00:40"},
        {"below 5 s, no record", 0, 4.9f, false, ""},
        {"below 5 s, a record", 40, 4.9f, false, "Best 00:40"},
        {"a stored time below 5 s is none", 3, 20, true, "Best 00:20"},
    };
    // Each case on a level of its own: the store outlives the restarts.
    const game::LevelId levels[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}};
    static_assert(std::size(levels) == std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const auto [d, l] = levels[i];
        SCOPED_TRACE(c.what);
        RestartEngine();
        if (c.stored > 0) backend.prefs().SetFloat(PlayScript::RecordTimeKey(d, l), c.stored);
        Open(d, l);
        BeginPlay();
        play->WriteRecord(d, l, c.run);
        play->ShowFinalPanel(c.run);
        RunFrames(1);
        EXPECT_EQ(play->RecordStored, c.newBest);
        EXPECT_EQ(TextOf("FinalPanel/Canvas/FinalBestText"), c.best);
        EXPECT_EQ(engine->Find("FinalPanel/Canvas/NewBestText") != nullptr, c.newBest);
    }
}

// A store that settles later finds a better time another game stored in between: the panel
// follows it rather than keep calling this run's time a new best.
TEST_F(FinalPanel, ABetterTimeStoredMeanwhileByAnotherGameTakesTheNewBestsPlace) {
    Open(0, 0);
    BeginPlay();
    play->WriteRecord(0, 0, 30);
    play->ShowFinalPanel(30);
    RunFrames(1);
    ASSERT_TRUE(play->RecordStored);
    backend.prefs().SetFloat(PlayScript::RecordTimeKey(0, 0), 25);
    RunFrames(1);
    EXPECT_FALSE(play->RecordStored);
    EXPECT_EQ(TextOf("FinalPanel/Canvas/FinalBestText"), "Best 00:25");
    EXPECT_EQ(engine->Find("FinalPanel/Canvas/NewBestText"), nullptr);
    RunFrames(1);  // the HUD shows it from the next frame
    EXPECT_EQ(TextOf("MenuPanel/Canvas/BestText"), "00:25");
}

TEST_F(FinalPanel, NextFollowsTheOrderOfLevels) {
    using game::LevelId;
    struct Case {
        LevelId now;
        std::optional<LevelId> next;
    };
    const Case cases[] = {
        {{0, 0}, LevelId{0, 1}},   {{0, 1}, LevelId{0, 2}},   {{0, 2}, LevelId{1, 0}},
        {{1, 0}, LevelId{1, 1}},   {{1, 2}, LevelId{1, 3}},   {{1, 3}, LevelId{10, 0}},
        {{10, 0}, LevelId{10, 1}}, {{10, 1}, LevelId{10, 2}}, {{10, 2}, std::nullopt},
        {{0, 3}, std::nullopt},    {{2, 0}, std::nullopt},    {{0, -1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.now.difficulty) + ":" + std::to_string(c.now.level));
        EXPECT_EQ(game::NextLevel(c.now), c.next);
    }
}

TEST_F(FinalPanel, NextStartsTheNextLevelOrIsHiddenAfterTheLast) {
    struct Case {
        int difficulty, level;
        const char* scene;  // nullptr: hidden
        int nextDifficulty, nextLevel;
    };
    const Case cases[] = {{0, 1, "MainGame", 0, 2},
                          {0, 2, "MainGame", 1, 0},
                          {1, 3, "MainGame1", 10, 0},
                          {10, 2, nullptr, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + ":" + std::to_string(c.level));
        RestartEngine();
        Open(c.difficulty, c.level);
        BeginPlay();
        PlayScript::FinalFlag = true;
        RunFrames(40);
        EXPECT_EQ(engine->Find("FinalPanel/Canvas/PbNext") != nullptr, c.scene != nullptr);
        play->OnButtonNext();
        RunFrames(1);
        EXPECT_EQ(MenuScript::SelDiff, c.nextDifficulty);
        EXPECT_EQ(MenuScript::SelLevel, c.nextLevel);
        EXPECT_EQ(engine->sceneName(),
                  c.scene ? c.scene : (c.difficulty == 10 ? "MainGame1" : "MainGame"));
    }
}

// A deal code's board: Share in the place of Next, a link's claimed time beside this run's,
// in the HUD and on the panel, and no level record; an ordinary level offers no Share.
TEST_F(FinalPanel, ACodesBoardOffersShareAndShowsTheClaimedTime) {
    struct Case {
        const char* what;
        bool code;
        float claimed;
        const char* hudBest;
        const char* finalLine;
    };
    // The store outlives the restarts: the ordinary level, which stores its record, comes last.
    const Case cases[] = {{"code", true, 0, "", ""},
                          {"link", true, 83.4f, "Beat 01:23", "Beat 01:23"},
                          {"ordinary", false, 0, "", "Best 00:30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        if (c.code)
            menu::ChooseDeal({1, 1, 77}, c.claimed);
        else
            menu::ChooseOrdinaryDeal();
        Open(1, 1);
        BeginPlay();
        RunFrames(1);
        EXPECT_EQ(TextOf("MenuPanel/Canvas/BestText"), c.hudBest);
        play->CurrentRunTime = 30;
        play->GameOverType = PlayScript::kGameOver;
        play->RunStep = PlayScript::kStepEnd;
        RunFrames(1);
        EXPECT_EQ(TextOf("FinalPanel/Canvas/FinalBestText"), c.finalLine);
        EXPECT_EQ(engine->Find("FinalPanel/Canvas/PbShare") != nullptr, c.code);
        EXPECT_EQ(engine->Find("FinalPanel/Canvas/PbNext") == nullptr, c.code);
        EXPECT_EQ(backend.prefs().HasKey(PlayScript::RecordTimeKey(1, 1)), !c.code);
        if (!c.code) continue;
        std::vector<std::string> lines;
        const int sink = eng::AddLogSink([&](const std::string& l) { lines.push_back(l); });
        play->KeyBusyTime = 0;
        play->OnButtonShare();
        eng::RemoveLogSink(sink);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "Share #board=C2-000002D&t=30.0");
    }
}

}  // namespace
