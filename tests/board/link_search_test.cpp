// The link search: neighbours, the tie-break order, margins, removed cells, the edge of the
// search area, and the fast search against the cell-by-cell reference on random boards.
#include "board/link_search.h"

#include <gtest/gtest.h>

#include "board_setup.h"
#include "reference_link_search.h"
#include "support/case_name.h"

namespace {

using board_setup::At;
using board_setup::Put;

struct Cell {
    int x, y;
};

class LinkSearch : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCube::ResetStatics();
        b = board_setup::LaidOut(0, 0, 0.8f);  // 10 x 10: DefMaxX 11, ExtDefMaxY 13
    }
    int Match(Cell a, Cell bb) { return b->CaleMatch(bb.y, bb.x, a.y, a.x); }
    void ExpectCorners(Cell p, Cell q) {
        ASSERT_EQ(b->TrackPosCount, 2);
        EXPECT_EQ(b->TrackPos0, (eng::Vector3{b->CaleLocPointX(p.x), b->CaleLocPointY(p.y), 0}));
        EXPECT_EQ(b->TrackPos1, (eng::Vector3{b->CaleLocPointX(q.x), b->CaleLocPointY(q.y), 0}));
    }
    std::unique_ptr<MakeCube> b;
};

TEST_F(LinkSearch, OrthogonalNeighboursGiveTwoWithoutCornersWhateverSurroundsThem) {
    for (bool full : {false, true}) {
        for (auto& column : b->Cells) column.fill(cCells{});
        if (full) board_setup::FillDealtArea(*b);
        for (auto [a, bb] : {std::pair{Cell{4, 4}, Cell{5, 4}}, std::pair{Cell{4, 4}, Cell{4, 3}},
                             std::pair{Cell{1, 1}, Cell{1, 2}}}) {
            Put(*b, a.x, a.y);
            Put(*b, bb.x, bb.y);
            b->TrackPosCount = 2;
            EXPECT_EQ(Match(a, bb), 2);
            EXPECT_EQ(b->TrackPosCount, 0);
        }
    }
}

struct OrderCase {
    const char* what;
    Cell a, b, p, q;
};

TEST_F(LinkSearch, ReportsTheFirstPathOfTheSearchOrderOnAnEmptyBoard) {
    const OrderCase cases[] = {
        {"row, A left of B: through the cell right of A", {2, 3}, {5, 3}, {3, 3}, {3, 3}},
        {"row, A right of B: right sweep fails first", {5, 3}, {2, 3}, {4, 3}, {4, 3}},
        {"column: the detour to the right wins", {3, 2}, {3, 5}, {4, 2}, {4, 5}},
        {"diagonal: one turn at Q", {2, 2}, {5, 6}, {3, 2}, {3, 6}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& column : b->Cells) column.fill(cCells{});
        Put(*b, c.a.x, c.a.y);
        Put(*b, c.b.x, c.b.y);
        EXPECT_EQ(Match(c.a, c.b), 1);
        ExpectCorners(c.p, c.q);
    }
}

TEST_F(LinkSearch, UsesEveryMarginOfAFullBoard) {
    const OrderCase cases[] = {
        {"left margin column", {1, 1}, {1, 10}, {0, 1}, {0, 10}},
        {"top margin row", {1, 10}, {10, 10}, {1, 11}, {10, 11}},
        {"bottom margin row", {1, 1}, {10, 1}, {1, 0}, {10, 0}},
        {"right margin column", {10, 5}, {10, 8}, {11, 5}, {11, 8}},
    };
    board_setup::FillDealtArea(*b);
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Match(c.a, c.b), 1);
        ExpectCorners(c.p, c.q);
    }
    b->TrackPos0 = {7, 7, 7};
    EXPECT_EQ(Match({5, 5}, {6, 6}), 0);
    EXPECT_EQ(b->TrackPosCount, 0);
    EXPECT_EQ(b->TrackPos0, (eng::Vector3{7, 7, 7}));  // a failed search leaves the corners
}

TEST_F(LinkSearch, TreatsARemovedCellAsEmpty) {
    board_setup::FillDealtArea(*b);
    At(*b, 5, 5).Idx = -1;
    At(*b, 5, 6).Idx = -1;
    At(*b, 5, 7).Idx = -1;
    EXPECT_EQ(Match({5, 4}, {5, 8}), 1);
    ExpectCorners({5, 5}, {5, 5});
}

