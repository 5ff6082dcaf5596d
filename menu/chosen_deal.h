#pragma once
// The deal of the level chosen now: an ordinary one from the shared random source, or the
// board of a deal code (the daily board, a shared link, a command line's), kept in the menu's
// class-wide selections so that Again deals the same board.
#include <optional>

#include "common/deal_code.h"

namespace menu {

[[nodiscard]] std::optional<common::DealCode> ChosenDeal();
// The board of CODE; BEAT_TIME the seconds a link claims (0: none), DAILY_DAY the daily's day
// (0: not the daily board).
void ChooseDeal(const common::DealCode& code, float beatTime = 0, int dailyDay = 0);
// A level dealt as ever: no code, no daily day, no claimed time.
void ChooseOrdinaryDeal();

}  // namespace menu
