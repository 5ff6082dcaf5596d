// The desktop store in trouble: nothing but proven damage sets a file aside; every other
// trouble keeps the file as it is, is told in one line, and play goes on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/sdl/sqlite_prefs.h"
#include "support/store_troubles.h"

namespace {

using store_troubles::Trouble;

store_troubles::Runner DesktopStoreRunner(const store_troubles::TestFolder& folder) {
    return {folder.path(), "prefs.sqlite", [](const std::string& path) {
                return std::make_unique<eng::sdl::SqlitePreferenceStore>(path);
            }};
}

// Another connection holding the file: the game's store must wait its turn, not replace it.
struct HeldLock {
    sqlite3* db = nullptr;
    void Take(const std::string& path, const char* how) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, how, nullptr, nullptr, nullptr);
    }
    void Release() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
};

TEST(SqliteStoreTroubles, KeepTheFileTellOnceAndPlayOn) {
    store_troubles::TestFolder folder("sqlite_troubles");
    static HeldLock lock;
    std::vector<Trouble> troubles = store_troubles::CommonTroubles();
    troubles.push_back({"locked by another writer", isolated::Surroundings::Plain,
                        [](const std::string&, const std::string& path) {
                            lock.Take(path, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 1 WHERE 0;");
                        },
                        false, [](const std::string&, const std::string&) { lock.Release(); },
                        nullptr});
    troubles.push_back(
        {"in another writer's transaction", isolated::Surroundings::Plain,
         [](const std::string&, const std::string& path) { lock.Take(path, "BEGIN IMMEDIATE;"); },
         true, [](const std::string&, const std::string&) { lock.Release(); }, nullptr});
    const auto runner = DesktopStoreRunner(folder);
    for (const Trouble& t : troubles) runner.Check(t);
}

TEST(SqliteStoreTroubles, EverySetAsideFileKeepsItsOwnName) {
    store_troubles::TestFolder folder("sqlite_troubles");
    DesktopStoreRunner(folder).CheckSetAsideTwice("not a database, only words");
}

}  // namespace
