#pragma once
// The removal check of --check-invariants: every pair the board removes held one face in two
// cells, and the corners it recorded make a path of at most three straight segments through
// empty cells inside the search area; no tile leaves the grid any other way. It watches the
// "StartLine" message that each removal sends, while the two tiles still stand.
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/engine.h"

class MakeCube;

namespace runner {

class RemovalChecker : public eng::EngineObserver {
public:
    void OnMessage(const eng::SceneObject& to, std::string_view name,
                   const eng::MessageArg& arg) override;
    // After each frame: the first broken removal since the last call, or tiles that left the
    // grid without a checked removal; nothing when all is well.
    std::optional<std::string> AfterFrame(const eng::Engine& engine);

private:
    using Cell = std::pair<int, int>;
    std::optional<std::string> CheckRemoval(const MakeCube& board) const;

    const MakeCube* board_ = nullptr;  // the board the occupied cells below belong to
    long long sceneLoads_ = -1;        // and the scene it came with
    std::set<Cell> occupied_;          // cells with a tile after the last frame
    std::set<Cell> removed_;           // cells of the removals checked during this frame
    std::optional<std::string> broken_;
};

}  // namespace runner
