// Plays the way from start-up into the first level (past its advert) headless with the bot and
// prints every tap it makes on the way, one JSON object per line:
// {"scene":"Menu","t":1.25,"x":540,"y":1210} (t: seconds of game time since that scene loaded; x,
// y: pixels from the bottom left). The window test replays these taps as real clicks.
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/autoplay.h"
#include "app/runner/options.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    runner::RunnerOptions o;
    if (auto error = runner::ParseOptions(args, o)) {
        std::fprintf(stderr, "menu_taps: %s\n", error->c_str());
        return 2;
    }
    eng::SetLogToStderr(false);
    eng::HeadlessOptions ho;
    if (o.screen) {
        ho.width = o.screen->first;
        ho.height = o.screen->second;
    }
    ho.language = o.lang.empty() ? "English" : o.lang;
    eng::HeadlessBackend backend(ho);
    eng::HouseAdService ads;
    ads.SetScreen(backend.screenSize());
    eng::Engine engine(backend, ads);
    engine.SetOverlay(&ads);
    o.autoplay = true;
    runner::Autoplay bot(o, ads, 1);
    if (!engine.LoadScene("Startup")) return 1;
    std::string scene;
    float sceneStart = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        if (engine.sceneName() != scene) {
            scene = engine.sceneName();
            sceneStart = static_cast<float>(engine.time());
        }
        // In the level, once no advert covers it (closing one is a tap too).
        if (scene.rfind("MainGame", 0) == 0 && !ads.interstitialShowing() &&
            engine.time() - sceneStart > 0.5f)
            return 0;
        bot.Think(engine, backend.input());
        float before = static_cast<float>(engine.time());
        bool advert = ads.interstitialShowing();
        engine.RunOneFrame();
        // A tap the advert took never reaches the game's input: its closing shows it.
        bool closed = advert && !ads.interstitialShowing();
        if (engine.input().GetMouseButtonDown(0) || closed) {
            eng::Vector2 p =
                closed ? ads.closeButtonCentre(engine.screen()) : engine.input().mousePosition();
            std::printf("{\"scene\":\"%s\",\"t\":%.3f,\"x\":%.1f,\"y\":%.1f}\n", scene.c_str(),
                        static_cast<double>(before - sceneStart), static_cast<double>(p.x),
                        static_cast<double>(p.y));
        }
    }
    std::fprintf(stderr, "menu_taps: the bot never reached a level\n");
    return 1;
}
