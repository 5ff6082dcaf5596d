// The hint and reshuffle commands, the automatic reshuffle and the board's timers.
#include <gtest/gtest.h>

#include "cleared_board.h"

namespace {

class HintReshuffleTimers : public ClearedBoard {};

TEST_F(HintReshuffleTimers, HintIsRefusedWhileAnyOfItsConditionsHolds) {
    PutTile(2, 2, 3);
    PutTile(7, 2, 3);
    struct Case {
        const char* what;
        int pairs;
        float MakeCube::*timer;
    };
    for (const Case& c : {Case{"no pair counted", 0, nullptr},
                          Case{"command lock", 1, &MakeCube::FunctionKeyBusyTime},
                          Case{"input lock", 1, &MakeCube::BusyTime},
                          Case{"hint showing", 1, &MakeCube::ShowHintTime}}) {
        SCOPED_TRACE(c.what);
        Unlock();
        board->ShowHintTime = 0;
        board->CheckEnPairAmount();
        PlayScript::enPairAmounmt = c.pairs;
        PlayScript::HintCount = 3;
        PlayScript::PlaySoundIdx = 0;
        if (c.timer) board->*c.timer = 0.05f;
        board->SetHint(0);
        EXPECT_FALSE(board->childCubeHint0);
        EXPECT_EQ(PlayScript::HintCount, 3);
        EXPECT_EQ(PlayScript::PlaySoundIdx, 0);
    }
}

TEST_F(HintReshuffleTimers, HintAfterARemovalWaitsForTheCommandLock) {
    PutTile(2, 2, 3);
    PutTile(3, 2, 3);
    PutTile(6, 6, 4);
    PutTile(6, 8, 4);
    PlayScript::HintCount = 1;
    Tap(2, 2);
    Tap(3, 2);
    RunFrames(3, 0.1f);  // 0.3 s
    board->SetHint(0);
    EXPECT_FALSE(board->childCubeHint0);
    RunFrames(4, 0.1f);  // 0.7 s
    board->SetHint(0);
    EXPECT_TRUE(board->childCubeHint0);
    EXPECT_EQ(PlayScript::HintCount, 0);
    EXPECT_EQ(PlayScript::PlaySoundIdx, 4);
    EXPECT_EQ(board->BusyTime, 0.35f);
    EXPECT_EQ(board->FunctionKeyBusyTime, 1.0f);
    board->ShowHintTime = 0;
    board->BusyTime = board->FunctionKeyBusyTime = 0;
    board->SetHint(0);  // with no allowance left the hint still shows; the count stays 0
    EXPECT_EQ(PlayScript::HintCount, 0);
}

TEST_F(HintReshuffleTimers, HintMarkersGoAfter55Seconds) {
    PutTile(2, 2, 3);
    PutTile(7, 2, 3);
    Count();
    board->SetHint(0);
    RunFrames(54, 0.1f);
    EXPECT_TRUE(board->childCubeHint0);
    RunFrames(2, 0.1f);
    EXPECT_FALSE(board->childCubeHint0);
    EXPECT_FALSE(board->childCubeHint1);
}

TEST_F(HintReshuffleTimers, HintMarkersGoInTheFrameTheirTimeReachesZeroExactly) {
    // Frame times that add up to exactly 5.5 s.
    for (float dt : {1.0f / 32, 1.0f / 64, 0.5f}) {
        SCOPED_TRACE(dt);
        ClearTiles();
        Unlock();
        board->ShowHintTime = 0;
        PutTile(2, 2, 3);
        PutTile(7, 2, 3);
        Count();
        board->SetHint(0);
        ASSERT_TRUE(board->childCubeHint0);
        const int frames = static_cast<int>(5.5f / dt);
        RunFrames(frames - 1, dt);
        EXPECT_TRUE(board->childCubeHint0);
        RunFrames(1, dt);
        EXPECT_EQ(board->ShowHintTime, 0.0f);
        EXPECT_FALSE(board->childCubeHint0);
        EXPECT_FALSE(board->childCubeHint1);
    }
}

TEST_F(HintReshuffleTimers, ReshuffleCommandIsRefusedUnderEitherLock) {
    for (float MakeCube::*lock : {&MakeCube::BusyTime, &MakeCube::FunctionKeyBusyTime}) {
        Unlock();
        PlayScript::ReshuffleCount = 2;
        board->*lock = 0.1f;
        board->SetReshuffle(0);
        EXPECT_EQ(PlayScript::ReshuffleCount, 2);
        EXPECT_LE(board->RepTime, 0.0f);
    }
}

TEST_F(HintReshuffleTimers, ReshuffleCommandRemovesTheHintButNotItsTime) {
    PutTile(2, 2, 3);
    PutTile(7, 2, 3);
    Count();
    board->SetHint(0);
    Unlock();
    PlayScript::ReshuffleCount = 0;
    board->SetReshuffle(0);
    RunFrames(1, 0.01f);
    EXPECT_FALSE(board->childCubeHint0);
    EXPECT_GT(board->ShowHintTime, 5.0f);
    EXPECT_EQ(PlayScript::ReshuffleCount, 0);
    EXPECT_EQ(board->RepTime, 0.49f);
    RunFrames(100, 0.05f);  // the shuffle runs and its locks pass; 0.49 s of hint time left
    board->SetHint(0);
    EXPECT_FALSE(board->childCubeHint0);
    RunFrames(10, 0.05f);
    board->SetHint(0);
    EXPECT_TRUE(board->childCubeHint0);
}

TEST_F(HintReshuffleTimers, ACountOfZeroDropsTheSelectionAndReshufflesASecondLater) {
    DiagonalBlock();
    PutTile(9, 9, 7);
    PutTile(9, 11, 7);
    Tap(4, 4);
    Tap(5, 5);  // no path: (5, 5) becomes the selection
    ASSERT_EQ(MakeCube::SeledCount, 1);
    Tap(9, 9);
    Tap(9, 11);  // removed: the block is left without a pair
    RunFrames(1, 0.02f);
    EXPECT_EQ(PlayScript::enPairAmounmt, 0);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    EXPECT_FALSE(Shown(board->childCubeMask0));
    EXPECT_FLOAT_EQ(board->RepTime, 0.98f);
    EXPECT_FLOAT_EQ(board->BusyTime, 1.48f);
    PlayScript::PlaySoundIdx = 0;
    RunFrames(48, 0.02f);
    EXPECT_EQ(PlayScript::PlaySoundIdx, 0);
    RunFrames(2, 0.02f);
    EXPECT_EQ(PlayScript::PlaySoundIdx, 5);
    EXPECT_GT(board->MoveTime, 1.2f);
    EXPECT_FLOAT_EQ(board->FunctionKeyBusyTime, 1.5f);
    EXPECT_EQ(PlayScript::enPairAmounmt, board->CheckEnPairAmount());
}

TEST_F(HintReshuffleTimers, OnlyTheAutomaticReshuffleAsksForItsNoticeForTheGlidesDuration) {
    DiagonalBlock();
    PutTile(9, 9, 7);
    PutTile(9, 11, 7);
    Tap(9, 9);
    Tap(9, 11);  // removed: the block is left without a pair
    RunFrames(1, 0.02f);
    ASSERT_EQ(PlayScript::enPairAmounmt, 0);
    RunFrames(49, 0.02f);
    EXPECT_EQ(PlayScript::ShuffleNoticeTime, 0.0f);  // not before the shuffle
    RunFrames(1, 0.02f);
    EXPECT_EQ(PlayScript::ShuffleNoticeTime, board->MoveTime);
    EXPECT_GT(board->MoveTime, 1.2f);

    RunFrames(200, 0.02f);
    ASSERT_GT(PlayScript::enPairAmounmt, 0);
    PlayScript::ShuffleNoticeTime = 0;
    Unlock();
    PlayScript::ReshuffleCount = 1;
    board->SetReshuffle(0);  // the player asked: no notice
    RunFrames(30, 0.02f);
    EXPECT_GT(board->MoveTime, 0.0f);
    EXPECT_EQ(PlayScript::ShuffleNoticeTime, 0.0f);
}

TEST_F(HintReshuffleTimers, TheAutomaticReshuffleTakesTheFirstOfUpToTenAttemptsWithAPair) {
    // Seeds after which attempt 2, 5 or 10 is the first to leave the block a pair.
    struct Case {
        int firstWithAPair;
        std::uint64_t seed;
    };
    const Case cases[] = {{2, 5}, {5, 106}, {10, 58783}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstWithAPair);
        ClearTiles();
        DiagonalBlock();
        const std::uint64_t seed = board_setup::SeedForPairlessShuffles(
            *board, c.firstWithAPair - 1, c.seed, 2000000, true);
        ASSERT_NE(seed, 0u);
        EXPECT_EQ(seed, c.seed) << "update the seed to " << seed;
        eng::random::Seed(seed);
        Unlock();
        PlayScript::ReshuffleCount = 1;  // nothing goes on in later frames
        PlayScript::enPairAmounmt = 0;
        board->RepTime = 0.01f;
        RunFrames(1, 1.0f / 60);
        EXPECT_GT(PlayScript::enPairAmounmt, 0);
        EXPECT_EQ(PlayScript::enPairAmounmt, board->CheckEnPairAmount());
    }
}

