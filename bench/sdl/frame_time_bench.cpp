// The desktop backend at 1080 x 2340, offscreen (SDL's software renderer) and in a window (the
// software renderer, or the one SDL_RENDER_DRIVER names, e.g. "opengl"; a window needs a
// display, e.g. `xvfb-run -s "-screen 0 1200x2400x24" bench_sdl_frames`, and is skipped
// without one). Run one case per process (tools/frame_bench.sh does, five times each,
// pinned to a core) so that the peak resident memory is the case's own.
//  - BM_Frames*/D: from the first frame, through the menu, a full level of difficulty D played
//    by the bot, "Again" and the start of the level that follows, at a fixed frame time, each
//    frame given a sixtieth of a second of wall time as in play (the wait untimed; pictures
//    are made on a worker meanwhile, as in play): median, 90th percentile and worst frame
//    (update and draw), the worst frame around each scene load (menu, level, again), the first
//    and the dearest frame's processor time on the main thread (on a busy machine a frame's wall
//    time counts others' work too), and the peak resident memory.
//    Goals, for a GPU renderer: worst under 33 ms, median under 8 ms, peak under 80 MB. The
//    software renderer (the fallback) is held only to a loose ceiling: no frame over 100 ms.
//  - BM_Cpu*/PHASE: processor time (getrusage, user + system) per wall second over 10 s in
//    real time with the game's own pacing: 0 the menu, 1 a level at rest once its start
//    sequence is over (nothing tapped) and a second more, 2 the final panel. The way there
//    runs at a fixed frame time. The window is the one the game opens (its renderer as the
//    game picks it).
//    Goals, for a GPU renderer: a level at rest under 3 % of one core, the menu and the final
//    panel under 25 %. The software renderer: the menu and a level at rest under 25 %.
//    Also the processor time per frame presented (offscreen frames are not paced).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/runner/autoplay.h"
#include "app/runner/game_view.h"
#include "app/runner/next_scenes.h"
#include "common/scene_names.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/memory_settings.h"
#include "platform/random.h"
#include "platform/sdl/window_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double PeakResidentMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The calling thread's processor time: a frame's own cost, whatever else the machine runs.
double ThreadProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ProcessorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto sec = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return sec(u.ru_utime) + sec(u.ru_stime);
}

// The backend as it is, but while `fixedStep` holds every frame takes 1/60 s of game time. Its
// own wait between frames is kept: it hands the picture worker what is made ahead of need, and
// a window paces the way to the measured part as in play (so the worker holds no more at once
// than in play); offscreen it runs flat out.
class BenchBackend : public eng::Backend {
public:
    explicit BenchBackend(eng::Backend& inner) : inner_(inner) {}
    bool BeginFrame(eng::InputState& input, float& dt) override {
        bool ok = inner_.BeginFrame(input, dt);
        if (fixedStep) dt = 1.0f / 60;
        return ok;
    }
    void Render(const eng::DrawList& list) override {
        ++presented;
        inner_.Render(list);
    }
    bool FrameIsStale() const override { return inner_.FrameIsStale(); }
    void AwaitNextFrame(bool framePresented) override { inner_.AwaitNextFrame(framePresented); }
    bool MakesPicturesAhead() const override { return inner_.MakesPicturesAhead(); }
    void MakePicturesAhead(const std::vector<eng::DrawList>& frames) override {
        inner_.MakePicturesAhead(frames);
    }
    eng::ScreenSize screenSize() const override { return inner_.screenSize(); }
    eng::PreferenceStore& prefs() override { return inner_.prefs(); }
    eng::AudioOutput& audio() override { return inner_.audio(); }
    const eng::FontMetrics& fonts() const override { return inner_.fonts(); }
    std::string systemLanguage() const override { return inner_.systemLanguage(); }
    eng::InputCollector* injectedInput() override { return inner_.injectedInput(); }

    bool fixedStep = true;
    long long presented = 0;

private:
    eng::Backend& inner_;
};

// One run of the game on the desktop backend, driven by the bot.
struct BenchGame {
    std::unique_ptr<eng::Backend> sdl;
    std::unique_ptr<BenchBackend> backend;
    eng::HouseAdService ads;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<runner::Autoplay> bot;

