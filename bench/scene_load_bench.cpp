// What a level start costs: the game scene loaded from the content folder and its first frame
// run (the board dealt), on a headless engine that draws nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace {

void BM_LoadGameScene(benchmark::State& state) {
    const bool twoBoards = state.range(0) != 0;
    eng::SetLogToStderr(false);
    eng::TypeRegistry::Instance().ResetAllStatics();
    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    eng::EngineOptions options;
    options.draws = false;
    auto engine = std::make_unique<eng::Engine>(backend, ads, options);
    engine->SetOverlay(&ads);
    for (auto _ : state) {
        eng::TypeRegistry::Instance().ResetAllStatics();
        eng::random::Seed(20261223);
        MenuScript::SelDiff = twoBoards ? 10 : 0;
        engine->LoadScene(twoBoards ? "MainGame1" : "MainGame");
        backend.QueueFrameTimes({1.0f / 60});
        engine->RunOneFrame();
    }
    engine.reset();
    eng::TypeRegistry::Instance().ResetAllStatics();
}

}  // namespace

BENCHMARK(BM_LoadGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
