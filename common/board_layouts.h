#pragma once
// The board's layout per difficulty, level and screen band: the board lays its tiles out by
// it, and a saved level is checked against it.
#include "common/screen_band.h"

namespace common {

struct LayoutVector {
    float x, y, z;
};

struct BoardLayout {
    int diff;
    eng::ScreenBand band;
    int level;  // -1: any level
    int columns, rows;
    LayoutVector step, scale;
    float offsetY;
};

// The layout of a difficulty, screen band and level; nullptr where the table has no row.
const BoardLayout* FindBoardLayout(int diff, eng::ScreenBand band, int level);

}  // namespace common
