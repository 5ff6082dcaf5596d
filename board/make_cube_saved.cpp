// A saved level's board: its tiles put back on their cells instead of a new deal, and the
// cells as a save takes them.
#include <string>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/log.h"

void MakeCube::UseSavedLayout(const menu::SavedLevel& saved) {
    SelDiff = saved.difficulty;
    SelLevel = saved.level;
    SelFruit = saved.fruit;
    layoutBand_ = saved.band;
    layoutTurned_ = saved.turned;
}

void MakeCube::CreateSavedCubes(const menu::SavedLevel& saved) {
    for (int i = 0; i < MaxCardStyle && i < static_cast<int>(TabDefInit.size()); ++i)
        TabDefInit[static_cast<std::size_t>(i)] = i;
    // The check matched the saved layout to this one; a board of another size takes nothing.
    if (saved.columns != DefMaxX - 1 || saved.rows != DefMaxY - 1 || saved.columns >= kGridSize ||
        saved.rows + 2 >= kGridSize) {
        eng::Log("MakeCube: the saved level's layout is not this board's; dealing anew");
        RandomInitval();
        CreateCube(0);
        return;
    }
    const eng::Template* tile = engine().LoadTemplate("fc_apple");
    int left = 0;
    for (int y = 1; y <= saved.rows; ++y)
        for (int x = 1; x <= saved.columns; ++x) {
            const menu::SavedCell& s = saved.At(x, y);
            if (s.idx > 0) {
                PlaceTile(tile, x, y, s.idx, s.type);
                ++left;
            } else {  // removed: no tile, the face kept as the cell had it
                cCells& cell = Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                cell.Type = s.type;
                cell.Idx = s.idx;
            }
        }
    PlayScript::CardAmount = left;
}

void MakeCube::StartResumedGlide() {
    // The tiles stand on their cells already: the opening glide keeps them there, so that the
    // start waits for it as after a deal.
    SetGlideTargets();
    MoveSpeed = 2.5f;
    MoveTime = 1.25f;
    BusyTime = 1;
}

bool MakeCube::SaveCells(menu::SavedLevel& into) const {
    const int columns = DefMaxX - 1, rows = DefMaxY - 1;
    if (columns <= 0 || rows <= 0 || columns >= kGridSize || rows >= kGridSize) return false;
    into.difficulty = SelDiff;
    into.level = SelLevel;
    into.fruit = SelFruit;
    into.band = laidOut_.band;
    into.turned = laidOut_.turned;
    into.columns = columns;
    into.rows = rows;
    into.cells.clear();
    into.cells.reserve(static_cast<std::size_t>(columns * rows));
    for (int y = 1; y <= rows; ++y)
        for (int x = 1; x <= columns; ++x) {
            const cCells& c = Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            into.cells.push_back({c.Idx, c.Type});
        }
    return true;
}
