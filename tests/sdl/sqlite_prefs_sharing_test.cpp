// The desktop store shared: a file locked by another program while the game starts, two games
// writing it at once, and a file in write-ahead-log mode that another program is reading.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/sdl/sqlite_prefs.h"
#include "support/shared_store.h"

namespace {

namespace fs = std::filesystem;

shared_store::OpenStore OpenDesktopStore() {
    return [](const std::string& path) {
        return std::make_unique<eng::sdl::SqlitePreferenceStore>(path);
    };
}

// Another program's connection to the file.
struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    int Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

TEST(SqliteStoreShared, AStoreLockedAtStartKeepsItsBetterRecord) {
    store_troubles::TestFolder folder("sqlite_shared");
    const std::string path = folder.path() + "/prefs.sqlite";
    for (const auto& c : shared_store::LateCases()) {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        shared_store::MakeLateStore(OpenDesktopStore(), path);
        // An exclusive lock longer than the store waits (it waits two seconds).
        OtherConnection other(path);
        EXPECT_EQ(shared_store::CheckLateStore(
                      OpenDesktopStore(), path, c,
                      [&] { other.Exec("BEGIN EXCLUSIVE; UPDATE prefs SET value = 1 WHERE 0;"); },
                      [&] { other.Exec("ROLLBACK"); }),
                  "");
    }
}

TEST(SqliteStoreShared, TwoGamesAtOnceKeepEveryKeyAndTheBestOfBoth) {
    store_troubles::TestFolder folder("sqlite_shared");
    fs::create_directories(folder.path());
    EXPECT_EQ(shared_store::CheckTwoGames(OpenDesktopStore(), folder.path() + "/prefs.sqlite", 40),
              "");
}

TEST(SqliteStoreShared, AWriteAheadLogStoreBeingReadTakesSettingsAndRecords) {
    store_troubles::TestFolder folder("sqlite_shared");
    fs::create_directories(folder.path());
    const std::string path = folder.path() + "/prefs.sqlite";
    shared_store::MakeLateStore(OpenDesktopStore(), path);
    OtherConnection reader(path);
    ASSERT_EQ(reader.Exec("PRAGMA journal_mode=WAL"), SQLITE_OK);
    ASSERT_EQ(reader.Exec("BEGIN; SELECT count(*) FROM prefs;"), SQLITE_OK);  // a read held
    {
        eng::sdl::SqlitePreferenceStore store(path);
        EXPECT_TRUE(store.Readable());
        EXPECT_TRUE(store.durable());
        EXPECT_EQ(store.GetFloat("RecordTime0_0"), 10.0f);
        EXPECT_TRUE(store.SetInt("SelFruit", 2));
        EXPECT_EQ(store.OfferRecord(shared_store::Offer("0_0", 9.0f)).outcome,
                  eng::RecordOutcome::Stored);
    }
    reader.Exec("COMMIT");
    eng::sdl::SqlitePreferenceStore again(path);
    EXPECT_EQ(again.GetInt("SelFruit"), 2);
    EXPECT_EQ(again.GetFloat("RecordTime0_0"), 9.0f);
    EXPECT_EQ(again.GetInt("RecordCount0_0"), 8);
}

}  // namespace
