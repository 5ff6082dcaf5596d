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

// The difficulties in the menu's order and how many levels each offers: 0, 1 and 10, each with
// levels 0 .. 2; difficulty 1 also has level 3.
struct DifficultyLevels {
    int difficulty, levels;
};
inline constexpr std::array<DifficultyLevels, 3> kDifficulties = {{{0, 3}, {1, 4}, {10, 3}}};

constexpr bool LevelExists(int diff, int level) {
    for (const DifficultyLevels& d : kDifficulties)
        if (d.difficulty == diff) return level >= 0 && level < d.levels;
    return false;
}

}  // namespace common
