#pragma once
// What the game scene reads of the board it lays the camera and the HUD around: the board's
// component on "Scripts" offers it, found there by this interface.
#include <optional>

#include "game/hud_fit.h"

namespace game {

class BoardExtent {
public:
    // The cells with their margin ring in world units; none while the board has no cells.
    [[nodiscard]] virtual std::optional<Box> Ring() const = 0;

protected:
    BoardExtent() = default;
    BoardExtent(const BoardExtent&) = default;
    BoardExtent& operator=(const BoardExtent&) = default;
    ~BoardExtent() = default;
};

}  // namespace game
