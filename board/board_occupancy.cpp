/*
 * Turns the grid's tile numbers into bit masks by row and by column in one pass, so that both
 * views agree.
 */
#include "board/board_occupancy.h"

void BoardOccupancy::Build(const CellGrid& cells, int lastColumn, int lastRow) {
    using bits::Bit;
    // A lastColumn of 60 becomes 49; -1 leaves no columns and a span of 0.
    maxX = lastColumn < kGridSize ? lastColumn : kGridSize - 1;
    maxY = lastRow < kGridSize ? lastRow : kGridSize - 1;
    xSpan = maxX >= 0 ? bits::Span(0, maxX) : 0;
    ySpan = maxY >= 0 ? bits::Span(0, maxY) : 0;
    row.fill(0);
    col.fill(0);
    for (int x = 0; x <= maxX; ++x) {
        const auto& column = cells[static_cast<std::size_t>(x)];
        std::uint64_t c = 0;
        for (int y = 0; y <= maxY; ++y) {
            if (column[static_cast<std::size_t>(y)].Idx > 0) {
                c |= Bit(y);
                row[static_cast<std::size_t>(y)] |= Bit(x);
            }
        }
        col[static_cast<std::size_t>(x)] = c;
    }
}
