// A device that slept: one frame of 10 s, anywhere in a level. Glides end where they were
// going, timers fire, and the end of the level is neither skipped nor doubled.
#include <gtest/gtest.h>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "reliability/play_world.h"

namespace {

using reliability::PlayWorld;
constexpr float kSlept = 10.0f;
constexpr float kFrame = 1.0f / 30;

struct Selection {
    const char* name;
    int diff, level;
};
constexpr Selection kSelections[] = {{"d0_l0", 0, 0}, {"d1_l1", 1, 1}, {"d10_l2", 10, 2}};

// Levels that give hints (level 2 of every difficulty gives none).
constexpr Selection kHintSelections[] = {{"d0_l0", 0, 0}, {"d1_l1", 1, 1}, {"d10_l1", 10, 1}};

class LongFrame : public ::testing::TestWithParam<Selection> {};
class LongFrameWithHints : public ::testing::TestWithParam<Selection> {};

TEST_P(LongFrame, AtTheStartEndsTheGlideAtTheCellsAndPlayBegins) {
    PlayWorld w;
    ASSERT_TRUE(w.Open(GetParam().diff, GetParam().level));
    w.Frame(kSlept);
    MakeCube* b = w.board();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(PlayScript::ReadyRunFlag);
    EXPECT_LE(b->MoveTime, 0);
    int tiles = 0;
    for (int x = 0; x <= MakeCube::DefMaxX; ++x)
        for (int y = 0; y < b->ExtDefMaxY; ++y) {
            const cCells& c = b->Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (c.Idx <= 0) continue;
            ++tiles;
            ASSERT_TRUE(c.Cobj);
            const eng::Vector3 at = c.Cobj->transform().position();
            EXPECT_FLOAT_EQ(at.x, b->CaleLocPointX(x));
            EXPECT_FLOAT_EQ(at.y, b->CaleLocPointY(y));
            EXPECT_EQ(c.Cobj->name().rfind("MI:", 0), 0u) << c.Cobj->name();
        }
    EXPECT_EQ(tiles, PlayScript::CardAmount);
    w.Frame(kSlept);
    w.Frame(kSlept);
    ASSERT_NE(w.controller(), nullptr);
    EXPECT_TRUE(w.controller()->StartRunFlag);
}

TEST_P(LongFrame, AfterEveryPairStillFinishesTheLevelOnceWithItsRecord) {
    PlayWorld w;
    ASSERT_TRUE(w.Open(GetParam().diff, GetParam().level));
    ASSERT_TRUE(w.WaitForPlay());
    ASSERT_TRUE(w.PlayToEnd(kFrame, [](int) { return kSlept; }));
    PlayScript* p = w.controller();
    const std::string key = PlayScript::RecordTimeKey(GetParam().diff, GetParam().level);
    EXPECT_FLOAT_EQ(w.engine->prefs().GetFloat(key), p->CurrentRunTime);
    EXPECT_GE(p->CurrentRunTime, kSlept * 10);  // the sleeps count as play time
    ASSERT_TRUE(p->FinalPanelObject);
    EXPECT_TRUE(p->FinalPanelObject->activeSelf());
    // Sleeping again on the final panel changes nothing.
    const float shown = p->CurrentRunTime;
    w.Frame(kSlept);
    EXPECT_FLOAT_EQ(p->CurrentRunTime, shown);
    EXPECT_EQ(
        w.engine->prefs().GetInt(PlayScript::RecordCountKey(GetParam().diff, GetParam().level)), 1);
}

TEST_P(LongFrame, RightAfterTheLastPairDoesNotSkipTheFinalPanel) {
    PlayWorld w;
    ASSERT_TRUE(w.Open(GetParam().diff, GetParam().level));
    ASSERT_TRUE(w.WaitForPlay());
    ASSERT_TRUE(w.PlayToEnd(kFrame, [](int left) { return left == 0 ? kSlept : kFrame; }));
    PlayScript* p = w.controller();
    EXPECT_GT(
        w.engine->prefs().GetFloat(PlayScript::RecordTimeKey(GetParam().diff, GetParam().level)),
        0);
    ASSERT_TRUE(p->FinalPanelObject);
    EXPECT_TRUE(p->FinalPanelObject->activeSelf());
    EXPECT_FALSE(p->FinalTimeFormatted.empty());
}

TEST_P(LongFrameWithHints, WhileAHintShowsRemovesTheHintAndPlayGoesOn) {
    PlayWorld w;
    ASSERT_TRUE(w.Open(GetParam().diff, GetParam().level));
    ASSERT_TRUE(w.WaitForPlay());
    w.Frame(1.0f);  // past the command lock
    const int hints = PlayScript::HintCount;
    ASSERT_GT(hints, 0) << "this level gives no hints";
    w.engine->Find("Scripts")->Send("SetHint", 0);
    MakeCube* b = w.board();
    ASSERT_TRUE(b->childCubeHint0 && b->childCubeHint1);
    EXPECT_EQ(PlayScript::HintCount, hints - 1);
    w.Frame(kSlept);
    w.Frame(kFrame);
    EXPECT_FALSE(b->childCubeHint0);
    EXPECT_FALSE(b->childCubeHint1);
    EXPECT_TRUE(w.PlayToEnd(kFrame));
}

INSTANTIATE_TEST_SUITE_P(Selections, LongFrame, ::testing::ValuesIn(kSelections),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
INSTANTIATE_TEST_SUITE_P(Selections, LongFrameWithHints, ::testing::ValuesIn(kHintSelections),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