TEST_F(LinkSearch, NeverLeavesTheSearchArea) {
    // Tiles placed in the margins themselves; the only way round would be one cell further.
    struct Case {
        const char* what;
        Cell a, b;
        std::vector<Cell> blockers;
    };
    const Case cases[] = {
        {"beyond the right margin", {11, 3}, {11, 6}, {{11, 4}, {11, 5}, {10, 3}, {10, 6}}},
        {"beyond the left margin", {0, 3}, {0, 6}, {{0, 4}, {0, 5}, {1, 3}, {1, 6}}},
        {"beyond the top margin", {3, 12}, {6, 12}, {{4, 12}, {5, 12}, {3, 11}, {6, 11}}},
        {"beyond the bottom margin", {3, 0}, {6, 0}, {{4, 0}, {5, 0}, {3, 1}, {6, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& column : b->Cells) column.fill(cCells{});
        Put(*b, c.a.x, c.a.y);
        Put(*b, c.b.x, c.b.y);
        for (Cell k : c.blockers) Put(*b, k.x, k.y);
        EXPECT_EQ(Match(c.a, c.b), 0);
    }
}

TEST_F(LinkSearch, PiecesFollowTheirOwnContracts) {
    for (auto& column : b->Cells) column.fill(cCells{});
    Put(*b, 2, 2);
    Put(*b, 2, 4);
    Put(*b, 3, 3);
    b->RefreshOccupancy();
    EXPECT_FALSE(b->CheckSamedLineX(5, 2, 1, 2));  // column 2 rows 1..5 crosses two tiles
    EXPECT_TRUE(b->CheckSamedLineX(5, 5, 1, 5));
    EXPECT_TRUE(b->CheckSamedLineY(3, 2, 3, 0));  // row 3 columns 0..2
    EXPECT_FALSE(b->CheckSamedLineY(3, 4, 3, 0));
    EXPECT_TRUE(b->CheckCard2Line(4, 2, 3, 2));  // P right below B: the segment is P alone
    EXPECT_EQ(b->TrackPos0, b->TrackPos1);
    EXPECT_FALSE(b->CheckCard2Line(2, 2, 4, 3));  // column 3 blocked, column 2 ends at (2, 4)
}

// --- the fast search against the reference ---

struct Selection {
    int diff, level;
    float rate;
};
const Selection kEveryLayout[] = {
    {0, 0, 0.8f},  {0, 0, 0.6f},  {0, 0, 0.45f}, {1, 0, 0.8f},   {1, 3, 0.8f},   {1, 0, 0.6f},
    {1, 3, 0.6f},  {1, 0, 0.45f}, {1, 3, 0.45f}, {10, 0, 0.8f},  {10, 1, 0.8f},  {10, 2, 0.8f},
    {10, 0, 0.6f}, {10, 1, 0.6f}, {10, 2, 0.6f}, {10, 0, 0.45f}, {10, 1, 0.45f}, {10, 2, 0.45f},
};

class AgainstReference : public ::testing::TestWithParam<Selection> {
protected:
    void SetUp() override { MakeCube::ResetStatics(); }
};

TEST_P(AgainstReference, GivesTheSameResultAndCornersForEveryPair) {
    const Selection s = GetParam();
    auto b = board_setup::LaidOut(s.diff, s.level, s.rate);
    ReferenceLinkSearch ref(*b);
    eng::random::LocalRandom rng(static_cast<std::uint64_t>(s.diff * 100 + s.level * 10) +
                                 static_cast<std::uint64_t>(s.rate * 100));
    const int maxX = MakeCube::DefMaxX, maxY = b->ExtDefMaxY - 1;
    long compared = 0;
    for (int percent : {100, 90, 50, 25, 10, 2}) {
        for (int round = 0; round < 3; ++round) {
            board_setup::FillRandom(*b, percent, 3, rng);
            for (int ay = 0; ay <= maxY; ++ay)
                for (int ax = 0; ax <= maxX; ++ax)
                    for (int by = 0; by <= maxY; ++by)
                        for (int bx = 0; bx <= maxX; ++bx) {
                            const bool tiles = At(*b, ax, ay).Idx > 0 && At(*b, bx, by).Idx > 0;
                            if ((ax == bx && ay == by) || (!tiles && rng.Range(40) != 0)) continue;
                            b->TrackPosCount = ref.TrackPosCount = -1;
                            const int fast = b->CaleMatch(by, bx, ay, ax);
                            const int slow = ref.CaleMatch(by, bx, ay, ax);
                            ++compared;
                            ASSERT_EQ(fast, slow) << percent << "% A(" << ax << "," << ay << ") B("
                                                  << bx << "," << by << ")";
                            ASSERT_EQ(b->TrackPosCount, ref.TrackPosCount);
                            if (slow == 1) {
                                ASSERT_EQ(b->TrackPos0, ref.TrackPos0)
                                    << "A(" << ax << "," << ay << ") B(" << bx << "," << by << ")";
                                ASSERT_EQ(b->TrackPos1, ref.TrackPos1);
                            }
                        }
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST_P(AgainstReference, CountsTheSamePairsAndRemembersTheSameFirstPair) {
    const Selection s = GetParam();
    auto b = board_setup::LaidOut(s.diff, s.level, s.rate);
    ReferenceLinkSearch ref(*b);
    eng::random::LocalRandom rng(77 + static_cast<std::uint64_t>(s.diff + s.level));
    for (int percent : {100, 75, 50, 25, 10, 3}) {
        for (int faces : {1, 4, 31}) {
            board_setup::FillRandom(*b, percent, faces, rng);
            b->TrackPosCount = ref.TrackPosCount = -1;
            const int fast = b->CheckEnPairAmount();
            ASSERT_EQ(fast, ref.CheckEnPairAmount()) << percent << "% " << faces << " faces";
            EXPECT_EQ(MakeCube::enPairAmounmt, fast);
            EXPECT_EQ(b->enPairHitX1, ref.enPairHitX1);
            EXPECT_EQ(b->enPairHitY1, ref.enPairHitY1);
            EXPECT_EQ(b->enPairHitX2, ref.enPairHitX2);
            EXPECT_EQ(b->enPairHitY2, ref.enPairHitY2);
            // The corner fields stay as the count's last search leaves them.
            EXPECT_EQ(b->TrackPosCount, ref.TrackPosCount);
            if (ref.TrackPosCount == 2) {
                EXPECT_EQ(b->TrackPos0, ref.TrackPos0);
                EXPECT_EQ(b->TrackPos1, ref.TrackPos1);
            }
        }
    }
}

TEST_P(AgainstReference, TheCountsLinkTestAnswersAsTheSearchForEveryPairOfTiles) {
    const Selection s = GetParam();
    auto b = board_setup::LaidOut(s.diff, s.level, s.rate);
    eng::random::LocalRandom rng(5 + static_cast<std::uint64_t>(s.diff * 10 + s.level));
    auto spans = std::make_unique<ClearSpans>();
    const int maxX = MakeCube::DefMaxX, maxY = b->ExtDefMaxY - 1;
    for (int percent : {100, 75, 50, 25, 10}) {
        board_setup::FillRandom(*b, percent, 1, rng);
        b->RefreshOccupancy();
        const BoardOccupancy& o = b->occupancy();
        spans->Build(o);
        for (int ay = 0; ay <= maxY; ++ay)
            for (int ax = 0; ax <= maxX; ++ax)
                for (int by = 0; by <= maxY; ++by)
                    for (int bx = 0; bx <= maxX; ++bx) {
                        if ((ax == bx && ay == by) || At(*b, ax, ay).Idx <= 0 ||
                            At(*b, bx, by).Idx <= 0)
                            continue;
                        LinkCorners c;
                        ASSERT_EQ(TilesLink(*spans, ax, ay, ReachOf(o, ax, ay), bx, by,
                                            ReachOf(o, bx, by)),
                                  FindLink(o, ax, ay, bx, by, c) > 0)
                            << percent << "% A(" << ax << "," << ay << ") B(" << bx << "," << by
                            << ")";
                    }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, AgainstReference, ::testing::ValuesIn(kEveryLayout),
                         [](const auto& paramInfo) {
                             return case_name::Selection(
                                 paramInfo.param.diff, paramInfo.param.level, paramInfo.param.rate);
                         });

}  // namespace
