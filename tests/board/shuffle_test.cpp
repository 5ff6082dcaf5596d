// Shuffle and glide: the same tiles on the same cells in a new order, names, timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board_scene.h"

namespace {

class Shuffle : public BoardScene {
protected:
    struct Tile {
        int idx, type;
        const eng::GameObject* object;
        friend auto operator<=>(const Tile&, const Tile&) = default;
    };
    std::vector<Tile> Tiles() {
        std::vector<Tile> t;
        for (auto& column : board->Cells)
            for (cCells& c : column)
                if (c.Idx > 0) t.push_back({c.Idx, c.Type, c.Cobj.get()});
        std::sort(t.begin(), t.end());
        return t;
    }
    std::set<std::pair<int, int>> Occupied() {
        std::set<std::pair<int, int>> s;
        for (int x = 0; x < kGridSize; ++x)
            for (int y = 0; y < kGridSize; ++y)
                if (At(x, y).Idx > 0) s.insert({x, y});
        return s;
    }
    static std::string Name(const char* prefix, int idx, int x, int y) {
        return prefix + std::to_string(idx) + ":" + std::to_string(x) + ":" + std::to_string(y);
    }
};

TEST_F(Shuffle, KeepsTheTilesAndTheirCellsAndNamesEachTileAfterItsNewCell) {
    Load();
    RunFrames(1, 2.0f);
    At(4, 4).Idx = -1;  // a removed cell stays empty
    const auto tiles = Tiles();
    const auto cells = Occupied();
    board->RandomStartup(false);
    EXPECT_EQ(Tiles(), tiles);
    EXPECT_EQ(Occupied(), cells);
    for (auto [x, y] : cells) {
        eng::GameObject* o = At(x, y).Cobj.get();
        EXPECT_EQ(o->name(), Name("MJ:", At(x, y).Idx, x, y));
        const eng::Vector3 e = o->transform().rotation() * eng::Vector3{0, 0, 1};
        EXPECT_NEAR(e.z, -1, 1e-5f);  // local +z turned to world -z
    }
    EXPECT_EQ(board->MoveSpeed, 2.5f);
    EXPECT_EQ(board->MoveTime, 1.25f);
    EXPECT_EQ(board->BusyTime, 1.0f);
}

TEST_F(Shuffle, GlidesEveryTileToItsCellIn04SecondsAndSettlesAt125) {
    Load();
    // Frame times of 0.1 s: all arrive in the 4th frame, the glide ends in the 13th.
    for (int frame = 1; frame <= 13; ++frame) {
        RunFrames(1, 0.1f);
        for (auto [x, y] : Occupied()) {
            const cCells& c = At(x, y);
            const float left = eng::Vector3::Distance(c.Cobj->transform().position(), c.NewPos);
            if (frame >= 4) {
                EXPECT_LT(left, 1e-5f) << frame;
            }
            if (frame <= 2 && c.Dist > 0.01f) {
                EXPECT_GT(left, 0.0f) << frame;
            }
            const char* prefix = frame < 13 ? "MJ:" : "MI:";
            EXPECT_EQ(c.Cobj->name(), Name(prefix, c.Idx, x, y)) << frame;
        }
        EXPECT_EQ(PlayScript::ReadyRunFlag, frame == 13) << frame;
    }
}

TEST_F(Shuffle, ALongFrameFinishesTheGlideExactly) {
    Load();
    RunFrames(1, 2.0f);
    EXPECT_TRUE(PlayScript::ReadyRunFlag);
    for (auto [x, y] : Occupied()) {
        EXPECT_EQ(At(x, y).Cobj->transform().position(), At(x, y).NewPos);
        EXPECT_EQ(At(x, y).Cobj->name(), Name("MI:", At(x, y).Idx, x, y));
    }
}

TEST_F(Shuffle, LeavesOrExchangesTwoTilesAtRandom) {
    Load();
    ClearTiles();
    PutTile(2, 2, 1);
    PutTile(7, 9, 2);
    std::set<int> seen;
    for (int i = 0; i < 40 && seen.size() < 2; ++i) {
        board->RandomStartup(false);
        seen.insert(At(2, 2).Type);
        EXPECT_EQ(Occupied().size(), 2u);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(Shuffle, OnAnEmptyBoardOnlySetsTheTimers) {
    Load();
    ClearTiles();
    board->MoveTime = board->BusyTime = 0;
    board->RandomStartup(false);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(board->MoveTime, 1.25f);
    EXPECT_EQ(board->BusyTime, 1.0f);
}

TEST_F(Shuffle, ATileThatKeepsItsCellStaysPutButIsRenamed) {
    Load();
    ClearTiles();
    eng::GameObject* only = PutTile(3, 3, 1);
    const eng::Vector3 at = only->transform().position();
    board->RandomStartup(false);
    EXPECT_EQ(At(3, 3).Dist, 0.0f);
    EXPECT_EQ(only->name(), Name("MJ:", At(3, 3).Idx, 3, 3));
    RunFrames(1, 0.1f);
    EXPECT_EQ(only->transform().position(), at);
}

}  // namespace
