// What the menu's texts cost a frame that draws them: every text's mesh built again (the
// words set smaller where they would overflow their box, down to a floor), on a headless
// engine with its fixed glyph metrics. Arg 0: the texts as they are (what most frames draw
// again); 1: every text's words changed before each build (the fitting done anew).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace {

void BM_MenuTexts(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    eng::SetLogToStderr(false);
    eng::TypeRegistry::Instance().ResetAllStatics();
    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    auto engine = std::make_unique<eng::Engine>(backend, ads);
    engine->SetOverlay(&ads);
    engine->LoadScene("Menu");
    for (int i = 0; i < 3; ++i) {
        backend.QueueFrameTimes({1.0f / 60});
        engine->RunOneFrame();
    }
    std::vector<eng::Text*> texts;
    std::vector<std::string> words;
    for (eng::SceneObject* o : engine->Objects())
        if (auto* t = o->GetComponent<eng::Text>(); t && !t->text.empty()) {
            texts.push_back(t);
            words.push_back(t->text);
        }
    long long flip = 0;
    for (auto _ : state) {
        ++flip;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (changed) texts[i]->SetText(flip % 2 ? words[i] + "!" : words[i]);
            texts[i]->RebuildMesh();
        }
        benchmark::DoNotOptimize(texts.front()->mesh().vertices().data());
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    engine.reset();
    eng::TypeRegistry::Instance().ResetAllStatics();
}

}  // namespace

BENCHMARK(BM_MenuTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
