// The turned blend alone, as the final panel draws its turning glow at 1080 x 2340: the glow's
// raster (1218 pixels square) drawn at 1300 pixels about a point 55 % down the output, blended
// straight onto the output's pixels at a spread of angles, one angle an iteration. The time is
// one blend's; the background copied under it first, as the renderer draws the background
// within the changed part before the glow, is not timed.
//  - BM_TurnedGlow/1: reading only the blocks the raster shows (as the renderer does);
//    /0 reading every pixel.
//  - BM_TurnedGlowAroundPanel: as the final panel redraws it each frame, the glow centred on
//    the panel and blended only within the bands around it (with coverage); /1 with
//    the caches emptied of the raster first, as between a game's frames, /0 with them warm.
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

// An opaque background of every channel value.
std::vector<std::uint32_t> Background() {
    std::vector<std::uint32_t> background(static_cast<size_t>(kOutputW) * kOutputH);
    for (size_t i = 0; i < background.size(); ++i)
        background[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    return background;
}

// The glow turned by the STEP-th of 24 angles (a quarter turn shows every slant), centred on
// (CX, CY).
eng::sdl::TurnedRect GlowAt(float cx, float cy, int step) {
    return {{cx - kDrawn / 2, cy - kDrawn / 2, kDrawn, kDrawn}, (step % 24) * 3.75, false, false};
}

// Reads more memory than the caches hold, so that what was read before is out of them.
void EmptyCaches() {
    static std::vector<std::uint64_t> far(std::size_t{96} << 20 >> 3, 1);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < far.size(); i += 8) sum += far[i];
    benchmark::DoNotOptimize(sum);
}

// Blends the glow as T says within each of AREAS (clipped to its bounds), timing only the
// blends; the output's rows under each are set back to BACKGROUND first (after the caches are
// emptied when COLD). Returns the pixels blended over.
long long BlendWithin(benchmark::State& state, const Glow& glow, const eng::sdl::TurnedRect& t,
                      const std::vector<SDL_Rect>& areas, const eng::sdl::BlockCoverage* coverage,
                      const std::vector<std::uint32_t>& background,
                      std::vector<std::uint32_t>& output, bool cold) {
    long long pixels = 0;
    if (cold) {
        state.PauseTiming();
        EmptyCaches();
        state.ResumeTiming();
    }
    for (const SDL_Rect& within : areas) {
        const SDL_Rect area = eng::sdl::TurnedBounds(t, within);
        if (area.w <= 0 || area.h <= 0) continue;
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
    return pixels;
}

// Blends the glow, centred on (CX, CY) at the next angle each iteration, within AREAS.
void RunGlow(benchmark::State& state, float cx, float cy, const std::vector<SDL_Rect>& areas,
             bool withCoverage, bool cold = false) {
    static const Glow glow;
    if (glow.pixels.empty()) {
        state.SkipWithError("the glow's raster could not be made");
        return;
    }
    const std::vector<std::uint32_t> background = Background();
    std::vector<std::uint32_t> output(background);
    const eng::sdl::BlockCoverage* coverage = withCoverage ? &glow.coverage : nullptr;
    int step = 0;
    long long pixels = 0;
    for (auto _ : state)
        pixels += BlendWithin(state, glow, GlowAt(cx, cy, step++), areas, coverage, background,
                              output, cold);
    state.counters["output_Mpx_per_s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void BM_TurnedGlow(benchmark::State& state) {
    RunGlow(state, kOutputW / 2.0f, kOutputH * 0.55f, {{0, 0, kOutputW, kOutputH}},
            state.range(0) != 0);
}
BENCHMARK(BM_TurnedGlow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bands above, below, left of and right of the panel that its frames redraw, as they
// follow the glow's disc.
const std::vector<SDL_Rect>& AroundPanel() {
    static const std::vector<SDL_Rect> bands = [] {
        std::vector<SDL_Rect> b{{183, 411, 714, 91}, {183, 502, 714, 16}, {60, 518, 960, 68},
                                {60, 586, 960, 39},  {0, 625, 1080, 3},   {0, 1461, 1080, 20},
                                {60, 1481, 960, 68}, {60, 1549, 960, 39}, {183, 1588, 714, 91},
                                {183, 1679, 714, 16}};
        for (int x : {0, 953}) {
            b.push_back({x, 628, 127, 104});
            for (int y = 732; y < 1374; y += 107) b.push_back({x, y, 127, 107});
            b.push_back({x, 1374, 127, 87});
        }
        return b;
    }();
    return bands;
}

void BM_TurnedGlowAroundPanel(benchmark::State& state) {
    RunGlow(state, 540, 1053, AroundPanel(), true, state.range(0) != 0);
}
BENCHMARK(BM_TurnedGlowAroundPanel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
