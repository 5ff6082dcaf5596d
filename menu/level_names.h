#pragma once
// The names the menu gives the difficulties and levels (ids of the strings table), also shown
// by the game scene and on Continue.
#include "platform/strings.h"

namespace menu {

// "" for a level or difficulty the game has not.
constexpr eng::TextId LevelNameId(int level) {
    constexpr eng::TextId kNames[] = {eng::TextId{"level.easy"}, eng::TextId{"level.medium"},
                                      eng::TextId{"level.hard"}, eng::TextId{"level.expert"}};
    return level >= 0 && level < 4 ? kNames[level] : eng::TextId{""};
}

constexpr eng::TextId DifficultyNameId(int diff) {
    switch (diff) {
        case 0:
            return eng::TextId{"menu.relaxed"};
        case 1:
            return eng::TextId{"menu.classic"};
        case 10:
            return eng::TextId{"menu.challenge"};
        default:
            return eng::TextId{""};
    }
}

}  // namespace menu
