// The picture worker: without a thread, a job in steps takes a step per share of a frame and
// its result comes with its last step, a sooner job queued meanwhile going first; with a
// thread, it runs to its end at once.
#include "platform/sdl/raster_worker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::sdl::RasterResult;
using eng::sdl::RasterWorker;

// A job of STEPS steps that notes each one in TRACE under its NAME.
RasterWorker::Steps Counted(int steps, char name, std::vector<char>& trace) {
    return [left = steps, name, &trace](RasterResult& r) mutable {
        trace.push_back(name);
        r.place.w += 1;  // the steps made so far
        return --left == 0;
    };
}

TEST(RasterWorker, WithoutAThreadAJobInStepsTakesOneStepPerShareAndASoonerJobGoesFirst) {
    RasterWorker worker(/*threaded=*/false);
    std::vector<char> trace;
    worker.SubmitSteps(1, Counted(3, 'a', trace), RasterWorker::Need::Ahead);
    constexpr double kTiny = 1e-9;  // every step overruns it: one step a call
    EXPECT_TRUE(worker.TakeDone(kTiny).empty());
    worker.SubmitSteps(2, Counted(1, 'b', trace), RasterWorker::Need::Now);
    std::vector<RasterResult> done = worker.TakeDone(kTiny);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].ticket, 2u);
    EXPECT_TRUE(worker.TakeDone(kTiny).empty());
    EXPECT_EQ(worker.pending(), 1u);
    done = worker.TakeDone(kTiny);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].ticket, 1u);
    EXPECT_EQ(done[0].place.w, 3) << "the job's result kept what each step made";
    EXPECT_EQ(trace, (std::vector<char>{'a', 'b', 'a', 'a'}));
    EXPECT_TRUE(worker.TakeDone(0).empty()) << "a budget of 0 runs nothing";
}

TEST(RasterWorker, WithAThreadAJobInStepsRunsToItsEnd) {
    RasterWorker worker(/*threaded=*/true);
    std::vector<char> trace;
    worker.SubmitSteps(7, Counted(5, 'a', trace));
    worker.Drain();
    std::vector<RasterResult> done = worker.TakeDone();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].place.w, 5);
}

}  // namespace
