// The layout table, the screen bands and the cell-to-world mapping.
#include <gtest/gtest.h>

#include "board_setup.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kWide = 0.8f, kMiddle = 0.6f, kNarrow = 0.45f;

struct LayoutCase {
    int diff, level;
    float rate;
    int columns, rows;
    eng::Vector3 step, scale;
    float offsetY;
};

const LayoutCase kTable[] = {
    {0, 0, kWide, 10, 10, {0.40f, 0.42f, 0.10f}, {0.32f, 0.32f, 0.23f}, -0.378f},
    {0, 3, kWide, 10, 10, {0.40f, 0.42f, 0.10f}, {0.32f, 0.32f, 0.23f}, -0.378f},
    {0, 1, kMiddle, 10, 10, {0.30f, 0.33f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.165f},
    {0, 2, kNarrow, 10, 12, {0.29f, 0.32f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.32f},
    {1, 0, kWide, 10, 12, {0.34f, 0.35f, 0.10f}, {0.26f, 0.26f, 0.23f}, -0.35f},
    {1, 2, kWide, 10, 12, {0.34f, 0.35f, 0.10f}, {0.26f, 0.26f, 0.23f}, -0.35f},
    {1, 3, kWide, 12, 13, {0.32f, 0.33f, 0.10f}, {0.24f, 0.24f, 0.23f}, -0.165f},
    {1, 1, kMiddle, 10, 12, {0.30f, 0.32f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.272f},
    {1, 3, kMiddle, 10, 14, {0.30f, 0.31f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.2635f},
    {1, 0, kNarrow, 10, 14, {0.29f, 0.32f, 0.10f}, {0.235f, 0.24f, 0.23f}, -0.32f},
    {1, 3, kNarrow, 10, 15, {0.29f, 0.32f, 0.10f}, {0.235f, 0.24f, 0.23f}, -0.16f},
    {10, 0, kWide, 10, 10, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.36f},
    {10, 1, kWide, 12, 12, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.36f},
    {10, 2, kWide, 14, 14, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.36f},
    {10, 0, kMiddle, 8, 11, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.09f},
    {10, 1, kMiddle, 10, 13, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.09f},
    {10, 2, kMiddle, 12, 18, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.09f},
    {10, 0, kNarrow, 8, 11, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.27f},
    {10, 1, kNarrow, 10, 14, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.27f},
    {10, 2, kNarrow, 12, 18, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.45f},
    // The band edges belong to the middle band.
    {0, 0, 0.74f, 10, 10, {0.30f, 0.33f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.165f},
    {0, 0, 0.51f, 10, 10, {0.30f, 0.33f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.165f},
    {0, 0, 0.7401f, 10, 10, {0.40f, 0.42f, 0.10f}, {0.32f, 0.32f, 0.23f}, -0.378f},
    {0, 0, 0.5099f, 10, 12, {0.29f, 0.32f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.32f},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override { MakeCube::ResetStatics(); }
};

TEST_P(Layout, FollowsTheTableRowOfItsDifficultyLevelAndBand) {
    const LayoutCase& c = GetParam();
    for (int fruit : {0, 2}) {
        auto b = board_setup::LaidOut(c.diff, c.level, c.rate, fruit);
        EXPECT_EQ(MakeCube::DefMaxX, c.columns + 1);
        EXPECT_EQ(MakeCube::DefMaxY, c.rows + 1);
        EXPECT_EQ(b->ExtDefMaxY, c.rows + 3);
        EXPECT_EQ(b->CardDefAmount, c.columns * c.rows);
        EXPECT_EQ(b->MastStep, c.step);
        EXPECT_EQ(b->MastScale, c.scale);
        EXPECT_EQ(b->ScrOffsetY, c.offsetY);
        EXPECT_EQ(b->MaxCardStyle, fruit == 0 ? 31 : 34);
        EXPECT_EQ(b->HintScale,
                  (eng::Vector3{c.scale.x * 4.8f, c.scale.y * 4.5f, c.scale.z * 0.1f}));
    }
}

TEST_P(Layout, FruitStyleOneNarrowsTheTilesAndTheirMarkers) {
    const LayoutCase& c = GetParam();
    auto b = board_setup::LaidOut(c.diff, c.level, c.rate, 1);
    EXPECT_EQ(b->MaxCardStyle, 36);
    EXPECT_EQ(b->MastScale.x, c.scale.x * 0.94f);
    EXPECT_EQ(b->MastScale.y, c.scale.y);
    EXPECT_EQ(b->HintScale.x, c.scale.x * 0.94f * 4.8f);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, Layout, ::testing::ValuesIn(kTable), [](const auto& paramInfo) {
    return case_name::Selection(paramInfo.param.diff, paramInfo.param.level, paramInfo.param.rate);
});

class LayoutLog : public EngineFixture {};

TEST_F(LayoutLog, WritesItsLineAndFallsBackForASelectionWithoutARow) {
    auto b = board_setup::LaidOut(10, 3, kMiddle);
    EXPECT_TRUE(Logged("... SetLevel_A0"));
    EXPECT_TRUE(Logged("no layout for difficulty 10 level 3"));
    EXPECT_EQ(b->CardDefAmount, 8 * 11);  // difficulty 10, level 0
    auto unknown = board_setup::LaidOut(7, 0, kWide);
    EXPECT_EQ(unknown->CardDefAmount, 10 * 10);  // difficulty 0
}

struct PointCase {
    int diff, level;
    float rate;
    int cell;
    float pitchesX;         // CaleLocPointX(cell) / MastStep.x
    float pitchesFromOffY;  // (CaleLocPointY(cell) - ScrOffsetY) / MastStep.y
};

TEST(CellToWorld, CentresTheColumnsAndOffsetsTheRows) {
    const PointCase cases[] = {
        {0, 0, kWide, 0, -5.5f, -5.05f},    {0, 0, kWide, 1, -4.5f, -4.05f},
        {0, 0, kWide, 10, 4.5f, 4.95f},     {0, 0, kWide, 11, 5.5f, 5.95f},
        {0, 0, kNarrow, 1, -4.5f, -5.05f},  {0, 0, kNarrow, 12, 6.5f, 5.95f},
        {10, 2, kMiddle, 1, -5.5f, -8.05f}, {10, 2, kMiddle, 20, 13.5f, 10.95f},
    };
    for (const PointCase& c : cases) {
        auto b = board_setup::LaidOut(c.diff, c.level, c.rate);
        SCOPED_TRACE(c.cell);
        EXPECT_NEAR(b->CaleLocPointX(c.cell) / b->MastStep.x, c.pitchesX, 1e-4f);
        EXPECT_NEAR((b->CaleLocPointY(c.cell) - b->ScrOffsetY) / b->MastStep.y, c.pitchesFromOffY,
                    1e-4f);
    }
}

TEST(CellToWorld, UsesTheEvenWidthFormulaWhenTheMarginColumnIsEven) {
    auto b = board_setup::LaidOut(0, 0, kWide);
    MakeCube::DefMaxX = 12;  // q = 6, h = 1: column c lies at (c - 6) pitches
    EXPECT_FLOAT_EQ(b->CaleLocPointX(6), 0.0f);
    EXPECT_FLOAT_EQ(b->CaleLocPointX(1), -5 * b->MastStep.x);
}

}  // namespace
