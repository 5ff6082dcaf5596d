// A full-screen picture (the interstitial advert, 93 KB of SVG) at a phone's 1170 x 2532, made
// the way a browser frame makes it: a band of rows a step.
//  - BM_SvgWhole: all its bands, one after another (what the picture costs in all).
//  - BM_SvgBand: the most one band costs (what one frame pays for it), over all its bands.
// Goal: a band well under a frame's share (4 ms here, so that a core four times slower stays
// within a frame), and the whole no dearer than one raster of the whole picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/svg_bands.h"

namespace {

constexpr int kW = 1170, kH = 2532;

std::string Interstitial() {
    size_t size = 0;
    void* data = SDL_LoadFile(GAME_CONTENT_DIR "/resources/Ads/interstitial.svg", &size);
    if (!data) return {};
    std::string text(static_cast<const char*>(data), size);
    SDL_free(data);
    return text;
}

void BM_SvgWhole(benchmark::State& state) {
    const std::string svg = Interstitial();
    std::vector<Uint32> pixels(static_cast<size_t>(kW) * kH);
    for (auto _ : state) {
        std::string error;
        if (!eng::sdl::RasteriseSvgPart(svg, kW, kH, {0, 0, kW, kH}, false, false,
                                        SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_SvgWhole)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_SvgBand(benchmark::State& state) {
    const std::string svg = Interstitial();
    std::vector<Uint32> pixels(static_cast<size_t>(kW) * kH);
    for (auto _ : state) {
        eng::sdl::SvgDrawingSteps steps;
        std::string error;
        double worst = 0;
        auto timed = [&](auto f) {
            auto start = std::chrono::steady_clock::now();
            bool ok = f();
            worst = std::max(
                worst,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            return ok;
        };
        if (!steps.BeginPart(svg, kW, kH, {0, 0, kW, kH}, false, false, SDL_PIXELFORMAT_ARGB8888,
                             pixels.data(), kW * 4, error))
            state.SkipWithError(error.c_str());
        while (!steps.done())
            if (!timed([&] { return steps.Step(error); })) state.SkipWithError(error.c_str());
        state.SetIterationTime(worst);
    }
}
BENCHMARK(BM_SvgBand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
