#include <cstdlib>

#include "board/link_search.h"
#include "board/make_cube.h"

using bits::Bit;
using bits::RunAround;

namespace {

// Columns x whose cells in rows lo..hi are all empty.
std::uint64_t ColumnsClearBetweenRows(const BoardOccupancy& o, int lo, int hi) {
    std::uint64_t taken = 0;
    for (int y = lo; y <= hi; ++y) taken |= o.row[static_cast<std::size_t>(y)];
    return ~taken & o.xSpan;
}

// Rows y whose cells in columns lo..hi are all empty.
std::uint64_t RowsClearBetweenColumns(const BoardOccupancy& o, int lo, int hi) {
    std::uint64_t taken = 0;
    for (int x = lo; x <= hi; ++x) taken |= o.col[static_cast<std::size_t>(x)];
    return ~taken & o.ySpan;
}

}  // namespace

int FindLink(const BoardOccupancy& o, int ax, int ay, int bx, int by, LinkCorners& out) {
    if (std::abs(by - ay) + std::abs(bx - ax) == 1) return 2;
    const TileReach a = ReachOf(o, ax, ay);
    if (!(a.row | a.col)) return 0;
    return FindLink(o, ax, ay, a, bx, by, ReachOf(o, bx, by), out);
}

int FindLink(const BoardOccupancy& o, int ax, int ay, TileReach a, int bx, int by, TileReach b,
             LinkCorners& out) {
    if (std::abs(by - ay) + std::abs(bx - ax) == 1) return 2;
    const std::uint64_t aRow = a.row, aCol = a.col, bRow = b.row, bCol = b.col;
    if (!(aRow | aCol) || !(bRow | bCol)) return 0;

    // Each way is tried only where it can give a corner on A's leg: the legs of A and B
    // share a column (row), or the run of the corner cell is the run of A's leg, which
    // holds B's column (row) or A itself.
    if (aRow) {
        // P = (x, ay). Through (x, by): B reaches column x and column x is clear between the
        // rows. Through (bx, ay): B reaches row ay and row ay is clear from x to bx.
        const std::uint64_t viaColumn =
            (aRow & bRow) ? bRow & ColumnsClearBetweenRows(o, ay < by ? ay : by, ay < by ? by : ay)
                          : 0;
        const std::uint64_t viaRow =
            (ay != by && ((bCol >> ay) & 1) && (((aRow | Bit(ax)) >> bx) & 1))
                ? RunAround(o.EmptyInRow(ay), bx)
                : 0;
        const std::uint64_t any = viaColumn | viaRow;
        const std::uint64_t right = any & aRow & ~((Bit(ax) << 1) - 1);
        const std::uint64_t left = any & aRow & (Bit(ax) - 1);
        if (right | left) {
            const int x = right ? bits::Lowest(right) : bits::Highest(left);
            out.px = x;
            out.py = ay;
            if ((viaColumn >> x) & 1) {
                out.qx = x;
                out.qy = by;
            } else {
                out.qx = bx;
                out.qy = ay;
            }
            return 1;
        }
    }
    if (aCol) {
        // P = (ax, y). Through (ax, by): B reaches column ax and column ax is clear from y to
        // by. Through (bx, y): B reaches row y and row y is clear between the columns.
        const std::uint64_t viaColumn =
            (ax != bx && ((bRow >> ax) & 1) && (((aCol | Bit(ay)) >> by) & 1))
                ? RunAround(o.EmptyInColumn(ax), by)
                : 0;
        const std::uint64_t viaRow =
            (aCol & bCol) ? bCol & RowsClearBetweenColumns(o, ax < bx ? ax : bx, ax < bx ? bx : ax)
                          : 0;
        const std::uint64_t any = viaColumn | viaRow;
        const std::uint64_t up = any & aCol & ~((Bit(ay) << 1) - 1);
        const std::uint64_t down = any & aCol & (Bit(ay) - 1);
        if (up | down) {
            const int y = up ? bits::Lowest(up) : bits::Highest(down);
            out.px = ax;
            out.py = y;
            if ((viaColumn >> y) & 1) {
                out.qx = ax;
                out.qy = by;
            } else {
                out.qx = bx;
                out.qy = y;
            }
            return 1;
        }
    }
    return 0;
}

