// What keeping a level in progress costs: the value of the largest board written and read
// back with its check, and the frames of a level in play on a headless engine that draws
// nothing (a save every few seconds when something changed is among them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"
#if __has_include("menu/saved_level.h")
#include "menu/saved_level.h"
#include "support/saved_levels.h"
#define HAVE_SAVED_LEVEL 1
#endif

namespace {

#if HAVE_SAVED_LEVEL
void BM_EncodeSavedLevel(benchmark::State& state) {
    const menu::SavedLevel level = testing_levels::SoundLevel(10, 2, eng::ScreenBand::Middle, 0);
    for (auto _ : state) benchmark::DoNotOptimize(menu::EncodeSavedLevel(level));
}
BENCHMARK(BM_EncodeSavedLevel)->Unit(benchmark::kMicrosecond);

void BM_DecodeSavedLevel(benchmark::State& state) {
    const std::string text =
        menu::EncodeSavedLevel(testing_levels::SoundLevel(10, 2, eng::ScreenBand::Middle, 0));
    for (auto _ : state) benchmark::DoNotOptimize(menu::DecodeSavedLevel(text));
}
BENCHMARK(BM_DecodeSavedLevel)->Unit(benchmark::kMicrosecond);
#endif

// Difficulty 10, level 2 in play past its start, on a headless engine that draws nothing;
// the store in memory, or the file store (the player's) at PREFS.
struct LevelInPlay {
    explicit LevelInPlay(const std::string& prefs) : backend(Options(prefs)) {
        eng::SetLogToStderr(false);
        eng::TypeRegistry::Instance().ResetAllStatics();
        eng::EngineOptions options;
        options.draws = false;
        engine = std::make_unique<eng::Engine>(backend, ads, options);
        engine->SetOverlay(&ads);
        eng::random::Seed(20261223);
        MenuScript::SelDiff = 10;
        MenuScript::SelLevel = 2;
        engine->LoadScene("MainGame1");
        for (int i = 0; i < 180; ++i) engine->RunOneFrame();
    }
    ~LevelInPlay() {
        engine.reset();
        eng::TypeRegistry::Instance().ResetAllStatics();
    }
    static eng::HeadlessOptions Options(const std::string& prefs) {
        eng::HeadlessOptions ho;
        ho.prefsPath = prefs;
        if (!prefs.empty()) std::remove(prefs.c_str());
        return ho;
    }
    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    std::unique_ptr<eng::Engine> engine;
};

// A second of frames per iteration (a save every few seconds when something changed is among
// them); the file store when the argument is 1, in memory otherwise.
void BM_PlayFrames(benchmark::State& state) {
    LevelInPlay level(state.range(0) == 1 ? "/tmp/saved_level_bench_prefs.txt" : "");
    for (auto _ : state)
        for (int i = 0; i < 60; ++i) level.engine->RunOneFrame();
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_PlayFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

#if HAVE_SAVED_LEVEL
// A save as the page hidden or the window minimised makes it, through the file store (a
// temporary file, flushed, renamed).
void BM_SaveGoingAway(benchmark::State& state) {
    LevelInPlay level("/tmp/saved_level_bench_away.txt");
    for (auto _ : state) level.engine->GoAway(eng::AwayReason::Background);
}
BENCHMARK(BM_SaveGoingAway)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
