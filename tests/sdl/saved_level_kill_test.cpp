// A level in progress saved while the process is killed at any write system call: after a
// restart the store holds the old saved level or the new one, never a mix, and it passes its
// check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "menu/saved_level.h"
#include "platform/log.h"
#include "sdl/helpers/kill_at_syscall.h"
#include "sdl/helpers/kill_stores.h"
#include "support/saved_levels.h"
#include "support/store_troubles.h"

namespace {

namespace fs = std::filesystem;

class SavedLevelKill : public ::testing::TestWithParam<kill_test::StoreKind> {};

TEST_P(SavedLevelKill, LeavesTheOldLevelOrTheNewOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "runs in the build without sanitizers";
#endif
    const std::string strace = kill_test::FindProgram("strace");
    if (strace.empty()) GTEST_SKIP() << "needs strace (tools/install_deps.sh installs it)";
    eng::SetLogToStderr(false);
    const kill_test::StoreKind& kind = GetParam();
    const fs::path folder =
        fs::temp_directory_path() / ("level_kill_" + std::to_string(::getpid()) + "_" + kind.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / kind.file).string();
    const menu::SavedLevel old = testing_levels::SoundLevel(1, 0, eng::ScreenBand::Narrow, 15);
    {
        auto store = kind.open(path);
        ASSERT_TRUE(menu::StoreSavedLevel(*store, old));
        store->SetFloat("RecordTime1_0", 80.0f);
    }
    const std::string pristine = store_troubles::Bytes(path);
    const auto restore = [&] {
        for (const auto& name : store_troubles::Listing(folder.string()))
            fs::remove_all(folder / name);
        store_troubles::WriteBytes(path, pristine);
    };
    // The new level: what a save that runs to its end leaves.
    ASSERT_FALSE(kill_test::RunKilledAt(strace, SDL_LEVEL_SAVER, {kind.name, path}, "getpid", 999));
    std::optional<menu::SavedLevel> saved = menu::LoadSavedLevel(*kind.open(path));
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->hints, old.hints - 1);

    int kills = 0;
    for (const std::string& syscall : kill_test::WriteCalls()) {
        for (int k = 1; k < 400; ++k) {
            SCOPED_TRACE(syscall + " #" + std::to_string(k));
            restore();
            const bool killed =
                kill_test::RunKilledAt(strace, SDL_LEVEL_SAVER, {kind.name, path}, syscall, k);
            auto store = kind.open(path);
            const std::string value = store->GetString(menu::kSavedLevelKey);
            const menu::SavedLevelRead read = menu::DecodeSavedLevel(value);
            ASSERT_TRUE(read.level.has_value()) << "restarted with a refused level: " << read.fault;
            EXPECT_TRUE(*read.level == old || *read.level == *saved)
                << "restarted with a level neither old nor new";
            EXPECT_EQ(store->GetFloat("RecordTime1_0"), 80.0f);
            if (!killed) {
                EXPECT_EQ(*read.level, *saved) << "a save that ran to its end kept the old level";
                break;
            }
            ++kills;
        }
    }
    EXPECT_GE(kills, 3);  // at least: the data, its sync, its rename
    std::printf("killed at %d write calls\n", kills);
    fs::remove_all(folder);
    eng::SetLogToStderr(true);
}

INSTANTIATE_TEST_SUITE_P(Stores, SavedLevelKill, ::testing::ValuesIn(kill_test::kStores),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
