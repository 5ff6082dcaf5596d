#pragma once
// Makes pictures' pixels away from the frame: jobs run on a thread of their own (on the main
// thread between frames, a share of a frame at a time, where there are no threads: the
// browser), and their results are collected by the main thread, which alone makes textures of
// them. A large picture is a job in steps (a band of rows each): without a thread the share is
// checked between steps, so no picture holds a frame for longer than a step.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace eng::sdl {

struct RasterResult {
    std::uint64_t ticket = 0;
    SurfaceHandle surface;  // empty on failure
    SDL_Rect place{};       // where the pixels go, as the job says
    std::string error;      // why it failed (for the log line, written by the caller)
};

class RasterWorker {
public:
    // A job in steps: each call does the next share of the work into RESULT and says whether
    // it is finished. A finished job has filled in the surface (and where it goes), or left it
    // null and said why in the error. It must not touch the renderer or anything of the main
    // thread's.
    using Steps = std::function<bool(RasterResult& result)>;
    // THREADED: on a thread of its own (where there are threads), else on the caller's.
    explicit RasterWorker(bool threaded = kHasThreads);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHasThreads = false;
#else
    static constexpr bool kHasThreads = true;
#endif
    ~RasterWorker();  // waits for the job under way
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // How soon a job's result is wanted: queued jobs run soonest first, in order within each.
    enum class Need { Now, Ahead, Preview };
    // Queues a job; its result comes back under TICKET.
    void SubmitSteps(std::uint64_t ticket, Steps steps, Need need = Need::Now);
    // Results done since the last call. Without a thread, first runs queued jobs' steps on this
    // thread for about BUDGET_MS (at least one; none when it is 0).
    static constexpr double kFrameShareMs = 4;
    std::vector<RasterResult> TakeDone(double budgetMs = kFrameShareMs);
    // Jobs queued or under way.
    [[nodiscard]] size_t pending() const;
    // Jobs under way.
    [[nodiscard]] size_t running() const;
    // Jobs queued, not yet under way, that run before a new one of NEED would.
    [[nodiscard]] size_t queuedBefore(Need need) const;
    // Waits until every queued job is done (tests, shutdown).
    void Drain();

private:
    struct Queued {
        Steps steps;
        Need need = Need::Now;
        RasterResult result;  // as far as its steps have made it
    };
    void Queue(Queued q);
    // Runs Q's next step; true once it is finished.
    static bool Step(Queued& q);
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Queued> queue_;
    std::vector<RasterResult> done_;
    size_t running_ = 0;
    bool stop_ = false;
    bool threaded_;
    std::thread thread_;  // not started without one
};

}  // namespace eng::sdl
