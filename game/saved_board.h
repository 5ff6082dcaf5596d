#pragma once
// What the game scene keeps of the board when it saves a level in progress: the board's
// component on "Scripts" offers it, found there by this interface.
#include "menu/saved_level.h"

namespace game {

class SavedBoard {
public:
    // Fills the layout and cells of INTO as they stand (a glide as at its end); false while
    // there is no board to save.
    virtual bool SaveCells(menu::SavedLevel& into) const = 0;

protected:
    SavedBoard() = default;
    SavedBoard(const SavedBoard&) = default;
    SavedBoard& operator=(const SavedBoard&) = default;
    ~SavedBoard() = default;
};

}  // namespace game
