#pragma once
// The link path search on an occupancy snapshot. The result and the corner points are those
// of the board's search order: A's sweeps right, left, up, down, nearest corner P first; for
// each P the path through (P.x, B.y) before the one through (B.x, P.y).
#include <array>

#include "board/board_occupancy.h"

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
    return {bits::RunsBeside(o.EmptyInRow(y), x), bits::RunsBeside(o.EmptyInColumn(x), y)};
}

// 0 no path, 1 linked through P and Q (written to `out`), 2 orthogonal neighbours.
// A and B must lie inside the search area; no allocation, O(columns + rows).
int FindLink(const BoardOccupancy& o, int ax, int ay, int bx, int by, LinkCorners& out);
// The same with the reaches of A and B taken beforehand (ReachOf on the same occupancy).
int FindLink(const BoardOccupancy& o, int ax, int ay, TileReach a, int bx, int by, TileReach b,
             LinkCorners& out);

// For every two rows lo <= hi of the search area the columns clear from row lo to row hi,
// and for every two columns the rows clear between them, so that a link test between two
// tiles takes constant time.
struct ClearSpans {
    std::array<std::array<std::uint64_t, kGridSize>, kGridSize> columnsBetweenRows;
    std::array<std::array<std::uint64_t, kGridSize>, kGridSize> rowsBetweenColumns;
    void Build(const BoardOccupancy& o);
};

// Whether FindLink finds a path between two tiles (both cells occupied), without the
// corners: a neighbour, one leg of each meeting at a corner cell, or legs sharing a column
// (row) that is clear between them. Reaches and spans of the same occupancy.
inline bool TilesLink(const ClearSpans& c, int ax, int ay, TileReach a, int bx, int by,
                      TileReach b) {
    const int dx = bx - ax, dy = by - ay;
    const bool neighbours =
        (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
    const std::uint64_t corner = ((a.row >> bx) & (b.col >> ay)) | ((a.col >> by) & (b.row >> ax));
    const auto lo = [](int p, int q) { return static_cast<std::size_t>(p < q ? p : q); };
    const auto hi = [](int p, int q) { return static_cast<std::size_t>(p < q ? q : p); };
    const std::uint64_t column = a.row & b.row & c.columnsBetweenRows[lo(ay, by)][hi(ay, by)];
    const std::uint64_t row = a.col & b.col & c.rowsBetweenColumns[lo(ax, bx)][hi(ax, bx)];
    return neighbours | ((corner & 1) != 0) | ((column | row) != 0);
}