    // False, with the reason in the state, when there is no backend or no window.
    bool Start(benchmark::State& state, bool offscreen, bool paced, int difficulty, int levels) {
        eng::SetLogToStderr(false);
        eng::sdl::Options o;
        o.offscreen = offscreen;
        o.vsync = paced;
        o.width = 1080;
        o.height = 2340;
        o.prefsPath = "/tmp/bench_sdl_frames.sqlite";
        o.language = "English";
        o.sceneOrder.assign(eng::kSceneNames.begin(), eng::kSceneNames.end());
        sdl = eng::sdl::CreateBackend(o);
        if (!sdl) {
            state.SkipWithError(offscreen ? "the SDL backend did not start"
                                          : "no window (no display?)");
            return false;
        }
        if (!offscreen) {
            // Without a display SDL falls back on its offscreen video driver: not a window.
            std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
            if (driver == "offscreen" || driver == "dummy") {
                state.SkipWithError("no display for a window");
                return false;
            }
        }
        backend = std::make_unique<BenchBackend>(*sdl);
        runner::RunnerOptions ro;
        ro.autoplay = true;
        ro.difficulty = difficulty;
        ro.levels = levels;
        ads.SetScreen(backend->screenSize());
        engine = std::make_unique<eng::Engine>(*backend, ads);
        engine->SetOverlay(&ads);
        engine->SetNextScenes([e = engine.get()] { return runner::GuessNextScenes(*e); });
        eng::random::Seed(42);  // the same boards in every run, so runs compare
        bot = std::make_unique<runner::Autoplay>(ro, ads, 42);
        if (!engine->LoadScene("Startup")) {
            state.SkipWithError("no start-up scene");
            return false;
        }
        return true;
    }
    // One frame; the bot thinks first when THINK.
    bool Frame(bool think = true) {
        if (think) bot->Think(*engine, *backend->injectedInput());
        return engine->RunOneFrame();
    }
};

double Quantile(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
}

// A frame's share of wall time in play (a 60 Hz display).
constexpr auto kFrameStep = std::chrono::microseconds(16667);

