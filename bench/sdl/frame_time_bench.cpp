// A full level played by the bot, drawn by the desktop backend's software renderer at
// 1080 x 2340: the median, 90th percentile and worst frame (update and draw), and the peak
// resident memory of the process. Goals: median under 8 ms, peak under 150 MB.
// Offscreen, and in a window with SDL's software renderer (needs a display, e.g.
// `xvfb-run -s "-screen 0 1200x2400x24" bench_sdl_frames`; skipped without one).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/autoplay.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/helpers/fixed_step_backend.h"

namespace {

double PeakResidentMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void PlayLevel(benchmark::State& state, bool offscreen) {
    eng::SetLogToStderr(false);
    eng::sdl::Options o;
    o.offscreen = offscreen;
    o.vsync = false;
    o.width = 1080;
    o.height = 2340;
    o.prefsPath = "/tmp/bench_sdl_frames.sqlite";
    o.language = "English";
    std::unique_ptr<eng::Backend> sdl = eng::sdl::CreateBackend(o);
    if (!sdl) {
        state.SkipWithError(offscreen ? "the SDL backend did not start"
                                      : "no window (no display?)");
        return;
    }
    if (!offscreen) {
        // Without a display SDL falls back on its offscreen video driver: not a window.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy") {
            state.SkipWithError("no display for a window");
            return;
        }
    }
    FixedStepBackend backend(*sdl);
    game::RunnerOptions ro;
    ro.autoplay = true;
    ro.difficulty = static_cast<int>(state.range(0));
    ro.levels = 1;
    eng::HouseAdService ads;
    ads.SetScreen(backend.screenSize());
    eng::Engine engine(backend, ads);
    engine.SetOverlay(&ads);
    eng::random::Seed(42);  // the same boards in every run, so runs compare
    game::Autoplay bot(ro, ads, 42);
    if (!engine.LoadScene("Startup")) {
        state.SkipWithError("no start-up scene");
        return;
    }
    std::vector<double> levelFrames;  // milliseconds, frames of the game scene only
    long long frames = 0;
    for (auto _ : state) {
        while (!bot.finished() && !bot.failure() && frames < 200000) {
            auto t0 = std::chrono::steady_clock::now();
            bot.Think(engine, *backend.injectedInput());
            if (!engine.RunOneFrame()) break;
            auto t1 = std::chrono::steady_clock::now();
            ++frames;
            if (engine.sceneName().rfind("MainGame", 0) == 0)
                levelFrames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    if (bot.failure()) state.SkipWithError(bot.failure()->c_str());
    if (levelFrames.empty()) {
        state.SkipWithError("the bot never reached a level");
        return;
    }
    std::vector<double> sorted = levelFrames;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    state.counters["level_frames"] = static_cast<double>(sorted.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = sorted.back();
    state.counters["fps_median"] = 1000.0 / at(0.5);
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

void BM_FullLevelSoftware1080x2340(benchmark::State& state) {
    PlayLevel(state, true);
}

void BM_FullLevelWindowSoftware1080x2340(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    PlayLevel(state, false);
}
// Difficulties 0, 1 and 10 (the largest board last).
BENCHMARK(BM_FullLevelSoftware1080x2340)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_FullLevelWindowSoftware1080x2340)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
