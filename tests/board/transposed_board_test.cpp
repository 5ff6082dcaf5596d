// The board dealt on a screen wider than tall: its layout row turned, and the same rules on
// it as on the upright board with x and y swapped.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "board_scene.h"
#include "board_setup.h"
#include "support/case_name.h"

namespace {

constexpr float kLandscape = 1920.0f / 1080.0f, kUpright = 0.8f;  // the same (wide) rows

struct Selection {
    int diff, level;
};
constexpr Selection kSelections[] = {{0, 0}, {1, 0}, {1, 3}, {10, 0}, {10, 2}};

TEST(TransposedLayout, SwapsTheColumnsAndRowsOfTheRowAndCentresTheRing) {
    for (const Selection& s : kSelections) {
        SCOPED_TRACE(case_name::Selection(s.diff, s.level, kLandscape));
        MakeCube::ResetStatics();
        auto upright = board_setup::LaidOut(s.diff, s.level, kUpright);
        const int columns = MakeCube::DefMaxX - 1, rows = MakeCube::DefMaxY - 1;
        auto turned = board_setup::LaidOut(s.diff, s.level, kLandscape);
        EXPECT_EQ(MakeCube::DefMaxX - 1, rows);
        EXPECT_EQ(MakeCube::DefMaxY - 1, columns);
        EXPECT_EQ(turned->ExtDefMaxY, columns + 3);
        EXPECT_EQ(turned->CardDefAmount, upright->CardDefAmount);
        EXPECT_EQ(turned->MaxCardStyle, upright->MaxCardStyle);
        EXPECT_EQ(turned->MastStep, upright->MastStep);  // the faces stay upright
        EXPECT_EQ(turned->MastScale, upright->MastScale);
        const game::Box ring = *turned->Ring();
        EXPECT_NEAR(ring.y0 + ring.y1, 0, 1e-5f);
        EXPECT_NEAR(ring.x0 + ring.x1, 0, 1e-5f);
        // Its margin rows thinner than a pitch, the dealt rows a pitch apart, and a link line
        // along a margin row inside the ring, beyond the tiles.
        const float pitch = turned->MastStep.y, share = turned->MarginShare();
        EXPECT_EQ(upright->MarginShare(), 1.0f);
        EXPECT_GT(share, 0.0f);
        EXPECT_LT(share, 1.0f);
        EXPECT_NEAR(ring.y1 - ring.y0, (static_cast<float>(columns) + 2 * share) * pitch, 1e-4f);
        EXPECT_NEAR(turned->CaleLocPointY(2) - turned->CaleLocPointY(1), pitch, 1e-5f);
        const float top = turned->CaleLocPointY(MakeCube::DefMaxY);
        const float bottom = turned->CaleLocPointY(0);
        const float beyondEdgeRow = (0.5f + share / 2) * pitch;
        EXPECT_NEAR(top - turned->CaleLocPointY(MakeCube::DefMaxY - 1), beyondEdgeRow, 1e-5f);
        EXPECT_NEAR(turned->CaleLocPointY(1) - bottom, beyondEdgeRow, 1e-5f);
        EXPECT_LT(top, ring.y1);
        EXPECT_GT(bottom, ring.y0);
    }
}

TEST(TransposedLayout, StopsAtASquareScreenWhichKeepsItsRow) {
    MakeCube::ResetStatics();
    auto square = board_setup::LaidOut(1, 0, 1.0f);
    EXPECT_EQ(MakeCube::DefMaxX, 11);  // 10 columns, 12 rows: the wide row itself
    EXPECT_EQ(MakeCube::DefMaxY, 13);
    EXPECT_EQ(square->ScrOffsetY, -0.35f);
    auto wider = board_setup::LaidOut(1, 0, 1.0001f);
    EXPECT_EQ(MakeCube::DefMaxX, 13);
    EXPECT_EQ(MakeCube::DefMaxY, 11);
}

// A board dealt by the game on a landscape screen, part played, against the upright board of
// the same row holding its tiles with x and y swapped.
class TransposedDeal : public BoardScene, public ::testing::WithParamInterface<int> {};

struct Tile {
    int x, y, type;
};

std::vector<Tile> TilesOf(MakeCube& b) {
    std::vector<Tile> tiles;
    for (int y = 0; y < b.ExtDefMaxY; ++y)
        for (int x = 0; x <= MakeCube::DefMaxX; ++x)
            if (board_setup::At(b, x, y).Idx > 0)
                tiles.push_back({x, y, board_setup::At(b, x, y).Type});
    return tiles;
}

TEST_P(TransposedDeal, LinksAndCountsPairsAsTheUprightBoardWithXAndYSwapped) {
    const int seed = GetParam();
    MenuScript::SelDiff = 1;
    MenuScript::SelLevel = 3;  // 13 columns: an odd count, the even-width mapping
    backend.SetScreen(1920, 1080);
    eng::random::Seed(static_cast<std::uint64_t>(seed));
    MakeCube& turned = Load();
    ASSERT_EQ(MakeCube::DefMaxX, 14);
    ASSERT_EQ(MakeCube::DefMaxY, 13);

    // The deal: every tile of the row, each face an even number of times.
    std::map<int, int> faces;
    for (const Tile& t : TilesOf(turned)) ++faces[t.type];
    int tiles = 0;
    for (const auto& [face, n] : faces) {
        EXPECT_EQ(n % 2, 0) << "face " << face;
        tiles += n;
    }
    EXPECT_EQ(tiles, 13 * 12);

    // Half the tiles removed at random, as in a game under way.
    eng::random::LocalRandom rng(static_cast<std::uint64_t>(seed));
    for (const Tile& t : TilesOf(turned))
        if (rng.Range(2)) board_setup::At(turned, t.x, t.y).Idx = -1;
    const std::vector<Tile> left = TilesOf(turned);
    const int turnedCount = turned.CheckEnPairAmount();
    const int turnedMaxX = MakeCube::DefMaxX, turnedMaxY = MakeCube::DefMaxY;

    auto upright = board_setup::LaidOut(1, 3, kUpright);
    for (auto& column : upright->Cells) column.fill(cCells{});
    const int uprightMaxX = MakeCube::DefMaxX, uprightMaxY = MakeCube::DefMaxY;
    for (const Tile& t : left) {
        cCells& c = board_setup::At(*upright, t.y, t.x);
        c.Idx = 1;
        c.Type = t.type;
    }
    EXPECT_EQ(upright->CheckEnPairAmount() > 0, turnedCount > 0);
    const int uprightCount = upright->CheckEnPairAmount();

    int links = 0;
    for (size_t i = 0; i < left.size(); ++i)
        for (size_t j = i + 1; j < left.size(); ++j) {
            const Tile &a = left[i], &b = left[j];
            if (a.type != b.type) continue;
            MakeCube::DefMaxX = turnedMaxX;
            MakeCube::DefMaxY = turnedMaxY;
            const int onTurned = turned.CaleMatch(b.y, b.x, a.y, a.x);
            MakeCube::DefMaxX = uprightMaxX;
            MakeCube::DefMaxY = uprightMaxY;
            const int onUpright = upright->CaleMatch(b.x, b.y, a.x, a.y);
            EXPECT_EQ(onTurned, onUpright) << a.x << "," << a.y << " to " << b.x << "," << b.y;
            links += onTurned != 0;
        }
    EXPECT_GT(links, 0);
    EXPECT_EQ(turnedCount, uprightCount);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TransposedDeal, ::testing::Values(1, 2, 3, 17, 99, 2024, 31337));

}  // namespace