void Frames(benchmark::State& state, bool offscreen) {
    // BENCH_UNPACED=1: frames back to back, as the figures before pacing were taken.
    const bool paced = std::getenv("BENCH_UNPACED") == nullptr;
    BenchGame g;
    if (!g.Start(state, offscreen, false, static_cast<int>(state.range(0)), 2)) return;
    std::vector<double> frames;     // milliseconds
    std::vector<double> cpuFrames;  // each frame's processor time on the main thread
    // The frame in which each scene loaded: its building ends that frame, its first drawing is
    // the next one.
    std::vector<std::pair<std::string, size_t>> loads;
    long long seenLoads = g.engine->sceneLoads();
    size_t stopAt = static_cast<size_t>(-1);
    for (auto _ : state) {
        while (!g.bot->failure() && frames.size() < 200000 && frames.size() < stopAt) {
            auto t0 = Clock::now();
            const double cpu0 = ThreadProcessorMs();
            if (!g.Frame()) break;
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            cpuFrames.push_back(ThreadProcessorMs() - cpu0);
            // The rest of the frame's sixtieth of a second, untimed: the picture worker gets
            // the wall time it has in play.
            if (paced) std::this_thread::sleep_until(t0 + kFrameStep);
            if (g.engine->sceneLoads() != seenLoads) {
                seenLoads = g.engine->sceneLoads();
                loads.emplace_back(g.engine->sceneName(), frames.size() - 1);
                int games = 0;
                for (const auto& l : loads) games += l.first.rfind("MainGame", 0) == 0;
                if (games == 2) stopAt = frames.size() + 150;  // the start after "Again"
            }
        }
    }
    if (g.bot->failure()) state.SkipWithError(g.bot->failure()->c_str());
    if (frames.size() < 10) {
        state.SkipWithError("too few frames");
        return;
    }
    auto loadFrame = [&](size_t at) {
        double worst = 0;
        for (size_t i = at; i < std::min(frames.size(), at + 4); ++i)
            worst = std::max(worst, frames[i]);
        return worst;
    };
    int games = 0;
    for (const auto& [scene, at] : loads) {
        if (scene == "Menu")
            state.counters["menu_load_ms"] = loadFrame(at);
        else if (scene.rfind("MainGame", 0) == 0)
            state.counters[++games == 1 ? "level_load_ms" : "again_load_ms"] = loadFrame(at);
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    // The first frame (the start-up screen's) and where the worst one was.
    size_t worstAt =
        static_cast<size_t>(std::max_element(frames.begin(), frames.end()) - frames.begin());
    state.counters["first_ms"] = frames.front();
    state.counters["first_cpu_ms"] = cpuFrames.front();
    const auto worstCpu = std::max_element(cpuFrames.begin(), cpuFrames.end());
    state.counters["max_cpu_ms"] = *worstCpu;
    state.counters["worst_cpu_frame"] = static_cast<double>(worstCpu - cpuFrames.begin());
    state.counters["worst_frame"] = static_cast<double>(worstAt);
    state.counters["frames"] = static_cast<double>(sorted.size());
    state.counters["median_ms"] = Quantile(sorted, 0.5);
    state.counters["p90_ms"] = Quantile(sorted, 0.9);
    state.counters["max_ms"] = sorted.back();
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

// Runs at a fixed frame time until READY, then 10 s in real time without the bot; reports the
// processor share, the frames and the frames presented per second.
template <typename Ready>
void CpuAtRest(benchmark::State& state, bool offscreen, int difficulty, Ready ready,
               double settleSeconds = 0) {
    BenchGame g;
    if (!g.Start(state, offscreen, true, difficulty, 1)) return;
    long long guard = 0;
    while (!ready(g) && !g.bot->failure() && ++guard < 200000)
        if (!g.Frame()) break;
    if (!ready(g)) {
        state.SkipWithError(g.bot->failure() ? g.bot->failure()->c_str() : "never got there");
        return;
    }
    g.backend->fixedStep = false;
    // The way there took less wall time than in play: the pictures its scene load ordered
    // may still be being made. They are made in the seconds the game's own pacing gives.
    for (auto t0 = Clock::now();
         std::chrono::duration<double>(Clock::now() - t0).count() < settleSeconds;)
        if (!g.Frame(false)) break;
    constexpr double kSeconds = 10;
    for (auto _ : state) {
        long long frames0 = g.engine->frameCount(), presented0 = g.backend->presented;
        double cpu0 = ProcessorSeconds();
        auto t0 = Clock::now();
        double wall = 0;
        while (wall < kSeconds) {
            if (!g.Frame(false)) break;
            wall = std::chrono::duration<double>(Clock::now() - t0).count();
        }
        double cpu = ProcessorSeconds() - cpu0;
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["frames_per_s"] =
            static_cast<double>(g.engine->frameCount() - frames0) / wall;
        state.counters["presents_per_s"] =
            static_cast<double>(g.backend->presented - presented0) / wall;
        // Unpaced (offscreen) the share is all of a core: what a frame costs says more there.
        long long presents = g.backend->presented - presented0;
        if (presents > 0)
            state.counters["cpu_ms_per_present"] = 1000.0 * cpu / static_cast<double>(presents);
    }
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

void Cpu(benchmark::State& state, bool offscreen) {
    switch (state.range(0)) {
        case 0:  // the menu, from its load on
            CpuAtRest(state, offscreen, 0,
                      [](BenchGame& g) { return g.engine->sceneName() == "Menu"; });
            break;
        case 1:  // a level, from the end of its start sequence (the clock runs), nothing tapped
            CpuAtRest(
                state, offscreen, 0,
                [](BenchGame& g) {
                    return g.engine->sceneName().rfind("MainGame", 0) == 0 &&
                           runner::ReadPlay(*g.engine).startRunFlag;
                },
                1.0);
            break;
        default:  // the final panel of the smallest board's level
            CpuAtRest(state, offscreen, 10, [](BenchGame& g) { return !g.bot->levels().empty(); });
            break;
    }
}

void BM_FramesOffscreen(benchmark::State& state) {
    Frames(state, true);
}
void BM_FramesWindow(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Frames(state, false);
}
void BM_CpuOffscreen(benchmark::State& state) {
    Cpu(state, true);
}
// The window as the game opens it (its renderer as the game picks it).
void BM_CpuWindow(benchmark::State& state) {
    Cpu(state, false);
}

// Difficulties 0, 1 and 10 (the largest board last).
BENCHMARK(BM_FramesOffscreen)->Arg(0)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FramesWindow)->Arg(0)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuOffscreen)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuWindow)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// The game's own main makes the same allocator settings.
int main(int argc, char** argv) {
    eng::ReturnLargeBuffersWhenFreed();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