TEST_F(HintReshuffleTimers, AfterTenPairlessShufflesWaitsForTheCommandWhileAReshuffleIsLeft) {
    // Four tiles: the block has no pair in a third of the arrangements; find a seed that
    // gives ten in a row.
    DiagonalBlock();
    const std::uint64_t seed =
        board_setup::SeedForPairlessShuffles(*board, 10, board_setup::kTenPairlessSeed);
    ASSERT_NE(seed, 0u);
    EXPECT_EQ(seed, board_setup::kTenPairlessSeed) << "update kTenPairlessSeed to " << seed;
    eng::random::Seed(seed);
    Unlock();
    PlayScript::ReshuffleCount = 1;
    PlayScript::enPairAmounmt = 9;
    board->RepTime = 0.01f;
    RunFrames(1, 0.02f);
    EXPECT_EQ(PlayScript::enPairAmounmt, 0);
    EXPECT_EQ(MakeCube::enPairAmounmt, 0);
    EXPECT_LE(board->RepTime, 0.0f);
    RunFrames(200, 0.02f);  // no further attempt by itself
    EXPECT_EQ(PlayScript::enPairAmounmt, 0);
    EXPECT_LE(board->RepTime, 0.0f);
    board->SetHint(0);
    EXPECT_FALSE(board->childCubeHint0);
}

