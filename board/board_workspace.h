#pragma once
// Work space of the shuffle and the pair count, sized for every cell of the grid, so that
// neither allocates.
#include <array>
#include <cstdint>

#include "board/board_occupancy.h"
#include "board/c_cells.h"
#include "board/link_search.h"

constexpr int kCellCount = kGridSize * kGridSize;

// A shuffle in progress: the tiles of the occupied cells as they stood when it began and the
// arrangement drawn so far. The grid is written once, when the shuffle ends.
struct ShuffleWork {
    struct Cell {
        std::int8_t x, y;
    };
    std::array<Cell, kCellCount> cells{};          // the occupied cells, in scan order
    std::array<int, kCellCount> idx{}, type{};     // their tiles when the shuffle began
    std::array<std::uint16_t, kCellCount> from{};  // cell k gets the tile of cell from[k]
    std::array<eng::Ref<eng::SceneObject>, kCellCount> objects;  // tile objects in transit
    int count = 0;
    bool open = false;
    bool counted = false;  // the count's tile list has been taken for this shuffle
};

// One tile of the pair count, in count order.
struct CountSlot {
    TileReach reach;  // none when boxed in
    std::int8_t x = 0, y = 0;
    std::int16_t up = -1;    // count index of the tile right above, -1 none
    bool boxed = false;      // no empty orthogonal neighbour: links only to a neighbour
    bool rightNext = false;  // the next tile in count order is the one to the right
};

// The tiles of the count and their faces. The list depends on the occupancy only; the
// faces are those of the arrangement being counted.
struct CountWork {
    std::array<CountSlot, kCellCount> slots{};
    std::array<std::int16_t, kCellCount> open{};  // count indices of the tiles not boxed in
    std::array<int, kCellCount + 1> type{};       // one past the last tile: a sentinel
    std::array<std::int16_t, kCellCount> next{};  // next tile of the same face group, -1 none
    std::array<bool, kCellCount + 1> used{};
    ClearSpans spans{};
    int count = 0, openCount = 0;
};
