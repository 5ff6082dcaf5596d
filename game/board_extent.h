#pragma once
// What the game scene reads of the board it lays the camera and the HUD around: the board's
// component on "Scripts" offers it, found there by this interface.
#include <array>
#include <optional>

#include "game/hud_fit.h"
#include "platform/math.h"

namespace game {

class BoardExtent {
public:
    // The cells with their margin ring in world units; none while the board has no cells.
    [[nodiscard]] virtual std::optional<Box> Ring() const = 0;

    // A removable pair of the board as its own search joins it: the two cells, their tiles'
    // resting points and the link line's four points (world units).
    struct JoinedPair {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        eng::Vector3 first, second;
        std::array<eng::Vector3, 4> line;
        float cellHeight = 0;  // a cell's height
    };
    // The pair the last pair count found; none while it found none or the board is busy.
    [[nodiscard]] virtual std::optional<JoinedPair> PairToShow() = 0;

protected:
    BoardExtent() = default;
    BoardExtent(const BoardExtent&) = default;
    BoardExtent& operator=(const BoardExtent&) = default;
    ~BoardExtent() = default;
};

}  // namespace game
