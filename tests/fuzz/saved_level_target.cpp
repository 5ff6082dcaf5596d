// The saved level's reader with any value, through the check the game uses: what it takes
// writes back to the same value, and a game scene resumed from it keeps the board's
// invariants and holds exactly the saved cells and counts.
#include <string>

#include "app/runner/invariants.h"
#include "board/make_cube.h"
#include "common/scene_names.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "menu/saved_level.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace {

void ResumeOnABoard(const menu::SavedLevel& saved, const std::string& text) {
    eng::TypeRegistry::Instance().ResetAllStatics();
    fuzz::World world;
    world.backend.prefs().SetString(menu::kSavedLevelKey, text);
    MenuScript::SelDiff = saved.difficulty;
    MenuScript::SelLevel = saved.level;
    MenuScript::SelResume = true;
    world.engine->LoadScene(eng::SceneName(eng::GameSceneFor(saved.difficulty)));
    for (int i = 0; i < 3; ++i) {
        world.Frame(1.0f);
        if (auto broken = runner::CheckInvariants(*world.engine))
            fuzz::Broken("a resumed board: " + *broken);
    }
    eng::SceneObject* scripts = world.engine->Find("Scripts");
    const auto* board = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
    if (!board) fuzz::Broken("a resumed game scene has no board");
    menu::SavedLevel now;
    if (!board->SaveCells(now)) fuzz::Broken("a resumed board has no cells");
    if (now.cells != saved.cells || now.columns != saved.columns || now.rows != saved.rows)
        fuzz::Broken("a resumed board does not hold the saved cells");
    if (PlayScript::CardAmount != saved.TilesLeft() || PlayScript::HintCount != saved.hints ||
        PlayScript::ReshuffleCount != saved.reshuffles)
        fuzz::Broken("a resumed level does not hold the saved counts");
    eng::TypeRegistry::Instance().ResetAllStatics();
}

}  // namespace

int FuzzSavedLevel(const std::uint8_t* data, std::size_t size) {
    eng::SetLogToStderr(false);
    const std::string text = fuzz::Text(data, size);
    const menu::SavedLevelRead read = menu::DecodeSavedLevel(text);
    if (!read.level) {
        if (read.fault.empty()) fuzz::Broken("a refused saved level gave no reason");
        return 0;
    }
    if (auto fault = menu::CheckSavedLevel(*read.level))
        fuzz::Broken("a saved level was taken that its check refuses: " + *fault);
    const menu::SavedLevelRead again = menu::DecodeSavedLevel(menu::EncodeSavedLevel(*read.level));
    if (!again.level || !(*again.level == *read.level))
        fuzz::Broken("a saved level taken did not write back the same");
    ResumeOnABoard(*read.level, text);
    return 0;
}
