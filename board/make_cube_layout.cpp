// Layout per difficulty, level and screen shape, and the cell-to-world mapping.
#include <algorithm>
#include <string>

#include "board/make_cube.h"
#include "common/board_layouts.h"
#include "common/screen_band.h"
#include "platform/log.h"

namespace {
using Band = eng::ScreenBand;
// The margin rows of a turned board, in pitches: with them a third tall, ten dealt rows fill
// a landscape phone's height with tiles of 36 CSS px.
constexpr float kTurnedMarginShare = 0.1f;
// The world y offset that puts the margin ring (rows 0 .. `defMaxY`, half a pitch beyond) on
// y = 0, by the cell-to-world mapping of CaleLocPointY.
float CentredOffsetY(int defMaxY, float pitch) {
    const float m = static_cast<float>(static_cast<int>(static_cast<float>(defMaxY) * 0.5f));
    const float bottom = (0 - m) - 0.05f, top = (static_cast<float>(defMaxY) - m) - 0.05f;
    return -pitch * (bottom + top) / 2;
}

}  // namespace

void MakeCube::SetLevel_A0(int /*rel*/) {
    eng::LogFlow("... SetLevel_A0");
    const Band band = layoutBand_ ? *layoutBand_ : eng::ScreenBandOf(RateWH);
    const common::BoardLayout* row = common::FindBoardLayout(SelDiff, band, SelLevel);
    if (!row) {
        // The menu never starts such a board; fall back to the first level of the
        // difficulty (or difficulty 0) rather than leaving an empty grid.
        eng::Log("MakeCube: no layout for difficulty " + std::to_string(SelDiff) + " level " +
                 std::to_string(SelLevel) + "; using the first level");
        row = common::FindBoardLayout(SelDiff, band, 0);
        if (!row) row = common::FindBoardLayout(0, band, 0);
    }
    int c = row->columns, r = row->rows;
    MastStep = {row->step.x, row->step.y, row->step.z};
    MastScale = {row->scale.x, row->scale.y, row->scale.z};
    ScrOffsetY = row->offsetY;
    const bool turned = layoutTurned_ ? *layoutTurned_ : eng::IsLandscape(RateWH);
    laidOut_ = {band, turned};
    marginShare_ = turned ? kTurnedMarginShare : 1.0f;
    if (turned) {
        // The row turned for a screen wider than tall: the same tiles in swapped columns and
        // rows (the faces stay upright, so the pitches stay), centred between the side panels.
        std::swap(c, r);
        ScrOffsetY = CentredOffsetY(r + 1, MastStep.y);
    }
    ExtDefMaxY = r + 3;
    CardDefAmount = c * r;
    DefMaxX = c + 1;
    DefMaxY = r + 1;
    if (SelFruit == 2) {
        MaxCardStyle = static_cast<int>(TabFruitSprite0b.size());
    } else if (SelFruit == 0) {
        MaxCardStyle = static_cast<int>(TabFruitSprite0a.size());
    } else {
        MaxCardStyle = static_cast<int>(TabFruitSprite1.size());
        MastScale.x *= 0.94f;
    }
    HintScale = {MastScale.x * 4.8f, MastScale.y * 4.5f, MastScale.z * 0.1f};
}

std::optional<game::Box> MakeCube::Ring() const {
    if (DefMaxX <= 0 || DefMaxY <= 0) return std::nullopt;
    const float hx = MastStep.x / 2, hy = MastStep.y / 2 * marginShare_;
    return game::Box{CaleLocPointX(0) - hx, CaleLocPointY(0) - hy, CaleLocPointX(DefMaxX) + hx,
                     CaleLocPointY(DefMaxY) + hy};
}

int MakeCube::ScanMaxX() const {
    return std::clamp(DefMaxX, -1, kGridSize - 1);
}
int MakeCube::ScanMaxY() const {
    return std::clamp(ExtDefMaxY - 1, -1, kGridSize - 1);
}
