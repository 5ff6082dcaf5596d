#pragma once
// The order of play, the final panel's "Next": the levels of each difficulty in turn, the
// difficulties in the menu's order (common/level_rules.h).
#include <optional>

namespace game {

struct LevelId {
    int difficulty = 0, level = 0;
    bool operator==(const LevelId&) const = default;
};

// The level after this one: the next of the same difficulty, after its last the first of the
// next difficulty; none after the very last or for a level outside the order.
std::optional<LevelId> NextLevel(LevelId current);

}  // namespace game
