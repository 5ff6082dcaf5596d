// The level in progress on the real game scene: a saved level resumes with its cells, counts
// and clock after the usual start; the moments that save it and those that drop it.
#include <gtest/gtest.h>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "menu/saved_level.h"
#include "support/engine_fixture.h"
#include "support/saved_levels.h"

namespace {

class SavedGame : public EngineFixture {
protected:
    // Loads the game scene as Continue would (or as a level choice, RESUME false).
    void Open(int diff, int level, bool resume) {
        MenuScript::SelDiff = diff;
        MenuScript::SelLevel = level;
        MenuScript::SelSound = false;
        MenuScript::SelResume = resume;
        ASSERT_TRUE(engine->LoadScene(diff == 10 ? "MainGame1" : "MainGame"));
        play = engine->Find("GameController")->GetComponent<PlayScript>();
        board = engine->Find("Scripts")->GetComponent<MakeCube>();
    }
    // Frames until play has begun; how many it took.
    int BeginPlay() {
        int frames = 0;
        while (!play->StartRunFlag && frames < 600) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    std::optional<menu::SavedLevel> Stored() {
        const menu::SavedLevelRead read =
            menu::DecodeSavedLevel(backend.prefs().GetString(menu::kSavedLevelKey));
        return read.level;
    }
    // Removes one pair the link search joins; false when none is left.
    bool RemoveAPair() {
        std::vector<std::pair<int, int>> tiles;
        for (int y = 1; y < MakeCube::DefMaxY; ++y)
            for (int x = 1; x < MakeCube::DefMaxX; ++x)
                if (board->Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Idx > 0)
                    tiles.emplace_back(x, y);
        const auto cell = [&](std::pair<int, int> at) -> cCells& {
            return board
                ->Cells[static_cast<std::size_t>(at.first)][static_cast<std::size_t>(at.second)];
        };
        for (std::size_t i = 0; i < tiles.size(); ++i)
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                if (cell(tiles[i]).Type == cell(tiles[j]).Type &&
                    board->CaleMatch(tiles[j].second, tiles[j].first, tiles[i].second,
                                     tiles[i].first) > 0) {
                    const int before = PlayScript::CardAmount;
                    board->SeledObject(cell(tiles[i]).Cobj->name());
                    board->SeledObject(cell(tiles[j]).Cobj->name());
                    RunFrames(40);  // the locks of a removal run out
                    return PlayScript::CardAmount == before - 2;
                }
        return false;
    }

    PlayScript* play = nullptr;
    MakeCube* board = nullptr;
};

TEST_F(SavedGame, ResumesTheSavedCellsCountsAndClockAfterTheUsualStart) {
    Open(1, 0, false);
    const int freshStart = BeginPlay();
    menu::SavedLevel saved = testing_levels::SoundLevel(1, 0, eng::ScreenBand::Narrow, 12);
    ASSERT_TRUE(menu::StoreSavedLevel(backend.prefs(), saved));
    Open(1, 0, true);
    EXPECT_EQ(PlayScript::CardAmount, saved.TilesLeft());
    EXPECT_EQ(PlayScript::HintCount, saved.hints);
    EXPECT_EQ(PlayScript::ReshuffleCount, saved.reshuffles);
    EXPECT_EQ(PlayScript::enPairAmounmt, board->CheckEnPairAmount());
    EXPECT_TRUE(play->Resumed);
    EXPECT_EQ(BeginPlay(), freshStart);  // the same waits before the clock runs
    RunFrames(1);
    EXPECT_NEAR(play->CurrentRunTime, saved.time, 2.0f / 60);
    menu::SavedLevel now;
    ASSERT_TRUE(board->SaveCells(now));
    EXPECT_EQ(now.cells, saved.cells);
    // Every tile stands on its cell under the name of its cell.
    for (int y = 1; y <= saved.rows; ++y)
        for (int x = 1; x <= saved.columns; ++x) {
            const cCells& c =
                board->Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (c.Idx <= 0) continue;
            ASSERT_TRUE(c.Cobj);
            EXPECT_EQ(c.Cobj->name(), "MI:" + std::to_string(c.Idx) + ":" + std::to_string(x) +
                                          ":" + std::to_string(y));
            EXPECT_EQ(c.Cobj->transform().position(),
                      (eng::Vector3{board->CaleLocPointX(x), board->CaleLocPointY(y), 0}));
        }
}

TEST_F(SavedGame, ALevelSavedOnAnotherScreenKeepsItsOwnLayout) {
    // Saved on a landscape tablet (the wide row, turned), resumed on a tall phone.
    const menu::SavedLevel saved =
        testing_levels::SoundLevel(10, 1, eng::ScreenBand::Wide, 8, /*turned=*/true);
    ASSERT_TRUE(menu::StoreSavedLevel(backend.prefs(), saved));
    Open(10, 1, true);
    EXPECT_EQ(MakeCube::DefMaxX - 1, saved.columns);
    EXPECT_EQ(MakeCube::DefMaxY - 1, saved.rows);
    menu::SavedLevel now;
    ASSERT_TRUE(board->SaveCells(now));
    EXPECT_EQ(now.cells, saved.cells);
    EXPECT_TRUE(now.turned);
    EXPECT_EQ(now.band, eng::ScreenBand::Wide);
}

TEST_F(SavedGame, ADamagedValueGivesANewDealAndTheLevelsOwnCounts) {
    backend.prefs().SetString(menu::kSavedLevelKey, testing_levels::DamagedValues()[0].value);
    Open(1, 0, true);
    EXPECT_FALSE(play->Resumed);
    EXPECT_EQ(PlayScript::CardAmount, 140);
    EXPECT_EQ(PlayScript::HintCount, 5);
    EXPECT_TRUE(Logged("Saved level refused: it is of version 2"));
    EXPECT_FALSE(menu::HasSavedLevel(backend.prefs()));
}

TEST_F(SavedGame, PlaySavesWhatChangedAndGoingAwaySavesAtOnce) {
    Open(1, 0, false);
    BeginPlay();
    RunFrames(1);
    ASSERT_TRUE(Stored().has_value());  // the dealt board, as play begins
    ASSERT_TRUE(RemoveAPair());
    RunFrames(200);  // past the next save
    std::optional<menu::SavedLevel> stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->TilesLeft(), PlayScript::CardAmount);
    // Nothing changed since: the clock alone is not written.
    const float savedAt = stored->time;
    RunFrames(400);
    EXPECT_EQ(Stored()->time, savedAt);
    // Going to the background writes the clock too, between frames.
    engine->GoAway(eng::AwayReason::Background);
    EXPECT_NEAR(Stored()->time, play->CurrentRunTime, 1e-4f);
    EXPECT_GT(Stored()->time, savedAt);
    menu::SavedLevel now;
    ASSERT_TRUE(board->SaveCells(now));
    EXPECT_EQ(Stored()->cells, now.cells);
}

TEST_F(SavedGame, AScreenTurnedDuringTheLevelSavesTheLayoutItWasDealtFor) {
    Open(1, 0, false);
    BeginPlay();
    backend.SetScreen(2340, 1080);
    RunFrames(3);
    ASSERT_EQ(engine->screen().width, 2340);
    engine->GoAway(eng::AwayReason::Background);
    const std::optional<menu::SavedLevel> stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->turned);
    EXPECT_EQ(stored->band, eng::ScreenBand::Narrow);
    EXPECT_EQ(stored->columns, MakeCube::DefMaxX - 1);
}

TEST_F(SavedGame, EveryWayOutOfTheLevelDropsIt) {
    struct Case {
        const char* name;
        void (*leave)(PlayScript&);
        bool leftForGood;  // no level in progress after it (Again starts a new one)
    };
    const Case cases[] = {
        {"Again", [](PlayScript& p) { p.OnButtonPlay(); }, false},
        {"the menu button", [](PlayScript& p) { p.OnButtonExit(); }, true},
        {"the level finished", [](PlayScript&) { PlayScript::FinalFlag = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1, 0, true);
        BeginPlay();
        RunFrames(2);
        ASSERT_TRUE(Stored().has_value());
        play->KeyBusyTime = 0;
        c.leave(*play);
        RunFrames(3);
        EXPECT_FALSE(menu::HasSavedLevel(backend.prefs()));
        if (c.leftForGood) {
            // Closing right after saves nothing back.
            engine->GoAway(eng::AwayReason::Close);
            EXPECT_FALSE(menu::HasSavedLevel(backend.prefs()));
        } else {
            EXPECT_FALSE(MenuScript::SelResume);
        }
    }
}

}  // namespace
