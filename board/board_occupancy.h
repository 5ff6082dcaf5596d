#pragma once
// A snapshot of which cells of the search area hold a tile, one bit per cell, by row and by
// column, so that a straight run of cells is tested with a mask and a sweep ends with one
// count of zero bits.
#include <array>
#include <bit>
#include <cstdint>

#include "board/c_cells.h"

constexpr int kGridSize = 50;
using CellGrid = std::array<std::array<cCells, kGridSize>, kGridSize>;  // [x][y]

struct BoardOccupancy {
    std::array<std::uint64_t, kGridSize> row{};  // row[y] bit x: cell (x, y) holds a tile
    std::array<std::uint64_t, kGridSize> col{};  // col[x] bit y
    int maxX = -1, maxY = -1;                    // search area: columns 0..maxX, rows 0..maxY
    std::uint64_t xSpan = 0, ySpan = 0;          // bits 0..maxX, 0..maxY

    // Reads Idx of every cell in columns 0..maxX and rows 0..maxY (clamped to the grid).
    void Build(const CellGrid& cells, int lastColumn, int lastRow);

    [[nodiscard]] bool Inside(int x, int y) const {
        return x >= 0 && x <= maxX && y >= 0 && y <= maxY;
    }
    [[nodiscard]] std::uint64_t EmptyInRow(int y) const {
        return ~row[static_cast<std::size_t>(y)] & xSpan;
    }
    [[nodiscard]] std::uint64_t EmptyInColumn(int x) const {
        return ~col[static_cast<std::size_t>(x)] & ySpan;
    }
};

namespace bits {
inline std::uint64_t Bit(int i) {
    return std::uint64_t{1} << i;
}
// Bits lo..hi inclusive (lo <= hi < 63).
inline std::uint64_t Span(int lo, int hi) {
    return ((Bit(hi) << 1) - 1) & ~(Bit(lo) - 1);
}
// The block of consecutive set bits of m that holds bit i; 0 when bit i is clear. m must
// leave bit 63 clear.
inline std::uint64_t RunAround(std::uint64_t m, int i) {
    if (!((m >> i) & 1)) return 0;
    const int hi = i + std::countr_zero(~m >> i) - 1;
    const std::uint64_t below = ~m & (Bit(i) - 1);
    const int lo = below ? 64 - std::countl_zero(below) : 0;
    return Span(lo, hi);
}
// The runs of set bits of m right above and right below bit i, bit i left out: the cells a
// tile at i reaches along a line whose empty cells are m. m must leave bit 63 clear.
inline std::uint64_t RunsBeside(std::uint64_t m, int i) {
    const std::uint64_t above = m & ~(m + Bit(i + 1));  // the carry clears the run above i
    const std::uint64_t under = Bit(i) - 1;
    const int lo = 64 - std::countl_zero(~m & under);  // just above the nearest clear bit
    return above | (under & ~(Bit(lo) - 1));
}
inline int Lowest(std::uint64_t m) {
    return std::countr_zero(m);
}
inline int Highest(std::uint64_t m) {
    return 63 - std::countl_zero(m);
}
}  // namespace bits
