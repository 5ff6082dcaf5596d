#pragma once
// Saved levels for tests: a sound one of any layout the game has, to damage or to resume.
#include "common/board_layouts.h"
#include "menu/saved_level.h"

namespace testing_levels {

// A level of DIFF, LEVEL on a BAND screen with fruit style 0: tile numbers in deal order, the
// faces in pairs of neighbours, and the first REMOVED pairs gone.
inline menu::SavedLevel SoundLevel(int diff = 1, int level = 0,
                                   eng::ScreenBand band = eng::ScreenBand::Narrow,
                                   int removedPairs = 10, bool turned = false) {
    menu::SavedLevel s;
    s.difficulty = diff;
    s.level = level;
    s.band = band;
    const common::BoardLayout* layout = common::FindBoardLayout(diff, band, level);
    s.turned = turned;
    s.columns = turned ? layout->rows : layout->columns;
    s.rows = turned ? layout->columns : layout->rows;
    const int n = s.columns * s.rows;
    for (int k = 0; k < n; ++k)
        s.cells.push_back({k < 2 * removedPairs ? -1 : k + 1, (k / 2) % 31});
    s.time = 83.25f;
    s.hints = level == 0 ? 4 : 0;
    s.reshuffles = level == 0 ? 2 : 0;
    return s;
}

}  // namespace testing_levels
