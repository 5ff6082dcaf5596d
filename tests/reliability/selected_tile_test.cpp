// A tap on the selected tile, made again after the glide's end renamed it ("MJ:" to "MI:"), is
// still a tap on the selected tile: it must not remove the tile as a pair with itself (which
// left a face an odd number of times and a level that could never end).
#include <gtest/gtest.h>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "reliability/play_world.h"

namespace {

using reliability::PlayWorld;

TEST(SelectedTile, TappedAgainUnderItsNewNameIsNotAPairWithItself) {
    PlayWorld w;
    ASSERT_TRUE(w.Open(0, 0));
    MakeCube* b = w.board();
    ASSERT_NE(b, nullptr);
    // Taps are taken again before the glide ends: pick a tile while it still has its old name.
    while (b->BusyTime > 0) w.Frame(1.0f / 30);
    ASSERT_GT(b->MoveTime, 0);
    const cCells& cell = b->Cells[3][4];
    ASSERT_GT(cell.Idx, 0);
    const std::string before = cell.Cobj->name();
    ASSERT_EQ(before.rfind("MJ:", 0), 0u);
    w.engine->Find("Scripts")->Send("SeledObject", before);
    ASSERT_EQ(MakeCube::SeledCount, 1);

    while (b->MoveTime > 0) w.Frame(1.0f / 30);
    const std::string after = cell.Cobj->name();
    ASSERT_EQ(after.rfind("MI:", 0), 0u);
    const int tiles = PlayScript::CardAmount;
    w.engine->Find("Scripts")->Send("SeledObject", after);
    EXPECT_EQ(PlayScript::CardAmount, tiles);
    EXPECT_GT(cell.Idx, 0);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    w.Frame(1.0f / 30);  // the invariants hold
}

}  // namespace
