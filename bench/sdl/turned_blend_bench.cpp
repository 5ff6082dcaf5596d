// The turned blend alone, as the final panel draws its turning glow at 1080 x 2340: the glow's
// raster (1218 pixels square) drawn at 1300 pixels about a point 55 % down the output, blended
// straight onto the output's pixels at a spread of angles, one angle an iteration. The time is
// one blend's; the background copied under it first, as the renderer draws the background
// within the changed part before the glow, is not timed.
//  - BM_TurnedGlow/1: reading only the blocks the raster shows (as the renderer does);
//    /0 reading every pixel.
// Memory traffic decides it, and this machine's varies: compare builds run in turn, several
// times each, on the same core.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/turned_copy.h"

namespace {

constexpr int kOutputW = 1080, kOutputH = 2340, kRaster = 1218;
constexpr float kDrawn = 1300;

// The glow's raster as the picture cache makes it, in the output's layout.
struct Glow {
    Glow() {
        const std::string file = std::string(GAME_CONTENT_DIR) + "/resources/Hud/glow.svg";
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, kRaster, kRaster) : nullptr;
        if (rw) SDL_RWclose(rw);
        SDL_Surface* s =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!s) return;
        pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
        for (int y = 0; y < s->h; ++y)
            SDL_memcpy(pixels.data() + static_cast<ptrdiff_t>(y) * s->w,
                       static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                       static_cast<size_t>(s->w) * 4);
        rows = {pixels.data(), s->w, s->h, s->w};
        coverage = eng::sdl::BlockCoverage::Of(rows);
        SDL_FreeSurface(s);
    }
    std::vector<std::uint32_t> pixels;
    eng::sdl::PixelRows rows;
    eng::sdl::BlockCoverage coverage;
};

void BM_TurnedGlow(benchmark::State& state) {
    static const Glow glow;
    if (glow.pixels.empty()) {
        state.SkipWithError("the glow's raster could not be made");
        return;
    }
    // An opaque background of every channel value.
    std::vector<std::uint32_t> background(static_cast<size_t>(kOutputW) * kOutputH);
    for (size_t i = 0; i < background.size(); ++i)
        background[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    std::vector<std::uint32_t> output(background);
    const SDL_Rect whole{0, 0, kOutputW, kOutputH};
    const float cx = kOutputW / 2.0f, cy = kOutputH * 0.55f;
    const eng::sdl::BlockCoverage* coverage = state.range(0) ? &glow.coverage : nullptr;
    int step = 0;
    long long pixels = 0;
    for (auto _ : state) {
        const double angle = (step++ % 24) * 3.75;  // a quarter turn shows every slant
        const eng::sdl::TurnedRect t{
            {cx - kDrawn / 2, cy - kDrawn / 2, kDrawn, kDrawn}, angle, false, false};
        const SDL_Rect area = eng::sdl::TurnedBounds(t, whole);
        const ptrdiff_t top = static_cast<ptrdiff_t>(area.y) * kOutputW;
        state.PauseTiming();
        std::copy_n(background.begin() + top, static_cast<ptrdiff_t>(area.h) * kOutputW,
                    output.begin() + top);
        state.ResumeTiming();
        eng::sdl::BlendTurnedPixels(
            glow.rows, t, area, {output.data() + top + area.x, area.w, area.h, kOutputW}, coverage);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
        pixels += static_cast<long long>(area.w) * area.h;
    }
    state.counters["output_Mpx_per_s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnedGlow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
