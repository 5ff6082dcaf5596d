// The pair count: how many pairs of the board a link can join.
#include <algorithm>
#include <cstdlib>

#include "board/link_search.h"
#include "board/make_cube.h"
#include "platform/engine.h"

int MakeCube::CheckEnPairAmount() {
    RefreshOccupancy();
    TakeCountSlots();
    for (int k = 0; k < count_.count; ++k) {
        const CountSlot& s = count_.slots[static_cast<std::size_t>(k)];
        count_.type[static_cast<std::size_t>(k)] =
            Cells[static_cast<std::size_t>(s.x)][static_cast<std::size_t>(s.y)].Type;
    }
    return CountPairsOfSlots();
}

void MakeCube::TakeCountSlots() {
    // Tiles in count order: rows 0 .. DefMaxY - 1, columns 0 .. DefMaxX - 1.
    const BoardOccupancy& o = occupancy_;
    const int lastX = std::min(DefMaxX - 1, o.maxX);
    const int lastY = std::min(DefMaxY - 1, o.maxY);
    int n = 0, open = 0;
    if (lastX >= 0) {
        const std::uint64_t columns = bits::Span(0, lastX);
        std::array<std::int16_t, 64> lastInColumn;  // count index of the column's latest tile
        lastInColumn.fill(-1);
        std::uint64_t below = 0;  // the tiles of the row before
        for (int y = 0; y <= lastY; ++y) {
            const std::uint64_t tiles = o.row[static_cast<std::size_t>(y)] & columns;
            // Tiles with an empty orthogonal neighbour inside the search area.
            const std::uint64_t empty = o.EmptyInRow(y);
            std::uint64_t nextToEmpty = (empty << 1) | (empty >> 1);
            if (y > 0) nextToEmpty |= o.EmptyInRow(y - 1);
            if (y < o.maxY) nextToEmpty |= o.EmptyInRow(y + 1);
            const std::uint64_t notBoxed = tiles & nextToEmpty;
            for (std::uint64_t m = tiles; m; m &= m - 1) {
                const int x = bits::Lowest(m);
                const bool boxed = !((notBoxed >> x) & 1);
                std::int16_t& under = lastInColumn[static_cast<std::size_t>(x)];
                if ((below >> x) & 1)
                    count_.slots[static_cast<std::size_t>(under)].up = static_cast<std::int16_t>(n);
                under = static_cast<std::int16_t>(n);
                CountSlot& s = count_.slots[static_cast<std::size_t>(n)];
                s.reach = boxed ? TileReach{} : ReachOf(o, x, y);
                s.x = static_cast<std::int8_t>(x);
                s.y = static_cast<std::int8_t>(y);
                s.up = -1;
                s.boxed = boxed;
                s.rightNext = x < lastX && ((tiles >> (x + 1)) & 1);
                if (!boxed)
                    count_.open[static_cast<std::size_t>(open++)] = static_cast<std::int16_t>(n);
                ++n;
            }
            below = tiles;
        }
    }
    count_.count = n;
    count_.openCount = open;
    if (open > 1) count_.spans.Build(o);
}

int MakeCube::CountPairsOfSlots() {
    enPairAmounmt = 0;
    enPairHitX1 = enPairHitY1 = enPairHitX2 = enPairHitY2 = -1;
    const BoardOccupancy& o = occupancy_;
    CountWork& w = count_;
    const int n = w.count;
    const auto slot = [&w](int k) -> const CountSlot& {
        return w.slots[static_cast<std::size_t>(k)];
    };
    const auto type = [&w](int k) { return w.type[static_cast<std::size_t>(k)]; };
    const auto used = [&w](int k) -> bool& { return w.used[static_cast<std::size_t>(k)]; };
    const auto next = [&w](int k) -> std::int16_t& { return w.next[static_cast<std::size_t>(k)]; };

    // The tiles not boxed in, each linked to the next one of its face group. Faces are
    // grouped by their low bits; equality is checked.
    constexpr int kGroups = 64;
    const auto group = [](int t) { return static_cast<unsigned>(t) % kGroups; };
    std::array<std::int16_t, kGroups> firstOfGroup;  // built from the back: the group's
    firstOfGroup.fill(-1);                           // first tile after the one at hand
    for (int k = w.openCount - 1; k >= 0; --k) {
        const std::int16_t s = w.open[static_cast<std::size_t>(k)];
        std::int16_t& first = firstOfGroup[group(type(s))];
        next(s) = first;
        first = s;
    }
    std::fill_n(w.used.begin(), n, false);
    used(n) = true;  // the sentinel behind the last tile: never a candidate

    // Each tile takes the first tile after it in count order of its face that it links with.
    // A neighbour always links; a boxed-in tile links with nothing else. Tests whose outcome
    // is random are combined with & rather than branched on: a reshuffle counts new
    // arrangements, whose branches the processor cannot learn.
    int pairA = -1, pairB = -1;
    LinkCorners corners;
    for (int i = 0; i < n; ++i) {
        if (used(i)) continue;
        const int t = type(i);
        const auto candidate = [&](int j) { return int{!used(j)} & int{type(j) == t}; };
        const CountSlot& a = slot(i);
        int partner = -1;
        if (a.rightNext & candidate(i + 1)) {
            partner = i + 1;  // the tile to the right comes first
        } else {
            const int up = a.up >= 0 ? a.up : n;  // the sentinel when there is none
            const bool upFree = candidate(up);
            if (!a.boxed) {
                // A free tile above links for sure: only tiles before it can come first.
                const int end = upFree ? up : n;
                for (int j = next(i); j >= 0 && j < end; j = next(j)) {
                    const CountSlot& b = slot(j);
                    if (candidate(j) & TilesLink(w.spans, a.x, a.y, a.reach, b.x, b.y, b.reach)) {
                        partner = j;
                        break;
                    }
                }
            }
            if (partner < 0 && upFree) partner = up;
        }
        if (partner < 0) continue;
        used(i) = used(partner) = true;
        if (++enPairAmounmt == 1) {
            enPairHitX1 = a.x;
            enPairHitY1 = a.y;
            enPairHitX2 = slot(partner).x;
            enPairHitY2 = slot(partner).y;
        }
        pairA = i;
        pairB = partner;
    }

    // The last search of the count: after the last pair no tile changes state, so a tile
    // after it that is left with a face twin after it was searched against each twin, the
    // last twin last, and the last such tile was the count's last search.
    int lastA = pairA, lastB = pairB;
    std::array<std::int16_t, kGroups> lastOfGroup;  // the unpaired tiles seen, by group
    lastOfGroup.fill(-1);
    for (int i = n - 1; i > pairA; --i) {
        if (used(i)) continue;
        const int t = type(i);
        int twin = lastOfGroup[group(t)];
        while (twin >= 0 && type(twin) != t) twin = next(twin);
        if (twin >= 0) {
            lastA = i;
            lastB = twin;
            break;
        }
        next(i) = lastOfGroup[group(t)];
        lastOfGroup[group(t)] = static_cast<std::int16_t>(i);
    }
    if (lastA >= 0) {
        // Leave the corner fields as the last search of the count leaves them.
        TrackPosCount = 0;
        if (FindLink(o, slot(lastA).x, slot(lastA).y, slot(lastB).x, slot(lastB).y, corners) == 1)
            CaleTrackPoint(corners.qy, corners.qx, corners.py, corners.px);
    }
    return enPairAmounmt;
}
