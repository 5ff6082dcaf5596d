// The greedy pair count and the remembered pair.
#include <gtest/gtest.h>

#include "cleared_board.h"

namespace {

class PairCount : public ClearedBoard {};

TEST_F(PairCount, FourJoinableTilesOfOneFaceCountAsTwoPairs) {
    PutTile(2, 2, 3);
    PutTile(7, 2, 3);
    PutTile(2, 8, 3);
    PutTile(7, 8, 3);
    EXPECT_EQ(board->CheckEnPairAmount(), 2);
    EXPECT_EQ(MakeCube::enPairAmounmt, 2);
    EXPECT_EQ(
        std::tuple(board->enPairHitX1, board->enPairHitY1, board->enPairHitX2, board->enPairHitY2),
        std::tuple(2, 2, 7, 2));
}

TEST_F(PairCount, SeeksThePartnerInTheRestOfTheRowFirst) {
    PutTile(2, 1, 3);
    PutTile(6, 1, 3);
    PutTile(1, 2, 3);
    PutTile(8, 2, 3);
    Count();
    board->SetHint(0);
    ASSERT_TRUE(board->childCubeHint0 && board->childCubeHint1);
    EXPECT_NEAR(board->childCubeHint0->transform().position().x, board->CaleLocPointX(2), 1e-5f);
    EXPECT_NEAR(board->childCubeHint1->transform().position().x, board->CaleLocPointX(6), 1e-5f);
    EXPECT_NEAR(board->childCubeHint1->transform().position().y, board->CaleLocPointY(1), 1e-5f);
    EXPECT_EQ(board->childCubeHint0->transform().position().z, -0.001f);
    EXPECT_EQ(board->childCubeHint0->transform().localScale, board->HintScale);
}

TEST_F(PairCount, AnEmptyBoardOrNoJoinablePairCountsZeroAndForgetsThePair) {
    EXPECT_EQ(board->CheckEnPairAmount(), 0);
    DiagonalBlock();
    EXPECT_EQ(board->CheckEnPairAmount(), 0);
    EXPECT_EQ(board->enPairHitX1, -1);
    EXPECT_EQ(board->enPairHitY2, -1);
}

}  // namespace
