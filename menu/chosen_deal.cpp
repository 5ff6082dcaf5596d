/*
 * Moves a deal code into and out of MenuScript's static selections, where SelDealt alone decides
 * whether the stored seed counts.
 */
#include "menu/chosen_deal.h"

#include "menu/menu_script.h"

namespace menu {

std::optional<common::DealCode> ChosenDeal() {
    if (!MenuScript::SelDealt) return std::nullopt;
    return common::DealCode{MenuScript::SelDiff, MenuScript::SelLevel, MenuScript::SelSeed};
}

void ChooseDeal(const common::DealCode& code, float beatTime, int dailyDay) {
    MenuScript::SelDiff = code.difficulty;
    MenuScript::SelLevel = code.level;
    MenuScript::SelSeed = code.seed;
    MenuScript::SelDealt = true;
    MenuScript::SelBeatTime = beatTime;
    MenuScript::SelDailyDay = dailyDay;
    // Cleared here, so a caller that continues a saved level has to set SelResume after this call.
    MenuScript::SelResume = false;
}

void ChooseOrdinaryDeal() {
    MenuScript::SelDealt = false;
    MenuScript::SelSeed = 0;
    MenuScript::SelBeatTime = 0;
    MenuScript::SelDailyDay = 0;
}

}  // namespace menu
