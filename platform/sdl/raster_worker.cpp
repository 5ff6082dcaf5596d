#include "platform/sdl/raster_worker.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace eng::sdl {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreaded = false;
#else
constexpr bool kThreaded = true;
#endif
}  // namespace

RasterWorker::RasterWorker() {
    if (kThreaded) thread_ = std::thread([this] { Loop(); });
}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RasterWorker::Submit(std::uint64_t ticket, Job job, Need need) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto at = queue_.end();
        while (at != queue_.begin() && std::prev(at)->need > need) --at;
        queue_.insert(at, Queued{ticket, std::move(job), need});
    }
    wake_.notify_one();
}

RasterResult RasterWorker::Run(Queued& q) {
    RasterResult r;
    r.ticket = q.ticket;
    q.job(r);
    return r;
}

void RasterWorker::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        RasterResult r = Run(q);
        lock.lock();
        --running_;
        done_.push_back(std::move(r));
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

std::vector<RasterResult> RasterWorker::TakeDone(double budgetMs) {
    if (!kThreaded && budgetMs > 0) {
        auto start = std::chrono::steady_clock::now();
        while (!queue_.empty()) {
            Queued q = std::move(queue_.front());
            queue_.pop_front();
            done_.push_back(Run(q));
            if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count() >= budgetMs)
                break;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RasterResult> out;
    out.swap(done_);
    return out;
}

size_t RasterWorker::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + running_;
}

size_t RasterWorker::running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

size_t RasterWorker::queuedBefore(Need need) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(queue_.begin(), queue_.end(), [need](const Queued& q) {
        return static_cast<int>(q.need) <= static_cast<int>(need);
    }));
}

void RasterWorker::Drain() {
    if (!kThreaded) {
        while (!queue_.empty()) {
            Queued q = std::move(queue_.front());
            queue_.pop_front();
            done_.push_back(Run(q));
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

}  // namespace eng::sdl
