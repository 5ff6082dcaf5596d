// The link search, the pair count and the worst automatic reshuffle frame on the largest
// board (12 x 18) at several fill levels, each beside the cell-by-cell reference.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "board/board_setup.h"
#include "board/link_search.h"
#include "board/make_cube.h"
#include "board/reference_link_search.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // malloc-backed new and delete
#endif

// Counts heap allocations, so that each benchmark can report how many it made.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A dealt 12 x 18 board in a headless engine, thinned to a fill level (whole tiles removed).
class Board {
public:
    explicit Board(int percent) : engine_(backend_, ads_) {
        eng::SetLogToStderr(false);
        eng::random::Seed(2024);
        MenuScript::SelDiff = 10;
        MenuScript::SelLevel = 2;
        engine_.LoadSceneFromText("MainGame", R"({"objects": [{"name": "MastObject"},
            {"name": "Scripts", "components": [{"type": "MakeCube"}]}]})");
        board = engine_.Find("Scripts")->GetComponent<MakeCube>();
        eng::random::LocalRandom rng(7);
        const int keep = 216 * percent / 100 / 2 * 2;
        int tiles = 216;
        while (tiles > keep) {
            const int x = 1 + rng.Range(12), y = 1 + rng.Range(18);
            cCells& c = board_setup::At(*board, x, y);
            if (c.Idx <= 0) continue;
            if (auto* o = c.Cobj.get()) engine_.DestroyImmediate(o);
            c.Idx = -1;
            --tiles;
        }
        for (int ay = 1; ay <= 18; ++ay)
            for (int ax = 1; ax <= 12; ++ax)
                for (int by = 1; by <= 18; ++by)
                    for (int bx = 1; bx <= 12; ++bx) {
                        const cCells& a = board_setup::At(*board, ax, ay);
                        const cCells& b = board_setup::At(*board, bx, by);
                        if (a.Idx > 0 && b.Idx > 0 && a.Type == b.Type &&
                            (by * 100 + bx) > (ay * 100 + ax))
                            pairs.push_back({ax, ay, bx, by});
                    }
    }
    struct Pair {
        int ax, ay, bx, by;
    };
    MakeCube* board = nullptr;
    std::vector<Pair> pairs;
    eng::Engine& engine() { return engine_; }

private:
    eng::HeadlessBackend backend_;
    eng::HouseAdService ads_;
    eng::Engine engine_;
};

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_Search_PerPair(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    b.board->RefreshOccupancy();
    LinkCorners c;
    std::size_t i = 0;
    const long before = gAllocations.load();
    for (auto _ : state) {
        const auto& p = b.pairs[i++ % b.pairs.size()];
        benchmark::DoNotOptimize(FindLink(b.board->occupancy(), p.ax, p.ay, p.bx, p.by, c));
    }
    ReportAllocations(state, before);
}

void BM_CaleMatch_PerPair(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    const long before = gAllocations.load();
    for (auto _ : state) {
        const auto& p = b.pairs[i++ % b.pairs.size()];
        benchmark::DoNotOptimize(b.board->CaleMatch(p.by, p.bx, p.ay, p.ax));
    }
    ReportAllocations(state, before);
}

void BM_Reference_CaleMatch_PerPair(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    ReferenceLinkSearch ref(*b.board);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = b.pairs[i++ % b.pairs.size()];
        benchmark::DoNotOptimize(ref.CaleMatch(p.by, p.bx, p.ay, p.ax));
    }
}

void BM_CheckEnPairAmount(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    const long before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(b.board->CheckEnPairAmount());
    ReportAllocations(state, before);
}

void BM_Reference_CheckEnPairAmount(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    ReferenceLinkSearch ref(*b.board);
    for (auto _ : state) benchmark::DoNotOptimize(ref.CheckEnPairAmount());
}

// The frame of an automatic reshuffle whose ten counts all come out 0, as the timer runs it:
// ten shuffle steps and counts, then the tiles and their objects placed, their targets,
// names and orientation set once.
void BM_WorstReshuffleFrame(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    MakeCube& m = *b.board;
    const long before = gAllocations.load();
    for (auto _ : state) {
        m.BeginShuffle();
        for (int i = 0; i < 10; ++i) {
            m.ShuffleStep();
            benchmark::DoNotOptimize(m.CountShuffled());
        }
        m.EndShuffle();
        m.SetGlideTargets();
    }
    ReportAllocations(state, before);
}