namespace {
// table[lo][hi]: the bits of `span` clear in every one of lines[lo .. hi].
void FillClearSpans(std::array<std::array<std::uint64_t, kGridSize>, kGridSize>& table,
                    const std::array<std::uint64_t, kGridSize>& lines, int last,
                    std::uint64_t span) {
    for (int lo = 0; lo <= last; ++lo) {
        std::uint64_t taken = 0;
        for (int hi = lo; hi <= last; ++hi) {
            taken |= lines[static_cast<std::size_t>(hi)];
            table[static_cast<std::size_t>(lo)][static_cast<std::size_t>(hi)] = ~taken & span;
        }
    }
}
}  // namespace

void ClearSpans::Build(const BoardOccupancy& o) {
    FillClearSpans(columnsBetweenRows, o.row, o.maxY, o.xSpan);
    FillClearSpans(rowsBetweenColumns, o.col, o.maxX, o.ySpan);
}

// --- the board controller's side ---

void MakeCube::RefreshOccupancy() {
    occupancy_.Build(Cells, ScanMaxX(), ScanMaxY());
}

int MakeCube::CaleMatch(int sel2Y, int sel2X, int sel1Y, int sel1X) {
    TrackPosCount = 0;
    if (std::abs(sel2Y - sel1Y) + std::abs(sel2X - sel1X) == 1) return 2;
    RefreshOccupancy();
    if (!occupancy_.Inside(sel1X, sel1Y) || !occupancy_.Inside(sel2X, sel2Y)) return 0;
    LinkCorners c;
    const int r = FindLink(occupancy_, sel1X, sel1Y, sel2X, sel2Y, c);
    if (r == 1) CaleTrackPoint(c.qy, c.qx, c.py, c.px);
    return r;
}

bool MakeCube::CheckCard2Line(int sel2Y, int sel2X, int y1, int x1) {
    const BoardOccupancy& o = occupancy_;
    if (!o.Inside(sel2X, sel2Y) || !o.Inside(x1, y1)) return false;
    // B's right or left sweep meets column x1 in B's row, then its up or down sweep meets
    // row y1 in B's column.
    const TileReach b = ReachOf(o, sel2X, sel2Y);
    if (((b.row >> x1) & 1) && CheckSamedLineX(sel2Y, x1, y1, x1)) return true;
    return ((b.col >> y1) & 1) && CheckSamedLineY(y1, sel2X, y1, x1);
}

bool MakeCube::CheckSamedLineX(int y2, int x2, int y1, int x1) {
    const BoardOccupancy& o = occupancy_;
    if (!o.Inside(x1, y1) || !o.Inside(x1, y2)) return false;
    const int lo = y1 < y2 ? y1 : y2, hi = y1 < y2 ? y2 : y1;
    if (o.col[static_cast<std::size_t>(x1)] & bits::Span(lo, hi)) return false;
    CaleTrackPoint(y2, x2, y1, x1);
    return true;
}

bool MakeCube::CheckSamedLineY(int y2, int x2, int y1, int x1) {
    const BoardOccupancy& o = occupancy_;
    if (!o.Inside(x1, y1) || !o.Inside(x2, y1)) return false;
    const int lo = x1 < x2 ? x1 : x2, hi = x1 < x2 ? x2 : x1;
    if (o.row[static_cast<std::size_t>(y1)] & bits::Span(lo, hi)) return false;
    CaleTrackPoint(y2, x2, y1, x1);
    return true;
}

void MakeCube::CaleTrackPoint(int y2, int x2, int y1, int x1) {
    TrackPosCount = 2;
    TrackPos0 = {CaleLocPointX(x1), CaleLocPointY(y1), 0};
    TrackPos1 = {CaleLocPointX(x2), CaleLocPointY(y2), 0};
}
