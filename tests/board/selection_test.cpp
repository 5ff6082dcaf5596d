// Taps: the tile-name reader, selection, matching, removal, locks and the hint cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board_scene.h"
#include "cleared_board.h"
#include "support/case_name.h"

namespace {

struct NameCase {
    const char* name;
    bool tile;
    int x, y;
};

class TileName : public BoardScene, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TileName, ReadsColumnAndRowOrRejectsTheName) {
    Load();  // 10 x 12: columns 0..11, rows 0..14
    board->TouchLocXR = board->TouchLocYR = -7;
    const NameCase& c = GetParam();
    EXPECT_EQ(board->GetTouchedIndexXY(c.name), c.tile);
    EXPECT_EQ(board->TouchLocXR, c.tile ? c.x : -7);
    EXPECT_EQ(board->TouchLocYR, c.tile ? c.y : -7);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TileName,
    ::testing::Values(NameCase{"MJ:12:3:7", true, 3, 7}, NameCase{"MI:12:3:7", true, 3, 7},
                      NameCase{"MJ:5:11:10", true, 11, 10}, NameCase{"MJ:0:0:14", true, 0, 14},
                      NameCase{"X:1:~:!", false, 0, 0}, NameCase{"MJ:1:3", false, 0, 0},
                      NameCase{"MJ:1::7", false, 0, 0}, NameCase{"MJ:1:3:", false, 0, 0},
                      NameCase{"MJ:1:12:1", false, 0, 0}, NameCase{"MJ:1:3:15", false, 0, 0},
                      NameCase{"MJ:1:3:7x", false, 0, 0}, NameCase{"MJ:1:123:4", false, 0, 0},
                      NameCase{"MJ:1:-1:4", false, 0, 0}, NameCase{"MJMask0", false, 0, 0}),
    [](const auto& paramInfo) {
        return case_name::Numbered(paramInfo.index, paramInfo.param.name);
    });

class Taps : public ClearedBoard {};

TEST_F(Taps, FirstTileIsSelectedAndAnotherFaceMovesTheSelection) {
    PutTile(2, 2, 1);
    PutTile(6, 6, 2);
    Tap(2, 2);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_TRUE(Shown(board->childCubeMask0));
    EXPECT_FALSE(Shown(board->childCubeMask1));
    EXPECT_EQ(board->childCubeMask0->transform().position().z, -0.001f);
    Tap(6, 6);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(board->TouchLocX0, 6);
    EXPECT_NEAR(board->childCubeMask0->transform().position().x, board->CaleLocPointX(6), 1e-5f);
}

TEST_F(Taps, TheSelectedTileAgainChangesNothing) {
    PutTile(2, 2, 1);
    PutTile(4, 2, 1);
    Tap(2, 2);
    Tap(2, 2);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(At(2, 2).Idx, 1);
}

TEST_F(Taps, AnEdgeTileTappedTwiceIsNoPairWithItself) {
    // An edge tile could link to itself through the margin; the corners of the dealt area.
    const int c = MakeCube::DefMaxX - 1, r = MakeCube::DefMaxY - 1;
    const std::pair<int, int> edges[] = {{1, 1}, {c, 1}, {1, r}, {c, r}, {1, 2}};
    for (auto [x, y] : edges) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        ClearTiles();
        Unlock();
        MakeCube::SeledCount = 0;
        PutTile(x, y, 4);
        PutTile(3, 3, 4);
        Tap(x, y);
        Tap(x, y);
        EXPECT_EQ(PlayScript::CardAmount, 2);
        EXPECT_GT(At(x, y).Idx, 0);
        EXPECT_EQ(MakeCube::SeledCount, 1);
        EXPECT_EQ(std::pair(board->TouchLocX0, board->TouchLocY0), std::pair(x, y));
    }
}

TEST_F(Taps, SameFaceWithoutAPathBecomesTheSelection) {
    PutTile(1, 1, 1);  // boxed in on all four sides
    PutTile(1, 2, 9);
    PutTile(2, 1, 9);
    PutTile(0, 1, 9);
    PutTile(1, 0, 9);
    PutTile(5, 5, 1);
    Tap(1, 1);
    Tap(5, 5);
    EXPECT_EQ(At(1, 1).Idx > 0, true);
    EXPECT_EQ(board->TouchLocX0, 5);
    EXPECT_EQ(PlayScript::PlaySoundIdx, PlayScript::kSoundNo);
}

