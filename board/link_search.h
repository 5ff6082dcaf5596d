#pragma once
// The link path search on an occupancy snapshot. The result and the corner points are those
// of the board's search order: A's sweeps right, left, up, down, nearest corner P first; for
// each P the path through (P.x, B.y) before the one through (B.x, P.y).
#include "board/occupancy.h"

struct LinkCorners {
    int px = 0, py = 0;  // corner P on A's leg
    int qx = 0, qy = 0;  // corner Q on B's leg
};

// 0 no path, 1 linked through P and Q (written to `out`), 2 orthogonal neighbours.
// A and B must lie inside the search area; no allocation, O(columns + rows).
int FindLink(const BoardOccupancy& o, int ax, int ay, int bx, int by, LinkCorners& out);
