// The headless file store shared: a file that can be read only after the game has started,
// two games writing it at once, and a file of a newer version.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/preferences.h"
#include "support/shared_store.h"

namespace {

namespace fs = std::filesystem;
using store_troubles::Bytes;
using store_troubles::WriteBytes;

// Runs the shared store checks against real files, through a factory that opens a file store on a
// given path. Two tests hand that factory to common checks, which report trouble as text, so an
// empty string means success. The other two write a file by hand, let a store change a value, and
// then inspect the bytes or the parsed document left on disk.
shared_store::OpenStore OpenFileStore() {
    return [](const std::string& path) { return std::make_unique<eng::FilePreferenceStore>(path); };
}

TEST(FileStoreShared, AStoreThatComesBackLateKeepsItsBetterRecord) {
    store_troubles::TestFolder folder("file_shared");
    const std::string path = folder.path() + "/prefs.json";
    for (const auto& c : shared_store::LateCases()) {
        // The first open is refused (EACCES) for a player who is not root; then the file is
        // there again as it was.
        auto before = [&] {
            // Each case starts from an empty folder, so nothing of the previous one is left in it.
            fs::remove_all(folder.path());
            fs::create_directories(folder.path());
            shared_store::MakeLateStore(OpenFileStore(), path);
            fs::rename(path, path + ".real");
            // An empty file without permissions stands in for the real one. If the path were
            // simply missing, the store would take it for a new, empty store instead of one it
            // could not read.
            WriteBytes(path, "");
            fs::permissions(path, fs::perms::none);
            fs::permissions(path + ".real", fs::perms::all);
            fs::permissions(path + ".lock", fs::perms::all);
            // The steps run unprivileged and later rename a file in here, which needs write
            // permission on the folder, not on the file replaced.
            fs::permissions(folder.path(), fs::perms::all);
            return std::string();
        };
        auto steps = [&] {
            // The last callback brings the real file back by renaming it over the unreadable one.
            return shared_store::CheckLateStore(
                OpenFileStore(), path, c, [] {}, [&] { fs::rename(path + ".real", path); });
        };
        const auto report =
            isolated::Run(isolated::Surroundings::Unprivileged, folder.path(), before, steps);
        // The skip leaves the whole test, so the remaining cases are not tried either.
        if (!report) GTEST_SKIP() << "no user namespace here";
        EXPECT_EQ(*report, "");
    }
}

TEST(FileStoreShared, TwoGamesAtOnceKeepEveryKeyAndTheBestOfBoth) {
    store_troubles::TestFolder folder("file_shared");
    fs::create_directories(folder.path());
    EXPECT_EQ(shared_store::CheckTwoGames(OpenFileStore(), folder.path() + "/prefs.json", 40), "");
    // Every write had a temporary file of its own, and none is left behind.
    for (const auto& name : store_troubles::Listing(folder.path()))
        EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.lock") << name;
}

TEST(FileStoreShared, ANewerVersionsFileIsReadButNeverRewritten) {
    store_troubles::TestFolder folder("file_shared");
    fs::create_directories(folder.path());
    const std::string path = folder.path() + "/prefs.json";
    // Photo has a kind of value this version does not know, and Many has two kinds at once; the
    // rest can still be read.
    const std::string newer =
        R"({"version": 99, "values": {"RecordTime0_0": {"f": 10.0}, "SelSound": {"i": 1},)"
        R"( "Photo": {"blob": "AAAA"}, "Many": {"i": 1, "f": 2}}, "owner": "a newer game"})";
    WriteBytes(path, newer);
    std::vector<std::string> log;
    eng::SetLogToStderr(false);
    const int sink = eng::AddLogSink([&](const std::string& l) { log.push_back(l); });
    {
        // The store lives in a block of its own, so the bytes are compared after its destructor
        // has run as well.
        eng::FilePreferenceStore store(path);
        EXPECT_EQ(store.GetFloat("RecordTime0_0"), 10.0f);
        EXPECT_EQ(store.GetInt("SelSound"), 1);
        EXPECT_FALSE(store.HasKey("Photo"));
        // False says the value did not reach the file; the session still holds it, as the next
        // line shows.
        EXPECT_FALSE(store.SetInt("SelFruit", 2));
        EXPECT_EQ(store.GetInt("SelFruit"), 2);  // play goes on with it
        // 8 s beats the file's 10 s, yet the outcome is Held and not Stored, because this file is
        // not written.
        EXPECT_EQ(store.OfferRecord(shared_store::Offer("0_0", 8.0f)).outcome,
                  eng::RecordOutcome::Held);
    }
    // Removed before the assertions: the sink refers to the local log, and a failing ASSERT would
    // return with it still registered.
    eng::RemoveLogSink(sink);
    eng::SetLogToStderr(true);
    EXPECT_EQ(Bytes(path), newer);
    // Two writes were refused, but the trouble is told once.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("newer version"), std::string::npos) << log[0];
}

TEST(FileStoreShared, FieldsThisVersionDoesNotKnowAreKeptWhenItIsRewritten) {
    store_troubles::TestFolder folder("file_shared");
    fs::create_directories(folder.path());
    const std::string path = folder.path() + "/prefs.json";
    WriteBytes(path, R"({"version": 1, "values": {"SelSound": {"i": 1}}, "sync": {"at": 5}})");
    // The store is a temporary, gone at the end of this statement, so what is parsed next comes
    // from the file alone.
    EXPECT_TRUE(eng::FilePreferenceStore(path).SetInt("SelFruit", 2));
    eng::StoreDocument document;
    std::string error;
    ASSERT_TRUE(eng::FilePreferenceStore::ParseDocument(Bytes(path), document, error)) << error;
    // The unknown field stands beside the values, not among them, and comes back as compact JSON:
    // the spaces it was written with are gone.
    EXPECT_EQ(document.unknownFields, R"({"sync":{"at":5}})");
    EXPECT_EQ(document.values.size(), 2u);
}

}  // namespace
