// Shuffle and glide: the same tiles on the same cells in a new order, names, timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "board_scene.h"

namespace {

class Shuffle : public BoardScene {
protected:
    struct Tile {
        int idx, type;
        const eng::SceneObject* object;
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
        eng::SceneObject* o = At(x, y).Cobj.get();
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
    eng::SceneObject* only = PutTile(3, 3, 1);
    const eng::Vector3 at = only->transform().position();
    board->RandomStartup(false);
    EXPECT_EQ(At(3, 3).Dist, 0.0f);
    EXPECT_EQ(only->name(), Name("MJ:", At(3, 3).Idx, 3, 3));
    RunFrames(1, 0.1f);
    EXPECT_EQ(only->transform().position(), at);
}

// The shuffle in steps against a plain transcription: the occupied cells in scan order, 500
// swaps of whole cells a and b per step, a drawn before b.
TEST_F(Shuffle, InStepsDrawsThePlainShuffleAndCountsItAsTheGridIsCounted) {
    Load();
    eng::random::LocalRandom thin(3);
    struct Slot {
        int x, y;
        int idx, type;
        const eng::SceneObject* object;
        bool operator==(const Slot&) const = default;
    };
    const auto slots = [&] {
        std::vector<Slot> v;
        for (int y = 0; y < board->ExtDefMaxY; ++y)
            for (int x = 0; x < MakeCube::DefMaxX; ++x)
                if (At(x, y).Idx > 0)
                    v.push_back({x, y, At(x, y).Idx, At(x, y).Type, At(x, y).Cobj.get()});
        return v;
    };
    for (int percent : {100, 60, 30, 8}) {
        for (int y = 0; y < board->ExtDefMaxY; ++y)
            for (int x = 0; x < MakeCube::DefMaxX; ++x)
                if (At(x, y).Idx > 0 && thin.Range(100) >= percent) At(x, y).Idx = -1;
        for (int steps : {1, 3}) {
            SCOPED_TRACE(testing::Message() << percent << "% " << steps << " steps");
            std::vector<Slot> expected = slots();
            eng::random::Seed(1000 + static_cast<std::uint64_t>(percent + steps));
            const int n = static_cast<int>(expected.size());
            for (int k = 0; k < steps && n > 0; ++k) {  // thinning may leave no tile
                std::array<std::uint16_t, 1000> draws;  // each step: 500 swaps, 1000 draws
                eng::random::FillSmallRange(n, draws.data(), 1000);
                for (std::size_t i = 0; i < draws.size(); i += 2) {
                    const std::size_t a = draws[i], b = draws[i + 1];
                    std::swap(expected[a].idx, expected[b].idx);
                    std::swap(expected[a].type, expected[b].type);
                    std::swap(expected[a].object, expected[b].object);
                }
            }
            const int nextDraw = eng::random::Range(1000);

            eng::random::Seed(1000 + static_cast<std::uint64_t>(percent + steps));
            board->BeginShuffle();
            for (int k = 0; k < steps; ++k) board->ShuffleStep();
            board->TrackPosCount = -1;
            const int pairs = board->CountShuffled();
            const int hits[4] = {board->enPairHitX1, board->enPairHitY1, board->enPairHitX2,
                                 board->enPairHitY2};
            const int trackCount = board->TrackPosCount;
            const eng::Vector3 track[2] = {board->TrackPos0, board->TrackPos1};
            board->EndShuffle();
            EXPECT_EQ(eng::random::Range(1000), nextDraw) << "the same number of draws";
            EXPECT_EQ(slots(), expected);

            board->TrackPosCount = -1;
            EXPECT_EQ(board->CheckEnPairAmount(), pairs);
            EXPECT_EQ(board->enPairHitX1, hits[0]);
            EXPECT_EQ(board->enPairHitY1, hits[1]);
            EXPECT_EQ(board->enPairHitX2, hits[2]);
            EXPECT_EQ(board->enPairHitY2, hits[3]);
            EXPECT_EQ(board->TrackPosCount, trackCount);
            if (trackCount == 2) {
                EXPECT_EQ(board->TrackPos0, track[0]);
                EXPECT_EQ(board->TrackPos1, track[1]);
            }
        }
    }
}

}  // namespace
