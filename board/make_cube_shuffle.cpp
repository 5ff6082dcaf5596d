// Shuffle: the tiles change cells among the occupied ones, then glide to them.
#include <array>
#include <utility>

#include "board/make_cube.h"
#include "platform/random.h"

void MakeCube::BeginShuffle() {
    EndShake();  // the tiles glide from where they rest
    if (shuffle_.open) EndShuffle();
    int n = 0;
    ForEachTileCell([&](cCells& c, int x, int y) {
        const auto k = static_cast<std::size_t>(n);
        shuffle_.cells[k] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
        shuffle_.idx[k] = c.Idx;
        shuffle_.type[k] = c.Type;
        shuffle_.from[k] = static_cast<std::uint16_t>(n);
        ++n;
    });
    shuffle_.count = n;
    shuffle_.open = true;
    shuffle_.counted = false;
}

void MakeCube::ShuffleStep() {
    if (!shuffle_.open) return;
    // 500 swaps of the tiles on cells a and b, each drawn below the number of tiles.
    const int n = shuffle_.count;
    std::uint16_t* from = shuffle_.from.data();
    eng::random::LocalRandom& deal = eng::random::Dealing();
    std::array<std::uint16_t, 64> draws;  // drawn a block at a time, between the swaps
    for (int done = 0; done < 1000; done += 64) {
        const int size = 1000 - done < 64 ? 1000 - done : 64;
        deal.FillSmallRange(n, draws.data(), size);
        for (std::size_t i = 0; i < static_cast<std::size_t>(size); i += 2)
            std::swap(from[draws[i]], from[draws[i + 1]]);
    }
}

int MakeCube::CountShuffled() {
    if (!shuffle_.open) return CheckEnPairAmount();
    if (!shuffle_.counted) {
        // A shuffle leaves every cell occupied or empty as it was.
        RefreshOccupancy();
        TakeCountSlots();
        shuffle_.counted = true;
    }
    // The count's tiles are the first ones of the shuffle's scan order.
    for (int k = 0; k < count_.count; ++k)
        count_.type[static_cast<std::size_t>(k)] =
            shuffle_.type[shuffle_.from[static_cast<std::size_t>(k)]];
    return CountPairsOfSlots();
}

void MakeCube::EndShuffle() {
    if (!shuffle_.open) return;
    shuffle_.open = false;
    const auto cell = [this](std::size_t k) -> cCells& {
        const ShuffleWork::Cell at = shuffle_.cells[k];
        return Cells[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)];
    };
    const auto n = static_cast<std::size_t>(shuffle_.count);
    for (std::size_t k = 0; k < n; ++k) shuffle_.objects[k] = std::move(cell(k).Cobj);
    for (std::size_t k = 0; k < n; ++k) {
        cCells& c = cell(k);
        const std::size_t f = shuffle_.from[k];
        c.Idx = shuffle_.idx[f];
        c.Type = shuffle_.type[f];
        c.Cobj = std::move(shuffle_.objects[f]);
    }
}

void MakeCube::ShuffleTiles() {
    BeginShuffle();
    ShuffleStep();
    EndShuffle();
}

void MakeCube::RandomStartup(bool /*flag*/) {
    ShuffleTiles();
    SetGlideTargets();
    MoveSpeed = 2.5f;
    MoveTime = 1.25f;
    BusyTime = 1;
}
