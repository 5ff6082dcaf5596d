#include "platform/sdl/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/log_capture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class SqlitePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sdl_prefs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path = (dir_ / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    bool Logged(const std::string& needle) const { return log.Logged(needle); }
    void WriteFile(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::string path;
    LogCapture log;
    fs::path dir_;
};

TEST_F(SqlitePrefs, ValuesKeepTheirKindAcrossReopening) {
    {
        eng::sdl::SqlitePreferenceStore store(path);
        ASSERT_TRUE(store.durable());
        EXPECT_TRUE(store.SetInt("SelSound", 1));
        EXPECT_TRUE(store.SetFloat("RecordTime10_2", 83.25f));
        EXPECT_TRUE(store.SetString("Name", "果园 \"quoted\" '); DROP TABLE prefs; --"));
        EXPECT_TRUE(store.SetInt("Kind", 5));
        EXPECT_TRUE(store.SetFloat("Kind", 2.0f));  // a key may change kind
        EXPECT_TRUE(store.SetInt("Big", -2147483647 - 1));
    }
    eng::sdl::SqlitePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("SelSound"), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("RecordTime10_2"), 83.25f);
    EXPECT_EQ(store.GetString("Name"), "果园 \"quoted\" '); DROP TABLE prefs; --");
    EXPECT_EQ(store.GetInt("Kind", -1), -1);  // it is a float now
    EXPECT_FLOAT_EQ(store.GetFloat("Kind"), 2.0f);
    EXPECT_EQ(store.GetInt("Big"), -2147483647 - 1);
    EXPECT_EQ(store.All().size(), 5u);
    EXPECT_FALSE(store.HasKey("RecordTime10_3"));
    EXPECT_TRUE(log.lines.empty()) << log.first();
}

TEST_F(SqlitePrefs, DamagedFilesAreSetAsideAndPlayGoesOnWithAnEmptyStore) {
    struct Damage {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    auto foreignDatabase = [](const std::string& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    };
    auto truncatedStore = [](const std::string& file) {
        {
            eng::sdl::SqlitePreferenceStore store(file);
            for (int i = 0; i < 200; ++i)
                store.SetString("k" + std::to_string(i), std::string(200, 'x'));
        }
        fs::resize_file(file, fs::file_size(file) / 2);
    };
    std::vector<Damage> damages = {
        {"garbage",
         [this](const std::string& f) { WriteFile(f, "this is not a store\n\x01\x02"); }},
        {"empty header",
         [this](const std::string& f) { WriteFile(f, std::string(4096, '\0') + "x"); }},
        {"foreign table", foreignDatabase},
        {"truncated", truncatedStore},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        fs::remove(path);
        fs::remove(path + ".damaged");
        d.make(path);
        std::uintmax_t size = fs::file_size(path);
        log.lines.clear();
        {
            eng::sdl::SqlitePreferenceStore store(path);
            EXPECT_TRUE(store.durable());
            EXPECT_TRUE(store.All().empty());
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(Logged("is damaged")) << log.first();
            EXPECT_TRUE(Logged(path + ".damaged"));
            ASSERT_TRUE(fs::exists(path + ".damaged"));
            EXPECT_EQ(fs::file_size(path + ".damaged"), size);  // kept as it was
            EXPECT_TRUE(store.SetFloat("RecordTime10_1", 12.5f));
        }
        eng::sdl::SqlitePreferenceStore again(path);
        EXPECT_FLOAT_EQ(again.GetFloat("RecordTime10_1"), 12.5f);
    }
}

TEST_F(SqlitePrefs, AnUnwritableFolderKeepsValuesInMemoryAndSaysSo) {
    eng::sdl::SqlitePreferenceStore store((dir_ / "missing" / "prefs.sqlite").string());
    EXPECT_FALSE(store.durable());
    EXPECT_TRUE(Logged("kept in memory only"));
    EXPECT_FALSE(store.SetInt("SelFruit", 2));  // not durable, reported as such
    EXPECT_EQ(store.GetInt("SelFruit"), 2);     // but this session still sees it
}

// Reads lines from a child's output until `enough` have arrived or it ends.
std::vector<int> ReadReported(FILE* out, size_t enough) {
    std::vector<int> seen;
    char line[64];
    while (seen.size() < enough && std::fgets(line, sizeof line, out))
        seen.push_back(std::atoi(line));
    return seen;
}

TEST_F(SqlitePrefs, EveryReportedWriteSurvivesAKill) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::remove(path);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::string program = SDL_PREFS_WRITER;
        char* argv[] = {program.data(), path.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        FILE* out = ::fdopen(pipeFds[0], "r");
        ASSERT_NE(out, nullptr);
        // Kill it at a different moment each round, mid-write most likely.
        std::vector<int> seen = ReadReported(out, static_cast<size_t>(20 + round * 37));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::vector<int> rest = ReadReported(out, SIZE_MAX);  // reported before it died
        seen.insert(seen.end(), rest.begin(), rest.end());
        std::fclose(out);
        ASSERT_GE(seen.size(), 20u);

        log.lines.clear();
        eng::sdl::SqlitePreferenceStore store(path);
        EXPECT_TRUE(log.lines.empty()) << log.first();
        for (int i : seen) {
            std::string suffix = std::to_string(i % 4 * 10) + "_" + std::to_string(i);
            EXPECT_FLOAT_EQ(store.GetFloat("RecordTime" + suffix, -1), static_cast<float>(i) * 0.5f)
                << i;
            EXPECT_EQ(store.GetInt("RecordCount" + suffix, -1), i) << i;
        }
        EXPECT_GE(store.GetInt("Latest", -1), seen.back());
    }
}

}  // namespace
