#pragma once
// Boards for tests and benchmarks: a controller laid out without a scene, cells filled by hand
// or at random.
#include <memory>

#include "board/make_cube.h"
#include "platform/random.h"

namespace board_setup {

// A controller with the layout of the given selection and screen shape, every cell empty.
inline std::unique_ptr<MakeCube> LaidOut(int diff, int level, float rateWH, int fruit = 0) {
    auto b = std::make_unique<MakeCube>();
    b->SelDiff = diff;
    b->SelLevel = level;
    b->SelFruit = fruit;
    b->RateWH = rateWH;
    b->SetLevel_A0(0);
    return b;
}

inline cCells& At(MakeCube& b, int x, int y) {
    return b.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

inline void Put(MakeCube& b, int x, int y, int type = 0) {
    static int next = 1;
    At(b, x, y).Idx = next++;
    At(b, x, y).Type = type;
}

// Every dealt cell (columns 1..C, rows 1..R) holds a tile of face 0.
inline void FillDealtArea(MakeCube& b) {
    for (int y = 1; y < MakeCube::DefMaxY; ++y)
        for (int x = 1; x < MakeCube::DefMaxX; ++x) Put(b, x, y);
}

// Each dealt cell holds a tile with the given chance (percent), of one of `faces` faces; the
// others are never dealt or removed, at random.
inline void FillRandom(MakeCube& b, int percent, int faces, eng::random::LocalRandom& rng) {
    for (auto& column : b.Cells) column.fill(cCells{});
    int n = 0;
    for (int y = 1; y < MakeCube::DefMaxY; ++y) {
        for (int x = 1; x < MakeCube::DefMaxX; ++x) {
            cCells& c = At(b, x, y);
            if (rng.Range(100) < percent) {
                c.Idx = ++n;
                c.Type = rng.Range(faces);
            } else {
                c.Idx = rng.Range(2) ? -1 : 0;
            }
        }
    }
}

}  // namespace board_setup