TEST_F(HintReshuffleTimers, WithNoReshuffleLeftTheAutomaticReshuffleGoesOnUntilThereIsAPair) {
    DiagonalBlock();
    eng::random::Seed(board_setup::kTenPairlessSeed);
    Unlock();
    PlayScript::ReshuffleCount = 0;  // as on the hard levels
    PlayScript::enPairAmounmt = 9;
    board->RepTime = 0.01f;
    RunFrames(1, 0.02f);
    EXPECT_EQ(PlayScript::enPairAmounmt, 0);  // the first ten tries found none
    EXPECT_EQ(PlayScript::PlaySoundIdx, 5);
    PlayScript::PlaySoundIdx = 0;
    for (int frame = 0; frame < 20 && PlayScript::enPairAmounmt == 0; ++frame) RunFrames(1, 0.02f);
    EXPECT_GT(PlayScript::enPairAmounmt, 0);
    EXPECT_EQ(PlayScript::enPairAmounmt, board->CheckEnPairAmount());
    EXPECT_EQ(PlayScript::PlaySoundIdx, 0);  // one reshuffle, one sound
    EXPECT_GT(board->MoveTime, 1.2f);        // the tiles glide to the arrangement found
    const auto found = board->Cells;
    RunFrames(200, 0.02f);  // and it stays
    for (int x = 4; x <= 5; ++x)
        for (int y = 4; y <= 5; ++y)
            EXPECT_EQ(At(x, y).Type,
                      found[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Type);
    board->SetHint(0);
    EXPECT_TRUE(board->childCubeHint0);
}

}  // namespace
