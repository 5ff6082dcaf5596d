// The level in progress in the store: taken back when the menu chose Continue, saved while
// it is played (every few seconds when something changed, and at once when the game goes to
// the background or closes), dropped when it ends, is played again or is left for the menu.
#include "game/play_script.h"
#include "game/saved_board.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/log.h"

void PlayScript::ResumeSavedLevel() {
    if (!MenuScript::SelResume) return;
    const std::optional<menu::SavedLevel> saved = menu::LoadSavedLevel(engine().prefs());
    if (!saved) return;  // refused (logged) or gone: a new deal, as the board makes
    HintCount = saved->hints;
    ReshuffleCount = saved->reshuffles;
    ResumedRunTime = saved->time;
    Resumed = true;
    lastSaved_ = *saved;
}

bool PlayScript::LevelInProgress() const {
    return GameOverType == 0 && !FinalFlag && !leaving_ && CardAmount > 0;
}

void PlayScript::KeepLevelSaved(float dt) {
    if (!StartRunFlag || !LevelInProgress()) return;
    SaveCountdown -= dt;
    if (SaveCountdown > 0) return;
    SaveCountdown = kSaveEvery;
    SaveLevel(false);
}

void PlayScript::OnGoingAway(eng::AwayReason /*why*/) {
    if (LevelInProgress()) SaveLevel(true);
}

void PlayScript::SaveLevel(bool force) {
    eng::SceneObject* scripts = CubeManager.get();
    const auto* board = scripts ? scripts->GetComponent<game::SavedBoard>() : nullptr;
    menu::SavedLevel level;
    if (!board || !board->SaveCells(level)) return;
    level.time = CurrentRunTime;
    level.hints = HintCount;
    level.reshuffles = ReshuffleCount;
    level.deal = Deal;
    level.dailyDay = DailyDay;
    level.beat = BeatTime;
    if (!force && lastSaved_) {
        menu::SavedLevel same = level;
        same.time = lastSaved_->time;
        if (same == *lastSaved_) return;
    }
    // What would be refused when read back is never written.
    if (const auto fault = menu::CheckSavedLevel(level)) {
        eng::Log("PlayScript: the level in progress is not saved: " + *fault);
        return;
    }
    if (menu::StoreSavedLevel(engine().prefs(), level)) lastSaved_ = std::move(level);
}

void PlayScript::DropSavedLevel() {
    leaving_ = true;
    lastSaved_.reset();
    menu::ClearSavedLevel(engine().prefs());
}
