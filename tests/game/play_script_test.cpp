// The game scene controller: start sequence, clock, heads-up display, sounds, buttons and
// their lock, the end of a level and the stored best times.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "play_fixture.h"
#include "startup/start_script.h"

namespace {

constexpr const char* kHud = "MenuPanel/Canvas/";

class Play : public PlayFixture {};

TEST_F(Play, WithoutTheBoardsSignalPlayBeginsThreePointSixSecondsAfterTheFirstFrame) {
    Open(0, 0);
    RunFrames(15, 0.25f);  // first frame at 0.25 s; 3.6 s later is 3.85 s
    EXPECT_FALSE(play->StartRunFlag);
    EXPECT_EQ(play->RunStep, PlayScript::kStepPause);
    RunFrames(1, 0.25f);
    EXPECT_TRUE(play->StartRunFlag);
    EXPECT_EQ(play->RunStep, PlayScript::kStepPlaying);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Start"), 1);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"Sounds/start"}));
}

TEST_F(Play, WhenTheBoardReportsAtOncePlayBeginsAFifthOfASecondLater) {
    Open(0, 0);
    RunFrames(1, 0.1f);
    EXPECT_EQ(play->RunStep, PlayScript::kStepWaitBoard);
    PlayScript::ReadyRunFlag = true;
    RunFrames(1, 0.1f);  // seen here
    EXPECT_EQ(play->RunStep, PlayScript::kStepPause);
    RunFrames(1, 0.1f);
    EXPECT_FALSE(play->StartRunFlag);
    RunFrames(1, 0.1f);
    EXPECT_TRUE(play->StartRunFlag);
}

TEST_F(Play, AtSixtyFramesASecondTheStartWaitsAtMost34SecondsThenPausesAFifth) {
    // Frames counted from the scene's first; the board never reports (the 3.4 s cap), or
    // reports in frame 30 (the pause alone).
    struct Case {
        int reportAt;  // 0: never
        int frames;
        int runStep;
    };
    const Case cases[] = {
        {0, 204, PlayScript::kStepWaitBoard},  // 3.4 s of countdown end in frame 205 or 206
        {0, 206, PlayScript::kStepPause},
        {0, 217, PlayScript::kStepPause},  // and 0.2 s more by frame 219
        {0, 220, PlayScript::kStepPlaying},
        {30, 30, PlayScript::kStepPause},
        {30, 41, PlayScript::kStepPause},
        {30, 43, PlayScript::kStepPlaying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reportAt) + " / " + std::to_string(c.frames));
        Open(0, 0);
        for (int f = 1; f <= c.frames; ++f) {
            if (f == c.reportAt) PlayScript::ReadyRunFlag = true;
            RunFrames(1);
        }
        EXPECT_EQ(play->RunStep, c.runStep);
        EXPECT_EQ(play->StartRunFlag, c.runStep == PlayScript::kStepPlaying);
    }
}

TEST_F(Play, AtSixtyFramesASecondAHintPressLocksTheButtonsForHalfASecond) {
    struct Case {
        int framesAfter;
        bool secondPressTaken;
    };
    const Case cases[] = {{1, false}, {29, false}, {31, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesAfter);
        Open(0, 0);
        BeginPlay();
        RunFrames(31);  // the scene's own half second
        play->OnButtonHint();
        ASSERT_EQ(board()->received.size(), 1u);
        RunFrames(c.framesAfter);
        play->OnButtonHint();
        EXPECT_EQ(board()->received.size(), c.secondPressTaken ? 2u : 1u);
    }
}

