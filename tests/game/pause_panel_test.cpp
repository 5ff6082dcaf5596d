// The pause panel: Escape or the home button (once a pair is gone) opens it, it holds the
// level's clock and timers exactly as a full-screen advert does, taps do not reach the board,
// and Resume (or Escape again) goes on where it was.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

class Pause : public PlayFixture {
protected:
    void Escape() { backend.input().EscapeDown(); }
    bool PanelShown() const { return engine->Find("PausePanel") != nullptr; }
};

TEST_F(Pause, TheClockAndTimersHoldToTheFrameAndRunOnWhereTheyWere) {
    // The same level twice: once paused for ten seconds after two, once not.
    struct Seen {
        float clock = 0, keyBusy = 0;
        double time = 0;
        std::string shown;
    } seen[2];
    for (int paused : {1, 0}) {
        SCOPED_TRACE(paused);
        RestartEngine();  // both runs start at game time 0
        Open(0, 0);
        BeginPlay();
        RunFrames(120);
        if (paused) {
            Escape();
            RunFrames(1);  // taken in this frame; the time stands from the next
            EXPECT_TRUE(play->Paused);
            EXPECT_TRUE(PanelShown());
            RunFrames(599);
            EXPECT_TRUE(play->Paused);
            Escape();
            RunFrames(1);  // still held: it runs again from the next frame
            EXPECT_FALSE(play->Paused);
            EXPECT_FALSE(PanelShown());
            RunFrames(59);
        } else {
            RunFrames(60);
        }
        play->KeyBusyTime = 0.5f;  // a timer set now runs down alike in both
        RunFrames(10);
        seen[paused] = {play->CurrentRunTime, play->KeyBusyTime, engine->time(),
                        TextOf("MenuPanel/Canvas/TimeText")};
    }
    EXPECT_EQ(seen[1].clock, seen[0].clock);
    EXPECT_EQ(seen[1].keyBusy, seen[0].keyBusy);
    EXPECT_EQ(seen[1].time, seen[0].time);
    EXPECT_EQ(seen[1].shown, "00:03");
    EXPECT_EQ(seen[1].shown, seen[0].shown);
}

TEST_F(Pause, WhilePausedATapNeverReachesTheBoard) {
    Open(0, 0);
    BeginPlay();
    play->PauseLevel();
    RunFrames(1);
    const eng::Vector2 tile = TileOnScreen();
    backend.input().PointerDown(0, tile);
    RunFrames(1);
    backend.input().PointerUp(0, tile);
    RunFrames(1);
    EXPECT_TRUE(board()->received.empty());
    RunFrames(20);  // past the panel's lock, counted on the frames' own time
    play->OnButtonResume();
    RunFrames(2);
    backend.input().PointerDown(0, tile);
    RunFrames(1);
    backend.input().PointerUp(0, tile);
    RunFrames(1);
    EXPECT_EQ(board()->received, (std::vector<std::string>{"SeledObject MJ:1:1:1"}));
}

TEST_F(Pause, TheHomeButtonAsksFirstOnlyWhenAPairHasGone) {
    struct Case {
        const char* what;
        int removed;  // tiles gone since the start
        bool over;    // the level has ended
        bool pauses;
    };
    const Case cases[] = {{"no pair gone", 0, false, false},
                          {"a pair gone", 2, false, true},
                          {"the level over", 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        PlayScript::CardAmount = 40;
        Open(0, 0);
        BeginPlay();
        PlayScript::CardAmount -= c.removed;
        if (c.over) {
            PlayScript::FinalFlag = true;
            RunFrames(3);
        }
        RunFrames(40);  // past the button lock
        play->OnButtonExit();
        RunFrames(1);
        // The menu's load ends the level's controller: read it only while the level stands.
        EXPECT_EQ(engine->sceneName(), c.pauses ? "MainGame" : "Menu");
        if (engine->sceneName() == "MainGame") {
            EXPECT_TRUE(play->Paused);
        }
    }
}

TEST_F(Pause, EscapeAfterTheEndOpensNothing) {
    Open(0, 0);
    BeginPlay();
    PlayScript::FinalFlag = true;
    RunFrames(3);
    Escape();
    RunFrames(1);
    EXPECT_FALSE(play->Paused);
    EXPECT_FALSE(engine->gameTimeHeld());
}

TEST_F(Pause, TheSoundToggleIsStoredAndHeard) {
    Open(0, 0, true);
    BeginPlay();
    play->PauseLevel();
    RunFrames(20);
    play->OnButtonPauseSound(false);
    EXPECT_FALSE(play->SelSound);
    EXPECT_FALSE(MenuScript::SelSound);
    EXPECT_EQ(backend.prefs().GetInt("SelSound"), 1);
    EXPECT_TRUE(engine->Find("PausePanel/Canvas/Panel/PbSoundOff"));
    EXPECT_FALSE(engine->Find("PausePanel/Canvas/Panel/PbSoundOn"));
    RunFrames(20);
    play->OnButtonPauseSound(true);
    EXPECT_EQ(backend.prefs().GetInt("SelSound"), 2);
    EXPECT_EQ(Clips().back(), "Sounds/click");  // heard once it is on again
}

TEST_F(Pause, ALevelLeftFromThePanelStartsWithTheTimeRunning) {
    Open(0, 0);
    BeginPlay();
    play->PauseLevel();
    RunFrames(20);
    play->OnButtonRestart();
    RunFrames(1);
    EXPECT_FALSE(engine->gameTimeHeld());
    const double before = engine->time();
    RunFrames(1);
    EXPECT_GT(engine->time(), before);
}

}  // namespace
