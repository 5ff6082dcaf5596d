// What one write to the headless (and browser) file store costs, with a player's dozen values
// in it: a setting, and a best time with its count (the moment a level ends).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"

namespace {

// A store of a dozen values in a folder of its own, removed afterwards.
class PlayerStore {
public:
    PlayerStore()
        : folder_(std::filesystem::temp_directory_path() /
                  ("prefs_bench_" + std::to_string(::getpid()))) {
        eng::SetLogToStderr(false);
        std::filesystem::create_directories(folder_);
        store_.emplace(path());
        for (int diff : {0, 1, 10})
            for (int level = 0; level < 3; ++level) {
                const std::string at = std::to_string(diff) + "_" + std::to_string(level);
                store_->SetMany({{"RecordTime" + at, 95.5f}, {"RecordCount" + at, 3}});
            }
        store_->SetInt("SelSound", 1);
    }
    ~PlayerStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;
    eng::FilePreferenceStore& store() { return *store_; }
    std::string path() const { return (folder_ / "prefs.json").string(); }

private:
    std::filesystem::path folder_;
    std::optional<eng::FilePreferenceStore> store_;
};

void BM_FileStoreSetting(benchmark::State& state) {
    PlayerStore player;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(player.store().SetInt("SelFruit", ++i % 3));
}
BENCHMARK(BM_FileStoreSetting)->Unit(benchmark::kMicrosecond);

// Every time offered beats the one before (and the stored 95.5 s), so each one is written.
void BM_FileStoreRecord(benchmark::State& state) {
    PlayerStore player;
    float time = 90;
    for (auto _ : state) {
        time -= 1e-4f;
        const auto result =
            player.store().OfferRecord({"RecordTime1_2", "RecordCount1_2", time, 5});
        if (result.outcome != eng::RecordOutcome::Stored) state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_FileStoreRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
