#pragma once
// The daily board: one deal a day, the same for every player, its day from the device clock
// when Daily is pressed (a day begun stays its board, across midnight too).
#include <string>

#include "platform/strings.h"

namespace menu {

// Chooses DAY's board (day number, UTC) for the next level to load.
void ChooseDailyBoard(int day);
// Its name in the strings table's words: "Daily 4 Jan".
std::string DailyBoardName(const eng::Strings& words, int day);

}  // namespace menu
