#include "platform/sdl/raster_worker.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace eng::sdl {

RasterWorker::RasterWorker(bool threaded) : threaded_(threaded) {
    if (threaded_) thread_ = std::thread([this] { Loop(); });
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

void RasterWorker::SubmitSteps(std::uint64_t ticket, Steps steps, Need need) {
    Queued q{std::move(steps), need, {}};
    q.result.ticket = ticket;
    Queue(std::move(q));
}

void RasterWorker::Queue(Queued q) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto at = queue_.end();
        while (at != queue_.begin() && std::prev(at)->need > q.need) --at;
        queue_.insert(at, std::move(q));
    }
    wake_.notify_one();
}

bool RasterWorker::Step(Queued& q) {
    return q.steps(q.result);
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
        while (!Step(q)) {
        }
        lock.lock();
        --running_;
        done_.push_back(std::move(q.result));
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

std::vector<RasterResult> RasterWorker::TakeDone(double budgetMs) {
    if (!threaded_ && budgetMs > 0) {
        auto start = std::chrono::steady_clock::now();
        while (!queue_.empty()) {
            // The front job's next step; one begun stays first until it is finished, unless a
            // sooner one is queued meanwhile.
            if (Step(queue_.front())) {
                done_.push_back(std::move(queue_.front().result));
                queue_.pop_front();
            }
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
    if (!threaded_) {
        while (!queue_.empty()) {
            while (!Step(queue_.front())) {
            }
            done_.push_back(std::move(queue_.front().result));
            queue_.pop_front();
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

}  // namespace eng::sdl