TEST_F(Play, TheLevelSetsItsNameAndAllowancesWhateverTheDifficulty) {
    struct Case {
        int level;
        const char* name;
        int hints, reshuffles;
    };
    const Case cases[] = {{0, "Easy", 5, 3},
                          {1, "Medium", 3, 1},
                          {2, "Hard", 0, 0},
                          {3, "Expert", 0, 0},
                          {7, "", 0, 0}};
    for (int diff : {0, 1, 10})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(diff) + "/" + std::to_string(c.level));
            PlayScript::HintCount = PlayScript::ReshuffleCount = 9;
            Open(diff, c.level);
            RunFrames(1);
            EXPECT_EQ(TextOf(std::string(kHud) + "LevelText"), c.name);
            EXPECT_EQ(PlayScript::HintCount, c.hints);
            EXPECT_EQ(PlayScript::ReshuffleCount, c.reshuffles);
            EXPECT_EQ(TextOf(std::string(kHud) + "BottomObjects/PbHint/Text"),
                      std::to_string(c.hints));
            EXPECT_EQ(play->HintButton->interactable, c.hints != 0);
            EXPECT_EQ(play->ReshuffleButton->interactable, c.reshuffles != 0);
        }
}

TEST_F(Play, TheHudShowsTilesWithPairsAndAHeldClockUntilPlayBegins) {
    Open(1, 0);
    PlayScript::CardAmount = 98;
    PlayScript::enPairAmounmt = 12;
    RunFrames(60);
    EXPECT_EQ(TextOf(std::string(kHud) + "TileText"), "98(12)");
    EXPECT_EQ(TextOf(std::string(kHud) + "TimeText"), "00:00");
    BeginPlay(0.25f);
    RunFrames(5, 0.25f);
    EXPECT_EQ(TextOf(std::string(kHud) + "TimeText"), "00:01");
    PlayScript::HintCount = 0;  // the board took the last hint
    RunFrames(1);
    EXPECT_FALSE(play->HintButton->interactable);
}

// Each button takes presses while anything is left of its count, down to the last one.
TEST_F(Play, TheHintAndReshuffleButtonsWorkUntilTheirLastUseIsGone) {
    Open(0, 0);
    BeginPlay();
    for (int left = 5; left >= 0; --left) {
        SCOPED_TRACE(left);
        PlayScript::HintCount = left;
        PlayScript::ReshuffleCount = left;
        RunFrames(1);
        EXPECT_EQ(play->HintButton->interactable, left != 0);
        EXPECT_EQ(play->ReshuffleButton->interactable, left != 0);
        EXPECT_EQ(TextOf(std::string(kHud) + "BottomObjects/PbHint/Text"), std::to_string(left));
    }
}

TEST_F(Play, TheClockStopsAtItsLastValueBelowOneHundredMinutes) {
    Open(0, 0);
    BeginPlay();
    RunFrames(7, 1000.0f);
    EXPECT_LT(play->CurrentRunTime, 6000);
    EXPECT_GT(play->CurrentRunTime, 5000);
    const std::string shown = TextOf(std::string(kHud) + "TimeText");
    RunFrames(3, 1000.0f);
    EXPECT_EQ(TextOf(std::string(kHud) + "TimeText"), shown);
}

TEST_F(Play, TheClockHoldsUnderAFullScreenAdvertAndRunsOnWhereItWas) {
    // The same level twice: once with a ten-second advert after two seconds, once without.
    float clock[2] = {};
    std::string shown[2];
    for (int withAdvert : {1, 0}) {
        SCOPED_TRACE(withAdvert);
        RestartEngine();  // both runs start at game time 0
        ads.SetPauseOnBackground(true);
        ads.settings().latency = 0;
        auto inter = ads.CreateInterstitial("unit");
        inter->Load({});
        Open(0, 0);
        BeginPlay();
        RunFrames(120);
        if (withAdvert) {
            inter->Show();
            RunFrames(600);
            EXPECT_TRUE(ads.interstitialShowing());
            const eng::Vector2 close = ads.closeButtonCentre(engine->screen());
            backend.input().PointerDown(-1, close);
            RunFrames(1);
            backend.input().PointerUp(-1, close);
        }
        RunFrames(60);
        EXPECT_FALSE(ads.interstitialShowing());
        clock[withAdvert] = play->CurrentRunTime;
        shown[withAdvert] = TextOf(std::string(kHud) + "TimeText");
        inter->Destroy();
    }
    EXPECT_EQ(clock[1], clock[0]);
    EXPECT_EQ(shown[1], "00:03");
    EXPECT_EQ(shown[1], shown[0]);
}