// Every second tap is answered: a pair that does not go shakes the tile tapped and asks for
// the "no" sound; a removal does neither; the first tile of a pair asks for the tap sound.
TEST_F(Taps, ASecondTileThatMakesNoPairShakesAndSaysNoARemovalDoesNot) {
    using Why = MakeCube::WrongPair;
    struct Case {
        const char* what;
        int secondFace;
        bool boxedIn;  // the first tile walled in: no path
        Why reason;
    };
    const Case cases[] = {{"another face", 2, false, Why::kFace},
                          {"equal face, no path", 1, true, Why::kPath},
                          {"a pair that goes", 1, false, Why::kNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTiles();
        Unlock();
        MakeCube::SeledCount = 0;
        board->LastRefusedPair = {};
        PutTile(1, 1, 1);
        if (c.boxedIn)
            for (auto [x, y] : {std::pair{1, 2}, {2, 1}, {0, 1}, {1, 0}}) PutTile(x, y, 9);
        PutTile(5, 5, c.secondFace);
        PlayScript::PlaySoundIdx = 0;
        Tap(1, 1);
        EXPECT_EQ(PlayScript::PlaySoundIdx, PlayScript::kSoundClick);
        eng::SceneObject* second = At(5, 5).Cobj.get();
        ASSERT_NE(second, nullptr);
        const eng::Vector3 rest = second->transform().position();
        Tap(5, 5);
        const bool refused = c.reason != Why::kNone;
        EXPECT_EQ(board->LastRefusedPair.count, refused ? 1 : 0);
        EXPECT_EQ(board->LastRefusedPair.reason, c.reason);
        EXPECT_EQ(PlayScript::PlaySoundIdx, refused ? PlayScript::kSoundNo : 3);
        if (!refused) continue;
        EXPECT_EQ(std::pair(board->LastRefusedPair.x, board->LastRefusedPair.y), std::pair(5, 5));
        // The selection goes on as before: the second tile is now the selected one.
        EXPECT_EQ(MakeCube::SeledCount, 1);
        EXPECT_EQ(board->TouchLocX0, 5);
        // It swings a few pixels either way for a quarter of a second, then rests where it was.
        float widest = 0;
        for (int f = 0; f < 10; ++f) {
            RunFrames(1);
            widest = std::max(widest, std::fabs(second->transform().position().x - rest.x));
            EXPECT_EQ(second->transform().position().y, rest.y);
        }
        EXPECT_GT(widest, 0.02f * std::fabs(board->MastStep.x));
        EXPECT_LT(widest, 0.1f * std::fabs(board->MastStep.x));
        RunFrames(10);
        EXPECT_EQ(second->transform().position().x, rest.x);
    }
}

TEST_F(Taps, ATapDuringAShakePutsTheTileBackFirst) {
    PutTile(1, 1, 1);
    PutTile(5, 5, 2);
    PutTile(5, 7, 2);
    Tap(1, 1);
    Tap(5, 5);  // another face: it shakes and is the selection
    eng::SceneObject* shaking = At(5, 5).Cobj.get();
    ASSERT_NE(shaking, nullptr);
    RunFrames(1);
    RunFrames(1);
    Tap(5, 7);  // the pair goes: the line starts where the tile rests
    EXPECT_EQ(At(5, 5).Idx, -1);
    EXPECT_NEAR(board->SeledPos0.x, board->CaleLocPointX(5), 1e-5f);
}

TEST_F(Taps, NeighboursAreRemovedWithTheLineThroughBothTiles) {
    PutTile(3, 3, 4);
    PutTile(3, 4, 4);
    PutTile(8, 8, 5);
    PutTile(9, 9, 5);
    Tap(3, 3);
    Tap(3, 4);
    EXPECT_EQ(At(3, 3).Idx, -1);
    EXPECT_EQ(At(3, 4).Idx, -1);
    EXPECT_EQ(PlayScript::CardAmount, 2);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    EXPECT_FALSE(Shown(board->childCubeMask0));
    EXPECT_EQ(board->BusyTime, 0.2f);
    EXPECT_EQ(board->FunctionKeyBusyTime, 0.6f);
    EXPECT_EQ(PlayScript::PlaySoundIdx, 3);
    EXPECT_EQ(board->StartCheckEnPairAmountTime, 0.01f);
    EXPECT_EQ(lines->v0, board->SeledPos0);
    EXPECT_EQ(lines->v1, board->SeledPos0);
    EXPECT_EQ(lines->v2, board->SeledPos1);
    EXPECT_EQ(lines->v3, board->SeledPos1);
    EXPECT_EQ(lines->DrawLineTime, 0.45f);
    RunFrames(1);
    EXPECT_EQ(engine->Find("MI:1:3:3"), nullptr);  // destroyed at the end of the frame
}

TEST_F(Taps, APathPullsOuterLinePointsTowardTheMiddle) {
    board->MastStep.x = 0.4f;
    PutTile(1, 5, 2);
    PutTile(10, 5, 2);
    PutTile(2, 5, 7);  // blocks the row: the path runs through the row above
    Tap(1, 5);
    Tap(10, 5);
    ASSERT_EQ(At(1, 5).Idx, -1);
    const float d = 0.4f * 0.25f;
    EXPECT_FLOAT_EQ(lines->v0.x, board->CaleLocPointX(1) + d);  // -1.8 -> -1.7
    EXPECT_FLOAT_EQ(lines->v3.x, board->CaleLocPointX(10) - d);
    EXPECT_EQ(lines->v1, board->TrackPos0);
    EXPECT_EQ(lines->v2, board->TrackPos1);
    EXPECT_FLOAT_EQ(lines->v1.y, board->CaleLocPointY(6));
}

TEST_F(Taps, TheLastPairEndsTheLevelWithoutACount) {
    PutTile(3, 3, 4);
    PutTile(6, 3, 4);
    PlayScript::enPairAmounmt = 1;
    Tap(3, 3);
    Tap(6, 3);
    EXPECT_EQ(PlayScript::CardAmount, 0);
    EXPECT_TRUE(PlayScript::FinalFlag);
    EXPECT_EQ(PlayScript::enPairAmounmt, 0);
    EXPECT_EQ(PlayScript::PlaySoundIdx, 3);
    EXPECT_LE(board->StartCheckEnPairAmountTime, 0.0f);
}

TEST_F(Taps, LocksDropTheTapAndLeaveTheHint) {
    PutTile(3, 3, 4);
    PutTile(6, 6, 4);
    PlayScript::enPairAmounmt = board->CheckEnPairAmount();
    board->SetHint(0);
    ASSERT_TRUE(board->childCubeHint0);
    for (float MakeCube::*lock : {&MakeCube::BusyTime, &MakeCube::RepTime}) {
        board->BusyTime = board->RepTime = 0;
        board->*lock = 0.1f;
        Tap(3, 3);
        EXPECT_EQ(MakeCube::SeledCount, 0);
        EXPECT_TRUE(board->childCubeHint0);
        EXPECT_EQ(board->ShowHintTime, 5.5f);
    }
}

TEST_F(Taps, ATapEndsTheHintAndOnlyAnEarlyOneCutsItsTime) {
    PutTile(3, 3, 4);
    PutTile(6, 6, 4);
    struct Case {
        float left, after;
    };
    for (Case c : {Case{5.0f, -0.05f}, Case{0.1f, 0.1f}}) {
        PlayScript::enPairAmounmt = board->CheckEnPairAmount();
        board->ShowHintTime = 0;
        Unlock();
        board->SetHint(0);
        board->BusyTime = 0;
        board->ShowHintTime = c.left;
        board->SeledObject("not a tile");
        EXPECT_EQ(board->ShowHintTime, c.after);
        RunFrames(1);
        EXPECT_EQ(engine->Find("fc1__hint(Clone)"), nullptr);
    }
}

TEST_F(Taps, AnObjectWithABrokenTileNameIsNotATile) {
    PutTile(3, 3, 4);
    Tap(3, 3);
    for (const char* name : {"X:1:~:!", "MJ:1:40:40", "MJ:1:3:13"}) {
        engine->CreateObject(name);
        board->SeledObject(name);
        EXPECT_EQ(MakeCube::SeledCount, 1);
        EXPECT_EQ(board->TouchLocX0, 3);
    }
}

TEST_F(Taps, ANewBoardStartsWithNothingSelected) {
    PutTile(3, 3, 4);
    Tap(3, 3);
    ASSERT_EQ(MakeCube::SeledCount, 1);
    Load();
    Unlock();
    EXPECT_EQ(MakeCube::SeledCount, 0);
    Tap(2, 2);
    EXPECT_EQ(board->TouchLocX0, 2);
    EXPECT_EQ(MakeCube::SeledCount, 1);
}

}  // namespace