// The same frame written plainly: every shuffle sets targets and names, the plain count.
void BM_Reference_WorstReshuffleFrame(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    ReferenceLinkSearch ref(*b.board);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            b.board->RandomStartup(false);
            benchmark::DoNotOptimize(ref.CheckEnPairAmount());
        }
    }
}

// Parts of the worst frame.
void BM_TenShuffles(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int i = 0; i < 10; ++i) b.board->ShuffleTiles();
}
void BM_TenShuffleSteps(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.board->BeginShuffle();
        for (int i = 0; i < 10; ++i) b.board->ShuffleStep();
        b.board->EndShuffle();
    }
}
void BM_TenCountsOfShuffles(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    b.board->BeginShuffle();
    b.board->ShuffleStep();
    for (auto _ : state)
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(b.board->CountShuffled());
    b.board->EndShuffle();
}
void BM_SetGlideTargets(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    for (auto _ : state) b.board->SetGlideTargets();
}
void BM_TenThousandDraws(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(eng::random::Range(216));
}
// The same number of bulk draws, in the shuffle's blocks of 64.
void BM_TenThousandBulkDraws(benchmark::State& state) {
    std::uint16_t draws[64];
    for (auto _ : state)
        for (int done = 0; done < 10000; done += 64) {
            eng::random::FillSmallRange(216, draws, 10000 - done < 64 ? 10000 - done : 64);
            benchmark::DoNotOptimize(draws);
        }
}

// The real timer path: a 2 x 2 block of two faces on the 12 x 18 layout and a seed that
// makes all ten attempts pairless.
void BM_AutomaticReshuffle_TenPairless(benchmark::State& state) {
    Board b(100);
    MakeCube& m = *b.board;
    for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y) {
            cCells& c = board_setup::At(m, x, y);
            if (auto* o = c.Cobj.get()) b.engine().DestroyImmediate(o);
            c = cCells{};
        }
    board_setup::Put(m, 4, 4, 1);
    board_setup::Put(m, 5, 5, 1);
    board_setup::Put(m, 5, 4, 2);
    board_setup::Put(m, 4, 5, 2);
    const auto saved = m.Cells;
    const std::uint64_t seed =
        board_setup::SeedForPairlessShuffles(m, 10, board_setup::kTenPairlessSeed);
    int zeros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.Cells = saved;
        eng::random::Seed(seed);
        m.RepTime = 0.01f;
        m.BusyTime = m.FunctionKeyBusyTime = m.ShowHintTime = m.StartCheckEnPairAmountTime = 0;
        state.ResumeTiming();
        m.RunTimers(0.02f);
        zeros += MakeCube::enPairAmounmt == 0;
    }
    state.counters["pairless_frames"] = zeros;
}

}  // namespace

BENCHMARK(BM_Search_PerPair)->Arg(100)->Arg(50)->Arg(25)->Arg(10);
BENCHMARK(BM_CaleMatch_PerPair)->Arg(100)->Arg(50)->Arg(25)->Arg(10);
BENCHMARK(BM_Reference_CaleMatch_PerPair)->Arg(100)->Arg(50)->Arg(25)->Arg(10);
BENCHMARK(BM_CheckEnPairAmount)->Arg(100)->Arg(50)->Arg(25)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_CheckEnPairAmount)
    ->Arg(100)
    ->Arg(50)
    ->Arg(25)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstReshuffleFrame)
    ->Arg(100)
    ->Arg(50)
    ->Arg(25)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_WorstReshuffleFrame)
    ->Arg(100)
    ->Arg(50)
    ->Arg(25)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenShuffles)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenShuffleSteps)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenCountsOfShuffles)
    ->Arg(100)
    ->Arg(50)
    ->Arg(25)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetGlideTargets)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenThousandDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenThousandBulkDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutomaticReshuffle_TenPairless)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
