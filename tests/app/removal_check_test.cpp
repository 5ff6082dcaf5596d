// The runner's removal check (--check-invariants): every pair the board removes held one face
// in two cells, and its link ran through empty cells in at most three straight segments inside
// the search area. A faulty link search that still removes tiles is caught.
#include "app/runner/removal_check.h"

#include <gtest/gtest.h>

#include "board/board_scene.h"

namespace {

class RemovalCheck : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        engine->SetObserver(&checker);
        Load();
        ClearTiles();
        Unlock();
        RunFrames(1);
        EXPECT_FALSE(checker.AfterFrame(*engine));
    }
    // Removes A and B the way the board does, with the link corners P and Q (cells) as the
    // search would leave them; no corners for neighbours.
    void Remove(std::pair<int, int> a, std::pair<int, int> b,
                std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> corners) {
        board->TouchLocX0 = a.first;
        board->TouchLocY0 = a.second;
        board->TouchLocX1 = b.first;
        board->TouchLocY1 = b.second;
        board->SeledPos0 = At(a.first, a.second).Cobj->transform().position();
        board->SeledPos1 = At(b.first, b.second).Cobj->transform().position();
        board->TrackPosCount = 0;
        if (corners)
            board->CaleTrackPoint(corners->second.second, corners->second.first,
                                  corners->first.second, corners->first.first);
        board->DrawLine();
        for (auto [x, y] : {a, b}) {
            engine->Destroy(At(x, y).Cobj.get());
            At(x, y).Idx = -1;
        }
        PlayScript::CardAmount -= 2;
    }
    runner::RemovalChecker checker;
};

TEST_F(RemovalCheck, PassesLegalRemovalsAndNamesEveryIllegalOne) {
    using Cell = std::pair<int, int>;
    struct Case {
        const char* what;
        int faceB;
        Cell a, b;
        std::optional<std::pair<Cell, Cell>> corners;
        const char* broken;  // part of the message, nullptr when the removal is legal
    };
    const Case cases[] = {
        {"neighbours", 3, {2, 2}, {3, 2}, std::nullopt, nullptr},
        {"a straight link", 3, {2, 2}, {6, 2}, {{{2, 2}, {6, 2}}}, nullptr},
        {"two turns round the top", 3, {2, 2}, {6, 5}, {{{2, 1}, {6, 1}}}, nullptr},
        {"through the margin", 3, {1, 3}, {1, 6}, {{{0, 3}, {0, 6}}}, nullptr},
        {"two faces", 4, {2, 2}, {3, 2}, std::nullopt, "faces"},
        {"not neighbours without corners", 3, {2, 2}, {4, 2}, std::nullopt, "neighbours"},
        {"a link through a tile", 3, {2, 4}, {8, 4}, {{{2, 4}, {8, 4}}}, "holds a tile"},
        {"a slanted segment", 3, {2, 2}, {6, 5}, {{{3, 1}, {6, 1}}}, "straight"},
        {"a corner outside the area", 3, {2, 2}, {6, 2}, {{{2, 30}, {6, 30}}}, "search area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTiles();
        PutTile(c.a.first, c.a.second, 3);
        PutTile(c.b.first, c.b.second, c.faceB);
        if (c.faceB != 3) {  // faces stay even
            PutTile(9, 9, 3);
            PutTile(9, 10, c.faceB);
        }
        PutTile(5, 4, 7);  // a wall in row 4
        PutTile(5, 7, 7);
        checker = runner::RemovalChecker{};  // a new board for this case
        RunFrames(1);
        ASSERT_FALSE(checker.AfterFrame(*engine));
        Remove(c.a, c.b, c.corners);
        RunFrames(1);
        const auto broken = checker.AfterFrame(*engine);
        if (!c.broken) {
            EXPECT_FALSE(broken) << *broken;
        } else {
            ASSERT_TRUE(broken);
            EXPECT_NE(broken->find(c.broken), std::string::npos) << *broken;
        }
    }
}

TEST_F(RemovalCheck, TilesThatVanishWithoutALinkAreCaught) {
    PutTile(2, 2, 3);
    PutTile(3, 2, 3);
    RunFrames(1);
    ASSERT_FALSE(checker.AfterFrame(*engine));
    for (int x : {2, 3}) {
        engine->Destroy(At(x, 2).Cobj.get());
        At(x, 2).Idx = -1;
    }
    RunFrames(1);
    const auto broken = checker.AfterFrame(*engine);
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("without a link"), std::string::npos) << *broken;
}

TEST_F(RemovalCheck, ATileRemovedAsAPairWithItselfIsCaught) {
    PutTile(1, 1, 3);
    PutTile(4, 4, 3);
    RunFrames(1);
    Remove({1, 1}, {1, 1}, {{{0, 1}, {0, 1}}});
    RunFrames(1);
    const auto broken = checker.AfterFrame(*engine);
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("itself"), std::string::npos) << *broken;
}

}  // namespace
