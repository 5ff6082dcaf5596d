// A countdown kept by a component fires in the frame in which it reaches 0 or less, with the
// frame times the backend hands out.
#include <gtest/gtest.h>

#include "probe_component.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

struct TimerCase {
    float start;
    std::vector<float> frames;
    int firesInFrame;  // 1-based
};

class Countdown : public EngineFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(Countdown, FiresInTheFrameItReachesZeroOrLess) {
    auto* probe = engine->CreateObject("T")->AddComponent<Probe>();
    float timer = GetParam().start;
    int frame = 0, firedAt = 0;
    probe->onUpdate = [&](Probe& p) {
        ++frame;
        if (timer > 0) {
            timer -= p.engine().deltaTime();
            if (timer <= 0 && !firedAt) firedAt = frame;
        }
    };
    backend.QueueFrameTimes(GetParam().frames);
    for (size_t i = 0; i < GetParam().frames.size(); ++i) engine->RunOneFrame();
    EXPECT_EQ(firedAt, GetParam().firesInFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, Countdown,
                         ::testing::Values(TimerCase{1.0f, {0.5f, 0.5f, 0.5f}, 2},  // exactly 0
                                           TimerCase{0.75f, {0.25f, 0.25f, 0.25f, 0.25f}, 3},
                                           TimerCase{0.01f, {0.0f, 1.0f / 60}, 2},  // a 0 s frame
                                           TimerCase{1.5f, {10.0f}, 1},  // the device slept
                                           TimerCase{0.5f, {0.25f, 0.125f}, 0}),  // not yet
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.index) + "_fires_in_frame_" +
                                    std::to_string(paramInfo.param.firesInFrame);
                         });

TEST(FrameTime, GameTimeIsTheSumOfFrameTimes) {
    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    eng::Engine engine(backend, ads);
    backend.QueueFrameTimes({0.5f, 0.25f, 0.125f});
    for (int i = 0; i < 3; ++i) engine.RunOneFrame();
    EXPECT_DOUBLE_EQ(engine.time(), 0.875);
    EXPECT_EQ(engine.frameCount(), 3);
}

TEST(FrameTime, AfterAWeekFramesStillAddUpAndDelayedDestroysStillFire) {
    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    eng::Engine engine(backend, ads);
    const double week = 7 * 24 * 3600.0;
    backend.QueueFrameTimes({static_cast<float>(week)});
    engine.RunOneFrame();
    engine.Destroy(engine.CreateObject("Doomed"), 5.0f);
    for (int i = 0; i < 299; ++i) engine.RunOneFrame();  // 60 frames a second
    EXPECT_NEAR(engine.time() - week, 299.0 / 60, 1e-4);
    EXPECT_NE(engine.Find("Doomed"), nullptr);
    engine.RunOneFrame();
    engine.RunOneFrame();
    EXPECT_EQ(engine.Find("Doomed"), nullptr);
}

}  // namespace