TEST_F(Play, TheNoticeOfAnAutomaticReshuffleShowsForTheGlide) {
    Open(0, 0);
    BeginPlay();
    const std::string notice = std::string(kHud) + "NoticeText";
    EXPECT_EQ(TextOf(notice), "<none>");    // hidden
    PlayScript::ShuffleNoticeTime = 1.25f;  // as the board sets it with the glide
    RunFrames(1);
    EXPECT_EQ(TextOf(notice), "No pairs \u2014 shuffling");
    RunFrames(73);  // 1.25 s is 75 frames
    EXPECT_EQ(TextOf(notice), "No pairs \u2014 shuffling");
    RunFrames(2);
    EXPECT_EQ(TextOf(notice), "<none>");
}

TEST_F(Play, AfterAWeekOfUptimeThirtySecondsOfPlayShowAsThirtySeconds) {
    RunFrames(1, 7 * 24 * 3600.0f);  // the game has been open for a week
    Open(0, 0);
    BeginPlay();
    RunFrames(30 * 60);
    // The clock counts from the draw pass before play began: one frame more.
    EXPECT_NEAR(play->CurrentRunTime, 30.0f + 1.0f / 60, 0.001f);
    EXPECT_EQ(TextOf(std::string(kHud) + "TimeText"), "00:30");
}

TEST_F(Play, TheEndRunsTwoFramesAfterTheLastRemovalWithTheClockOfThatFrame) {
    Open(10, 2);
    BeginPlay(0.25f);
    RunFrames(30, 0.25f);
    StartScript::BannerViewReloadFlag = false;
    // The board's last removal, in this frame's touch input: the pair sound is requested.
    PlayScript::FinalFlag = true;
    PlayScript::PlaySoundIdx = 3;
    const float removalClock = play->CurrentRunTime;
    const std::string shown = TextOf(std::string(kHud) + "TimeText");
    const size_t clipsBefore = Clips().size();

    RunFrames(1, 0.25f);  // noticed
    EXPECT_EQ(play->GameOverType, PlayScript::kGameOver);
    EXPECT_EQ(play->RunStep, PlayScript::kStepEnd);
    EXPECT_EQ(engine->Find("FinalPanel"), nullptr);
    EXPECT_EQ(Clips().size(), clipsBefore);  // no timers, no sound in this frame
    EXPECT_EQ(play->CurrentRunTime, removalClock);

    RunFrames(1, 0.25f);  // the end sequence
    EXPECT_EQ(play->RunStep, PlayScript::kStepOver);
    ASSERT_NE(engine->Find("FinalPanel"), nullptr);
    EXPECT_EQ(TextOf("FinalPanel/Canvas/FinalTimeText"), shown);
    EXPECT_TRUE(StartScript::BannerViewReloadFlag);
    EXPECT_EQ(backend.prefs().GetFloat("RecordTime10_2"), removalClock);
    EXPECT_EQ(backend.prefs().GetInt("RecordCount10_2"), 1);
    // The pair sound and the final sound start in the same frame; the final one replaces it.
    std::vector<std::string> clips = Clips();
    ASSERT_EQ(clips.size(), clipsBefore + 2);
    EXPECT_EQ(clips[clipsBefore], "Sounds/pair");
    EXPECT_EQ(clips[clipsBefore + 1], "Sounds/final");

    ASSERT_TRUE(play->SeledExpFinal);
    eng::SceneObject* effect = play->SeledExpFinal.get();
    EXPECT_EQ(effect->name(), "MyFruits(Clone)");
    EXPECT_EQ(effect->transform().position(), (eng::Vector3{0, 1.3f, 0}));
    RunFrames(19, 0.25f);
    EXPECT_TRUE(play->SeledExpFinal);
    RunFrames(1, 0.25f);  // 5 s
    EXPECT_FALSE(play->SeledExpFinal);
    EXPECT_EQ(TextOf(std::string(kHud) + "TimeText"), shown);  // the clock stays stopped
}

