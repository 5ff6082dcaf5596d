// The link line: thinning per frame, collapse when its time runs out, the segments drawn.
#include <gtest/gtest.h>

#include "board_scene.h"
#include "support/case_name.h"

namespace {

class LinkLine : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        Load();
        for (int i = 0; i < 4; ++i)
            line[i] =
                engine->Find("DrawLine" + std::to_string(i))->GetComponent<eng::LineRenderer>();
    }
    eng::LineRenderer* line[4] = {};
};

TEST_F(LinkLine, StartsCollapsedAtTheOrigin) {
    RunFrames(1);
    for (auto* l : line) {
        EXPECT_EQ(l->startWidth, 0.0f);
        EXPECT_EQ(l->endWidth, 0.0f);
        EXPECT_EQ(l->GetPosition(0), eng::Vector3{});
        EXPECT_EQ(l->GetPosition(1), eng::Vector3{});
    }
}

struct RateCase {
    float fps;
    int drawnFrames;  // frames with a segment drawn (width may reach 0)
    float lastWidth;  // width in the last drawn frame
};

class LinkLineRates : public LinkLine, public ::testing::WithParamInterface<RateCase> {};

TEST_P(LinkLineRates, ThinsBy0004PerFrameAndCollapsesWhenTimeRunsOut) {
    const RateCase c = GetParam();
    const eng::Vector3 a{-1, 0, 0}, p{-1, 1, 0}, q{1, 1, 0}, b{1, 0, 0};
    lines->SetLine0(a);
    lines->SetLine1(p);
    lines->SetLine2(q);
    lines->SetLine3(b);
    lines->StartLine(0.45f);
    float expected = 0.15f;
    for (int frame = 1; frame <= c.drawnFrames; ++frame) {
        RunFrames(1, 1.0f / c.fps);
        expected = std::max(0.0f, expected - 0.004f);
        ASSERT_NEAR(line[0]->startWidth, expected, 1e-5f) << frame;
        EXPECT_EQ(line[2]->endWidth, line[0]->startWidth);
        EXPECT_EQ(line[0]->GetPosition(0), a);
        EXPECT_EQ(line[1]->GetPosition(0), p);
        EXPECT_EQ(line[2]->GetPosition(1), b);
        EXPECT_EQ(line[3]->GetPosition(0), line[3]->GetPosition(1));
    }
    EXPECT_NEAR(line[0]->startWidth, c.lastWidth, 1e-5f);
    RunFrames(1, 1.0f / c.fps);
    for (auto* l : line) {
        EXPECT_EQ(l->startWidth, 0.0f);
        EXPECT_EQ(l->GetPosition(0), eng::Vector3{});
        EXPECT_EQ(l->GetPosition(1), eng::Vector3{});
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LinkLineRates,
                         ::testing::Values(RateCase{50, 22, 0.062f}, RateCase{30, 13, 0.098f},
                                           RateCase{120, 54, 0.0f}),
                         [](const auto& paramInfo) {
                             return "fps" + std::to_string(static_cast<int>(paramInfo.param.fps));
                         });

TEST_F(LinkLine, At120FramesPerSecondTheWidthReachesZeroIn38Frames) {
    lines->StartLine(0.45f);
    RunFrames(37, 1.0f / 120);
    EXPECT_NEAR(line[0]->startWidth, 0.002f, 1e-5f);
    RunFrames(1, 1.0f / 120);
    EXPECT_EQ(line[0]->startWidth, 0.0f);
}

TEST_F(LinkLine, ANegativeTimeLeavesItIdle) {
    RunFrames(1);
    lines->SetLine0({1, 1, 0});
    lines->SetLine1({2, 2, 0});
    lines->StartLine(-1);
    RunFrames(3);
    EXPECT_EQ(line[0]->startWidth, 0.0f);
    EXPECT_EQ(line[0]->GetPosition(1), eng::Vector3{});
}

}  // namespace
