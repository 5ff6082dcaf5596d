// Saves a level in progress the way the game does: the real game scene resumes the level saved
// in the store at argv[2], takes one hint, and goes to the background, which saves it again.
// argv[1] names the store: "desktop" (SQLite) or "headless" (file). The kill test stops it at
// every write system call.
#include <cstdio>
#include <memory>
#include <string>

#include "board/make_cube.h"
#include "common/scene_names.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "menu/saved_level.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "sdl/helpers/kill_stores.h"

int main(int argc, char** argv) {
    std::unique_ptr<eng::HeadlessBackend> backend =
        kill_test::SaverBackend(argc, argv, "sdl_level_saver");
    if (!backend) return 2;
    eng::SetLogToStderr(false);
    const std::optional<menu::SavedLevel> saved = menu::LoadSavedLevel(backend->prefs());
    if (!saved) return 1;
    eng::HouseAdService ads;
    eng::Engine engine(*backend, ads);
    MenuScript::SelDiff = saved->difficulty;
    MenuScript::SelLevel = saved->level;
    MenuScript::SelResume = true;
    if (!engine.LoadScene(eng::SceneName(eng::GameSceneFor(saved->difficulty)))) return 1;
    auto* board = engine.Find("Scripts")->GetComponent<MakeCube>();
    auto* play = engine.Find("GameController")->GetComponent<PlayScript>();
    for (int i = 0; i < 300 && !play->StartRunFlag; ++i) engine.RunOneFrame();
    const int hints = PlayScript::HintCount;
    board->SetHint(0);
    if (PlayScript::HintCount != hints - 1) return 1;
    engine.GoAway(eng::AwayReason::Background);
    return 0;
}
