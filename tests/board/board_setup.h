#pragma once
// Boards for tests and benchmarks: a controller laid out without a scene, cells filled by hand
// or at random.
#include <memory>
#include <vector>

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

// The seed that gives ten pairless shuffles in a row of a 2 x 2 block of two faces.
constexpr std::uint64_t kTenPairlessSeed = 470750;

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

namespace board_setup {

// A seed of the process-wide random source after which `attempts` shuffles in a row leave
// the board without a pair; the board is left as it was. `likely` is tried first (a search
// takes tens of thousands of seeds). 0 when none is found.
// With `thenAPair`, the shuffle after them must leave a pair: the seed of a reshuffle whose
// first attempt with a pair is attempt `attempts` + 1.
inline std::uint64_t SeedForPairlessShuffles(MakeCube& b, int attempts, std::uint64_t likely = 0,
                                             std::uint64_t maxSeed = 2000000,
                                             bool thenAPair = false) {
    struct Saved {
        int x, y;
        cCells cell;
    };
    std::vector<Saved> saved;
    for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y)
            if (At(b, x, y).Idx > 0) saved.push_back({x, y, At(b, x, y)});
    auto restore = [&] {
        for (const Saved& s : saved) At(b, s.x, s.y) = s.cell;
    };
    for (std::uint64_t i = 0; i < maxSeed; ++i) {
        const std::uint64_t seed = i == 0 ? likely : i;
        if (seed == 0) continue;
        eng::random::Seed(seed);
        int zeros = 0;
        while (zeros < attempts) {
            b.ShuffleTiles();
            if (b.CheckEnPairAmount() > 0) break;
            ++zeros;
        }
        bool pairAfter = false;
        if (zeros == attempts && thenAPair) {
            b.ShuffleTiles();
            pairAfter = b.CheckEnPairAmount() > 0;
        }
        restore();
        if (zeros == attempts && pairAfter == thenAPair) return seed;
    }
    return 0;
}

}  // namespace board_setup
