// Offscreen screenshots of the real game for people to look at: the bot plays from start-up,
// and the frame is saved at named moments.
//   sdl_screenshots OUT_DIR PREFIX WxH LANG [help | tour | DIFFICULTY:LEVEL]
// saves PREFIX_menu.png, PREFIX_level_start.png and PREFIX_final.png, or with "help"
// PREFIX_help.png (the menu's help page), or with "tour" a new player's first level:
// PREFIX_guide.png (the first-play guide as it taps the second tile), PREFIX_shake1.png and
// PREFIX_shake2.png (a wrong pair's shake), PREFIX_pause.png and PREFIX_final.png ("New best!").
#include <cstdio>
#include <optional>
#include <string>

#include "app/runner/autoplay.h"
#include "app/runner/game_view.h"
#include "common/scene_names.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sdl/window_backend.h"
#include "tests/sdl/helpers/fixed_step_backend.h"

namespace {

// Taps the centre of the first active button bound to HANDLER.
bool TapHandler(eng::Engine& engine, eng::InputCollector& input, const std::string& handler,
                bool& held, eng::Vector2& at) {
    for (eng::SceneObject* o : engine.Objects()) {
        auto* b = o->GetComponent<eng::Button>();
        if (!b || !o->activeInHierarchy()) continue;
        for (const auto& binding : b->onClick.bindings)
            if (binding.handler == handler) {
                eng::Vector3 p = o->transform().position();
                at = {p.x, p.y};
                input.PointerDown(0, at);
                held = true;
                return true;
            }
    }
    return false;
}

// A pointer press now, released in the next frame.
void Press(eng::InputCollector& input, eng::Vector2 at) {
    input.PointerDown(0, at);
}

// A new player's first level, shot at its moments: the bot plays through the menu, waits for
// the guide, makes one wrong pair by hand, pauses after a few removals and finishes.
template <class Save>
bool Tour(eng::Engine& engine, FixedStepBackend& backend, runner::Autoplay& bot, Save& save) {
    eng::InputCollector& input = *backend.injectedInput();
    auto frame = [&] { return engine.RunOneFrame(); };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!frame()) return false;
        return true;
    };
    auto tap = [&](eng::Vector2 at) {
        Press(input, at);
        if (!frame()) return false;
        input.PointerUp(0, at);
        return frame();
    };
    // Through the menu with the bot, up to the guide.
    for (int i = 0; i < 60 * 60 && runner::ReadGuide(engine).phase != "showing"; ++i) {
        if (!eng::IsGameScene(engine.sceneName())) bot.Think(engine, input);
        if (!frame()) return false;
    }
    if (runner::ReadGuide(engine).phase != "showing") return false;
    if (!frames(static_cast<int>(2.3f * 60)) || !save("guide")) return false;  // second tap, line
    // A wrong pair: the first tile of the guide's pair, then a tile of another face.
    const runner::GuideView g = runner::ReadGuide(engine);
    std::optional<eng::Vector2> first, other;
    int face = -1;
    for (const runner::TileView& t : runner::ReadTiles(engine))
        if (t.x == g.pair[0] && t.y == g.pair[1]) {
            first = t.screen;
            face = t.type;
        }
    for (const runner::TileView& t : runner::ReadTiles(engine))
        if (t.type != face && t.clear && t.onScreen && !other) other = t.screen;
    if (!first || !other) return false;
    while (!runner::ReadPlay(engine).startRunFlag)
        if (!frame()) return false;
    if (!tap(*first) || !frames(20) || !tap(*other)) return false;
    if (!frames(3) || !save("shake1") || !frames(3) || !save("shake2")) return false;
    // The bot plays on; after a few removals, the pause panel.
    const int dealt = runner::ReadState(engine).cardAmount;
    for (int i = 0; i < 60 * 60 && runner::ReadState(engine).cardAmount > dealt - 8; ++i) {
        bot.Think(engine, input);
        if (!frame()) return false;
    }
    backend.injectedInput()->EscapeDown();
    if (!frames(30) || !save("pause")) return false;
    backend.injectedInput()->EscapeDown();
    if (!frames(30)) return false;
    // To the end: the final panel with the best time just stored.
    for (int i = 0; i < 60 * 600 && runner::ReadPlay(engine).gameOverType == 0; ++i) {
        bot.Think(engine, input);
        if (!frame()) return false;
    }
    return frames(90) && save("final");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: sdl_screenshots OUT_DIR PREFIX WxH LANG [help | DIFFICULTY:LEVEL]\n");
        return 2;
    }
    std::string out = argv[1], prefix = argv[2];
    int w = 0, h = 0;
    if (std::sscanf(argv[3], "%dx%d", &w, &h) != 2 || w < 16 || h < 16) {
        std::fprintf(stderr, "sdl_screenshots: bad screen size \"%s\"\n", argv[3]);
        return 2;
    }
    bool help = argc > 5 && std::string(argv[5]) == "help";
    const bool tour = argc > 5 && std::string(argv[5]) == "tour";
    int difficulty = 0, level = 0;
    if (argc > 5 && !help && !tour && std::sscanf(argv[5], "%d:%d", &difficulty, &level) != 2) {
        std::fprintf(stderr, "sdl_screenshots: bad level \"%s\" (want DIFFICULTY:LEVEL)\n",
                     argv[5]);
        return 2;
    }
    eng::sdl::Options o;
    o.offscreen = true;
    o.width = w;
    o.height = h;
    o.language = argv[4];
    o.sceneOrder.assign(eng::kSceneNames.begin(), eng::kSceneNames.end());
    o.prefsPath = out + "/" + prefix + "_prefs.sqlite";
    std::remove(o.prefsPath.c_str());
    auto sdl = eng::sdl::CreateBackend(o);
    if (!sdl) return 1;
    FixedStepBackend backend(*sdl);
    eng::HouseAdService ads;
    ads.SetScreen(backend.screenSize());
    eng::Engine engine(backend, ads);
    engine.SetOverlay(&ads);
    runner::RunnerOptions ro;
    ro.autoplay = true;
    ro.difficulty = difficulty;
    ro.level = level;
    eng::random::Seed(3);  // the same boards in every run, so shots compare
    runner::Autoplay bot(ro, ads, 3);
    if (!engine.LoadScene("Startup")) return 1;

    auto save = [&](const char* what) {
        std::string file = out + "/" + prefix + "_" + what + ".png";
        bool ok = backend.SaveScreenshot(file);
        std::printf("%s %s\n", ok ? "saved" : "FAILED", file.c_str());
        return ok;
    };
    if (tour) return Tour(engine, backend, bot, save) ? 0 : 1;
    std::string scene;
    float since = 0;
    bool menuShot = false, startShot = false, helpTapped = false, held = false;
    float finalSeen = -1;
    eng::Vector2 heldAt;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        if (engine.sceneName() != scene) {
            scene = engine.sceneName();
            since = static_cast<float>(engine.time());
        }
        const auto in = static_cast<float>(engine.time() - since);
        eng::InputCollector& input = *backend.injectedInput();
        if (held) {
            input.PointerUp(0, heldAt);
            held = false;
        } else if (scene == "Menu" && !menuShot && in > 1.0f) {
            if (!save("menu")) return 1;
            menuShot = true;
        } else if (help && scene == "Menu" && menuShot && !helpTapped) {
            if (!TapHandler(engine, input, "OnButtonHelp", held, heldAt)) {
                std::fprintf(stderr, "sdl_screenshots: no help button\n");
                return 1;
            }
            helpTapped = true;
            since = static_cast<float>(engine.time());
        } else if (help && helpTapped && in > 1.0f) {
            return save("help") ? 0 : 1;
        } else if (!help) {
            if (scene.rfind("MainGame", 0) == 0 && !startShot && in > 2.5f) {
                if (!save("level_start")) return 1;
                startShot = true;
            }
            eng::SceneObject* panel = engine.Find("FinalPanel");
            if (panel && finalSeen < 0) finalSeen = static_cast<float>(engine.time());
            if (finalSeen >= 0 && engine.time() - finalSeen > 1.5f) return save("final") ? 0 : 1;
            if (menuShot) bot.Think(engine, input);
        }
        if (!engine.RunOneFrame()) break;
    }
    std::fprintf(stderr, "sdl_screenshots: the run ended before every picture was taken\n");
    return 1;
}