TEST_F(Play, AnEndSignalBeforePlayBeginsWaitsForPlay) {
    Open(0, 0);
    RunFrames(1);
    PlayScript::FinalFlag = true;
    RunFrames(5);
    EXPECT_EQ(play->GameOverType, 0);
    BeginPlay();
    RunFrames(1);
    EXPECT_EQ(play->GameOverType, PlayScript::kGameOver);
}

TEST_F(Play, BestTimesAreStoredOnlyWhenBeatenAndNeverBelowFiveSeconds) {
    struct Case {
        const char* name;
        float stored;  // < 0: no key
        float finish;
        float after;  // < 0: no key
        int countAfter;
        bool recordSet;  // what the game tells the player ("New best!")
    };
    const Case cases[] = {
        {"too short", -1, 4.9f, -1, 0, false},
        {"five seconds is a record", -1, 5.0f, 5.0f, 1, true},
        {"equal is not better", 80, 80, 80, 3, false},
        {"better", 80, 79.5f, 79.5f, 4, true},
        {"a stored time below five is none", 3, 10, 10, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.prefs().Set("RecordTime0_0", 0.0f);
        if (c.stored >= 0) backend.prefs().SetFloat("RecordTime0_0", c.stored);
        backend.prefs().SetInt("RecordCount0_0", c.stored >= 0 ? 3 : 0);
        Open(0, 0);
        play->WriteRecord(0, 0, c.finish);
        EXPECT_EQ(backend.prefs().GetFloat("RecordTime0_0"), c.after < 0 ? 0 : c.after);
        EXPECT_EQ(backend.prefs().GetInt("RecordCount0_0"), c.countAfter);
        EXPECT_EQ(play->LastRecordOutcome == eng::RecordOutcome::Stored, c.recordSet);
        EXPECT_FALSE(backend.prefs().HasKey("RecordTime0_1"));
    }
}

TEST_F(Play, ABestTimeIsComparedWithWhatTheStoreHoldsWhenTheLevelEnds) {
    backend.prefs().SetMany({{"RecordTime0_0", 80.0f}, {"RecordCount0_0", 3}});
    Open(0, 0);
    // Another game on the same store sets a better time while this level is played.
    backend.prefs().SetMany({{"RecordTime0_0", 60.0f}, {"RecordCount0_0", 4}});
    play->WriteRecord(0, 0, 70);
    EXPECT_EQ(backend.prefs().GetFloat("RecordTime0_0"), 60.0f);
    EXPECT_EQ(backend.prefs().GetInt("RecordCount0_0"), 4);
    EXPECT_EQ(play->LastRecordOutcome, eng::RecordOutcome::NotBetter);
    play->WriteRecord(0, 0, 55);
    EXPECT_EQ(backend.prefs().GetFloat("RecordTime0_0"), 55.0f);
    EXPECT_EQ(backend.prefs().GetInt("RecordCount0_0"), 5);
    EXPECT_EQ(play->RecordCount, 5);
}

TEST_F(Play, TheBestTimeIsReadUnderTheKeysOfTheDifficultyAndLevel) {
    backend.prefs().SetFloat("RecordTime10_2", 125.3f);
    backend.prefs().SetInt("RecordCount10_2", 2);
    backend.prefs().SetFloat("RecordTime1_2", 77);
    Open(10, 2);
    EXPECT_EQ(play->RecordTime, 125.3f);
    EXPECT_EQ(play->RecordCount, 2);
    RunFrames(1);
    EXPECT_EQ(TextOf(std::string(kHud) + "BestText"), "02:05");
    EXPECT_EQ(PlayScript::RecordTimeKey(0, 0), "RecordTime0_0");
    EXPECT_EQ(PlayScript::RecordCountKey(10, 2), "RecordCount10_2");
}

TEST_F(Play, AHugeStoredBestTimeShowsAsAtLeastAHundredMinutesAndIsKept) {
    backend.prefs().SetFloat("RecordTime1_0", 1e30f);
    Open(1, 0);
    RunFrames(1);
    EXPECT_EQ(TextOf(std::string(kHud) + "BestText"), "99:59+");
    EXPECT_EQ(backend.prefs().GetFloat("RecordTime1_0"), 1e30f);
    play->WriteRecord(1, 0, 80);  // any real finish beats it
    EXPECT_EQ(backend.prefs().GetFloat("RecordTime1_0"), 80);
}

TEST_F(Play, DamagedStoredRecordsAreNoRecordAndTheCountNeverOverflows) {
    backend.prefs().SetFloat("RecordTime0_1", std::numeric_limits<float>::quiet_NaN());
    backend.prefs().SetInt("RecordCount0_1", std::numeric_limits<int>::max());
    Open(0, 1);
    EXPECT_EQ(play->RecordTime, 0);
    RunFrames(1);
    EXPECT_EQ(TextOf(std::string(kHud) + "BestText"), "");
    play->WriteRecord(0, 1, 42);
    EXPECT_EQ(backend.prefs().GetFloat("RecordTime0_1"), 42);
    EXPECT_EQ(backend.prefs().GetInt("RecordCount0_1"), std::numeric_limits<int>::max());
}

TEST_F(Play, HintAndReshuffleAskTheBoardAndLockEveryButton) {
    Open(0, 0);
    play->OnButtonHint();  // within the first 0.5 s
    EXPECT_TRUE(board()->received.empty());
    RunFrames(31);
    play->OnButtonHint();       // works before play begins too
    play->OnButtonReshuffle();  // locked by the hint press
    EXPECT_EQ(board()->received, (std::vector<std::string>{"SetHint 0"}));
    RunFrames(31);
    PlayScript::ReshuffleCount = 0;
    play->OnButtonReshuffle();  // sends nothing, but locks
    play->OnButtonHint();
    EXPECT_EQ(board()->received.size(), 1u);
    RunFrames(31);
    play->OnButtonReshuffle();
    EXPECT_EQ(board()->received.size(), 1u);
    PlayScript::ReshuffleCount = 1;
    RunFrames(31);
    play->OnButtonReshuffle();
    EXPECT_EQ(board()->received.back(), "SetReshuffle 0");
}

TEST_F(Play, OnceTheLevelIsOverHintAndReshuffleAreIgnored) {
    Open(0, 0);
    BeginPlay();
    PlayScript::FinalFlag = true;
    RunFrames(40);
    play->OnButtonHint();
    play->OnButtonReshuffle();
    EXPECT_TRUE(board()->received.empty());
}

TEST_F(Play, PlayAgainReloadsTheSameGameSceneAndExitOpensTheMenu) {
    const std::pair<int, const char*> cases[] = {
        {0, "MainGame"}, {1, "MainGame"}, {10, "MainGame1"}};
    for (const auto& [diff, scene] : cases) {
        SCOPED_TRACE(diff);
        Open(diff, 0);
        const long before = Loads(scene);
        play->OnButtonPlay();  // locked in the first 0.5 s
        EXPECT_EQ(Loads(scene), before);
        RunFrames(31);
        play->OnButtonPlay();
        EXPECT_EQ(Loads(scene), before + 1);
        EXPECT_EQ(engine->sceneName(), scene);
        EXPECT_TRUE(Logged("GUI Run to menu"));
    }
    Open(0, 0);
    RunFrames(31);
    play->OnButtonExit();
    EXPECT_EQ(engine->sceneName(), "Menu");
}

TEST_F(Play, SoundRequestsArePlayedOnceOnlyWithSoundOnAndOnlyForKnownIndices) {
    const std::pair<int, const char*> clips[] = {{1, "Sounds/start"},     {2, "Sounds/click"},
                                                 {3, "Sounds/pair"},      {4, "Sounds/hint"},
                                                 {5, "Sounds/reshuffle"}, {6, "Sounds/final"}};
    Open(0, 0);
    RunFrames(1);
    for (const auto& [idx, clip] : clips) {
        PlayScript::PlaySoundIdx = idx;
        RunFrames(1);
        EXPECT_EQ(Clips().back(), clip);
        EXPECT_EQ(PlayScript::PlaySoundIdx, 0);
    }
    const size_t played = Clips().size();
    PlayScript::PlaySoundIdx = 7;
    RunFrames(2);
    EXPECT_EQ(Clips().size(), played);
    EXPECT_EQ(PlayScript::PlaySoundIdx, 0);

    Open(0, 0, /*sound=*/false);
    PlayScript::PlaySoundIdx = 3;
    RunFrames(2);
    EXPECT_EQ(Clips().size(), played);  // not even the start sound
    EXPECT_EQ(PlayScript::PlaySoundIdx, 0);
}

TEST_F(Play, TheGameSceneTakesTheBannerDown) {
    StartScript::BannerViewCloseFlag = false;
    Open(0, 0);
    EXPECT_TRUE(StartScript::BannerViewCloseFlag);
}

TEST_F(Play, TallScreensMoveTheBottomBarUpAndTheRestOfTheHudDown) {
    struct Case {
        int w, h;
        bool moves;
    };
    // 51 / 100 is the single-precision 0.51, below the double 0.51.
    const Case cases[] = {
        {1080, 2340, true}, {51, 100, true}, {52, 100, false}, {1080, 1920, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        backend.SetScreen(c.w, c.h);
        engine->LoadSceneFromText("Plain", GameSceneText("[0, 0, -10]", /*controller=*/false));
        auto y = [&](const char* name) {
            return engine->Find(std::string(kHud) + name)->transform().position().y;
        };
        const float bottom = y("BottomObjects"), level = y("LevelText"),
                    hint = y("BottomObjects/PbHint");
        Open(0, 0);
        const float h = static_cast<float>(c.h);
        EXPECT_FLOAT_EQ(y("BottomObjects"), c.moves ? bottom + h / 2436 * 102 : bottom);
        EXPECT_FLOAT_EQ(y("BottomObjects/PbHint"), c.moves ? hint + h / 2436 * 102 : hint);
        EXPECT_FLOAT_EQ(y("LevelText"), c.moves ? level - h / 2436 * 104 : level);
    }
}

TEST_F(Play, MissingHudObjectsAreNamedOnceAndTheLevelStillRuns) {
    AddScene("MainGame", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "GameController", "components": [{"type": "PlayScript"}]},
      {"name": "MenuPanel", "children": [{"name": "Canvas", "children": [{"name": "LevelText"}]}]}]})");
    Open(0, 0);
    for (const char* line :
         {"PlayScript: missing scene object \"Scripts\"",
          "PlayScript: scene object \"MenuPanel/Canvas/LevelText\" has no Text",
          "PlayScript: missing scene object \"MenuPanel/Canvas/TileText\"",
          "PlayScript: missing scene object \"MenuPanel/Canvas/BottomObjects/PbHint\"",
          "PlayScript: missing scene object \"MenuPanel/Canvas/BottomObjects/PbReshuffle/Text\"",
          "PlayScript: missing scene object \"FinalPanel/Canvas/FinalTimeText\"",
          "PlayScript: missing scene object \"FinalPanel\"",
          "PlayScript: \"GameController\" has no AudioSource"})
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), line), 1) << line;
    BeginPlay();
    RunFrames(31);
    play->OnButtonHint();
    backend.input().PointerDown(0, {540, 1170});
    RunFrames(1);
    backend.input().PointerUp(0, {540, 1170});
    PlayScript::FinalFlag = true;
    PlayScript::PlaySoundIdx = 3;
    RunFrames(3);
    EXPECT_EQ(play->RunStep, PlayScript::kStepOver);
}

}  // namespace
