// The pair the first-play guidance shows: the one the last pair count found, joined by the
// board's own link search, with the line a removal of it would draw.
#include <cmath>

#include "board/make_cube.h"

std::optional<game::BoardExtent::JoinedPair> MakeCube::PairToShow() {
    if (MoveTime > 0 || RepTime > 0 || enPairHitX1 < 0 || enPairHitX2 < 0) return std::nullopt;
    const int last = kGridSize - 1;
    for (int v : {enPairHitX1, enPairHitY1, enPairHitX2, enPairHitY2})
        if (v > last) return std::nullopt;
    const auto occupied = [this](int x, int y) {
        return Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Idx > 0;
    };
    if (!occupied(enPairHitX1, enPairHitY1) || !occupied(enPairHitX2, enPairHitY2))
        return std::nullopt;
    // The search keeps its corners in TrackPos0/1; a tap's own search sets them again.
    if (CaleMatch(enPairHitY2, enPairHitX2, enPairHitY1, enPairHitX1) == 0) return std::nullopt;
    JoinedPair p;
    p.x1 = enPairHitX1;
    p.y1 = enPairHitY1;
    p.x2 = enPairHitX2;
    p.y2 = enPairHitY2;
    p.first = {CaleLocPointX(p.x1), CaleLocPointY(p.y1), 0};
    p.second = {CaleLocPointX(p.x2), CaleLocPointY(p.y2), 0};
    p.cellHeight = std::fabs(MastStep.y);
    eng::Vector3 from = p.first, to = p.second;
    const eng::Vector3 corner0 = TrackPos0, corner1 = TrackPos1;
    p.line = LinkLinePoints(from, to);
    TrackPos0 = corner0;  // as the search left them
    TrackPos1 = corner1;
    return p;
}
