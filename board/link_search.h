#pragma once
// The link path search on an occupancy snapshot. The result and the corner points are those
// of the board's search order: A's sweeps right, left, up, down, nearest corner P first; for
// each P the path through (P.x, B.y) before the one through (B.x, P.y).
#include "board/occupancy.h"

struct LinkCorners {
    int px = 0, py = 0;  // corner P on A's leg
    int qx = 0, qy = 0;  // corner Q on B's leg
};

// The cells a tile reaches along its row (bits by column) and its column (bits by row),
// the tile itself excluded.
struct TileReach {
    std::uint64_t row = 0, col = 0;
};
inline TileReach ReachOf(const BoardOccupancy& o, int x, int y) {
    using bits::Bit, bits::RunAround;
    return {RunAround(o.EmptyInRow(y) | Bit(x), x) & ~Bit(x),
            RunAround(o.EmptyInColumn(x) | Bit(y), y) & ~Bit(y)};
}

// 0 no path, 1 linked through P and Q (written to `out`), 2 orthogonal neighbours.
// A and B must lie inside the search area; no allocation, O(columns + rows).
int FindLink(const BoardOccupancy& o, int ax, int ay, int bx, int by, LinkCorners& out);
// The same with the reaches of A and B taken beforehand (ReachOf on the same occupancy).
int FindLink(const BoardOccupancy& o, int ax, int ay, TileReach a, int bx, int by, TileReach b,
             LinkCorners& out);

// Whether FindLink finds a path between two tiles (both cells occupied), without the
// corners: a neighbour, one leg of each meeting at a corner cell, or legs sharing a column
// (row) that is clear between them. Reaches as for FindLink.
bool TilesLink(const BoardOccupancy& o, int ax, int ay, TileReach a, int bx, int by, TileReach b);
