// A best time saved while the process is killed at any write system call: after a restart the
// time and its count are both the old ones or both the new ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sdl/helpers/kill_at_syscall.h"
#include "sdl/helpers/kill_stores.h"
#include "support/store_troubles.h"

namespace {

namespace fs = std::filesystem;

// The saver, killed at the k-th call of SYSCALL; true when it was killed.
bool SaveKilledAt(const std::string& strace, const std::string& kind, const std::string& path,
                  const std::string& syscall, int k) {
    return kill_test::RunKilledAt(strace, SDL_RECORD_SAVER, {kind, path}, syscall, k);
}

class RecordKill : public ::testing::TestWithParam<kill_test::StoreKind> {};

TEST_P(RecordKill, TimeAndCountLandTogether) {
#if defined(__SANITIZE_ADDRESS__)
    // Dozens of traced runs of a sanitized program take minutes; the plain build runs them.
    GTEST_SKIP() << "runs in the build without sanitizers";
#endif
    const std::string strace = kill_test::FindProgram("strace");
    if (strace.empty()) GTEST_SKIP() << "needs strace (tools/install_deps.sh installs it)";
    const kill_test::StoreKind& kind = GetParam();
    const fs::path folder =
        fs::temp_directory_path() / ("record_kill_" + std::to_string(::getpid()) + "_" + kind.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / kind.file).string();
    {
        auto store = kind.open(path);
        store->SetFloat("RecordTime0_0", 80.0f);
        store->SetInt("RecordCount0_0", 3);
    }
    const std::string pristine = store_troubles::Bytes(path);

    int kills = 0;
    for (const std::string& syscall : kill_test::WriteCalls()) {
        for (int k = 1; k < 200; ++k) {
            SCOPED_TRACE(syscall + " #" + std::to_string(k));
            for (const auto& name : store_troubles::Listing(folder.string()))
                fs::remove_all(folder / name);
            store_troubles::WriteBytes(path, pristine);
            const bool killed = SaveKilledAt(strace, kind.name, path, syscall, k);
            auto store = kind.open(path);
            const float time = store->GetFloat("RecordTime0_0");
            const int count = store->GetInt("RecordCount0_0");
            const bool old = time == 80.0f && count == 3, saved = time == 79.5f && count == 4;
            EXPECT_TRUE(old || saved) << "restarted with " << time << " s and count " << count;
            if (!killed) {
                EXPECT_TRUE(saved) << "a save that ran to its end kept " << time << " s";
                break;
            }
            ++kills;
        }
    }
    EXPECT_GE(kills, 3);  // at least: the data, its sync, its rename
    std::printf("killed at %d write calls\n", kills);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Stores, RecordKill, ::testing::ValuesIn(kill_test::kStores),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
