// Saves one best time the way the game does: the game scene's controller (alone in its scene,
// so that the run is short) reads the record of difficulty 0, level 0 from the store at
// argv[2] and is handed a finish in 79.5 s. argv[1]
// names the store: "desktop" (SQLite) or "headless" (file). The kill test stops it at every
// write system call.
#include <cstdio>
#include <memory>
#include <string>

#include "app/runner/game_view.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "sdl/helpers/kill_stores.h"

int main(int argc, char** argv) {
    std::unique_ptr<eng::HeadlessBackend> backend =
        kill_test::SaverBackend(argc, argv, "sdl_record_saver");
    if (!backend) return 2;
    eng::SetLogToStderr(false);
    eng::HouseAdService ads;
    eng::Engine engine(*backend, ads);
    if (!engine.LoadSceneFromText(
            "MainGame",
            R"({"objects": [{"name": "Game", "components": [{"type": "PlayScript"}]}]})"))
        return 1;
    PlayScript* play = runner::FindController(engine);
    if (!play) return 1;
    play->WriteRecord(0, 0, 79.5f);
    return 0;
}
