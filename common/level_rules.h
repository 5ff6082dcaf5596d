#pragma once
// What each level allows (hints and reshuffles, the same at every difficulty), and which levels
// each difficulty offers.
#include <array>
#include <cstddef>

namespace common {

struct LevelRules {
    int hints;
    int reshuffles;
};
inline constexpr std::array<LevelRules, 4> kLevelRules = {{{5, 3}, {3, 1}, {0, 0}, {0, 0}}};

// The rules of a level, nullptr for a level the game has not.
constexpr const LevelRules* RulesOfLevel(int level) {
    return level >= 0 && level < static_cast<int>(kLevelRules.size())
               ? &kLevelRules[static_cast<std::size_t>(level)]
               : nullptr;
}

// The difficulties are 0, 1 and 10, each with levels 0 .. 2; difficulty 1 also has level 3.
constexpr bool LevelExists(int diff, int level) {
    if (diff != 0 && diff != 1 && diff != 10) return false;
    return (level >= 0 && level <= 2) || (diff == 1 && level == 3);
}

}  // namespace common
