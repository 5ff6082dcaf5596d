/*
 * Finds the current level's entry in the difficulty table, then steps to its next level or to
 * level 0 of the following entry.
 */
#include "game/level_order.h"

#include "common/level_rules.h"

namespace game {

std::optional<LevelId> NextLevel(LevelId current) {
    for (std::size_t i = 0; i < common::kDifficulties.size(); ++i) {
        const common::DifficultyLevels& d = common::kDifficulties[i];
        if (d.difficulty != current.difficulty) continue;
        if (current.level < 0 || current.level >= d.levels) return std::nullopt;
        // With 3 levels, level 1 leads to 2, while 2 falls through to the next difficulty.
        if (current.level + 1 < d.levels) return LevelId{d.difficulty, current.level + 1};
        if (i + 1 < common::kDifficulties.size())
            return LevelId{common::kDifficulties[i + 1].difficulty, 0};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace game
