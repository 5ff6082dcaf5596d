// The store written by database transactions (the browser's): two games on one database, a
// transaction that fails, a damaged or cleared database, one that could not be read at start,
// and the text of the file format kept readable both ways.
#include "platform/transacted_preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

// One database, as the browser keeps it: a text under one key, or none.
struct Database {
    std::optional<std::string> text;
    std::vector<std::string> setAside;
};

// A game's store on DB. Its transactions run when the test says, as the browser runs them
// later: each reads the database as it is then.
class Game : public eng::TransactedPreferenceStore {
public:
    explicit Game(Database& db, bool read = true)
        : TransactedPreferenceStore("the test database", read ? db.text : std::nullopt, read),
          db_(db) {}
    // Runs the transaction asked for: false when none was.
    bool Commit() {
        if (!asked_) return false;
        asked_ = false;
        const eng::StorePut put = Merge(db_.text);
        if (put.setAside) db_.setAside.push_back(*db_.text);
        if (put.write) db_.text = put.text;
        Finished(true);
        return true;
    }
    // The transaction aborts after its merge (a quota error, say): the database is unchanged.
    // DURING runs between the two, as the game's frames do.
    void Abort(const std::string& error, const std::function<void()>& during = {}) {
        ASSERT_TRUE(asked_);
        asked_ = false;
        Merge(db_.text);
        if (during) during();
        Finished(false, error);
    }
    [[nodiscard]] bool asked() const { return asked_; }

protected:
    void RequestTransaction() override {
        EXPECT_FALSE(asked_) << "one transaction at a time";
        asked_ = true;
    }

private:
    Database& db_;
    bool asked_ = false;
};

eng::RecordOffer Offer(float time) {
    return {"RecordTime0_0", "RecordCount0_0", time, 5};
}

// The record a new game on DB reads.
std::pair<float, int> Stored(Database& db) {
    Game reader(db);
    return {reader.GetFloat("RecordTime0_0"), reader.GetInt("RecordCount0_0")};
}

Database WithRecord(float time, int count) {
    Database db;
    db.text = eng::FilePreferenceStore::Serialize(
        eng::PrefMap{{"RecordTime0_0", time}, {"RecordCount0_0", count}, {"SelFruit", 2}});
    return db;
}

// Two games opened on one database, each offering a time; the transactions commit in the
// order given. The best time survives whichever order, with one count per improvement.
TEST(TransactedStore, TwoGamesOnOneDatabaseKeepTheBestTimeAndEveryKey) {
    struct Case {
        const char* what;
        float first, second;  // the times offered, the first game's first
        bool firstCommitsFirst;
        float best;
        int count;
    };
    const Case cases[] = {
        {"the better time commits first", 20, 30, true, 20, 1},
        {"the worse time commits first", 30, 20, true, 20, 2},
        {"the worse time offered first commits last", 30, 20, false, 20, 1},
        {"equal times", 25, 25, true, 25, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Database db;
        Game a(db), b(db);
        EXPECT_EQ(a.OfferRecord(Offer(c.first)).outcome, eng::RecordOutcome::Stored);
        a.SetInt("SelFruit", 1);  // waits for the transaction already asked for
        EXPECT_EQ(b.OfferRecord(Offer(c.second)).outcome, eng::RecordOutcome::Stored);
        b.SetInt("SelSound", 1);
        Game& one = c.firstCommitsFirst ? a : b;
        Game& other = c.firstCommitsFirst ? b : a;
        while (one.Commit() || other.Commit()) {
        }
        EXPECT_EQ(Stored(db), std::make_pair(c.best, c.count));
        Game reader(db);
        EXPECT_EQ(reader.GetInt("SelFruit"), 1);
        EXPECT_EQ(reader.GetInt("SelSound"), 1);
        // The game that wrote last knows the stored record, not only its own.
        EXPECT_EQ(other.GetFloat("RecordTime0_0"), c.best);
        EXPECT_EQ(other.GetInt("RecordCount0_0"), c.count);
    }
}

TEST(TransactedStore, AFailedTransactionLosesNothingAndIsToldOnce) {
    LogCapture log;
    Database db = WithRecord(40, 3);
    Game game(db);
    EXPECT_EQ(game.OfferRecord(Offer(20)).outcome, eng::RecordOutcome::Stored);
    game.Abort("QuotaExceededError: the quota has been exceeded");
    EXPECT_EQ(Stored(db), std::make_pair(40.0f, 3));
    EXPECT_TRUE(game.pending());
    // Later writes are held until one commits; the trouble is told once.
    EXPECT_FALSE(game.SetInt("SelSound", 1));
    game.Abort("AbortError: the transaction was aborted");
    EXPECT_EQ(game.OfferRecord(Offer(15)).outcome, eng::RecordOutcome::Held);
    EXPECT_TRUE(game.Commit());
    EXPECT_EQ(Stored(db), std::make_pair(15.0f, 5));  // two improvements: 20, then 15
    EXPECT_EQ(Game(db).GetInt("SelSound"), 1);
    EXPECT_EQ(Game(db).GetInt("SelFruit"), 2);
    EXPECT_FALSE(game.pending());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("QuotaExceededError"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("the test database"), std::string::npos) << log.lines[0];
    // Once stored again, a write is durable.
    EXPECT_TRUE(game.SetInt("SelFruit", 0));
}

// A setting changed while a failing transaction carried the older value keeps the newer one.
TEST(TransactedStore, AWriteMadeDuringAFailedTransactionIsNotUndone) {
    LogCapture log;
    Database db;
    Game game(db);
    game.SetInt("SelFruit", 1);
    game.Abort("AbortError", [&] { game.SetInt("SelFruit", 2); });
    EXPECT_TRUE(game.Commit());  // asked for at once: a write came in meanwhile
    EXPECT_EQ(Game(db).GetInt("SelFruit"), 2);
}

TEST(TransactedStore, ADamagedStoreIsSetAsideAndTheSessionGoesOn) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "{\"version\":1,\"val"},
        {"a value of an unknown type", R"({"version":1,"values":{"RecordTime0_0":{"x":1}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Database db;
        db.text = c.text;
        Game game(db);
        EXPECT_TRUE(game.Readable());
        EXPECT_FALSE(game.HasKey("RecordTime0_0"));
        EXPECT_EQ(game.OfferRecord(Offer(30)).outcome, eng::RecordOutcome::Stored);
        EXPECT_TRUE(game.Commit());
        ASSERT_EQ(db.setAside, std::vector<std::string>{c.text});  // its bytes kept
        EXPECT_EQ(Stored(db), std::make_pair(30.0f, 1));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // An entry that is no text at all, as the page tells it.
    LogCapture log;
    Database db = WithRecord(40, 3);
    Game game(db);
    game.SetInt("SelSound", 1);
    const eng::StorePut put = game.Merge(std::nullopt, "the stored entry holds no file");
    EXPECT_TRUE(put.setAside && put.write);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("holds no file"), std::string::npos);
}

// Storage cleared under the game: the next write stores the session's values again.
TEST(TransactedStore, AClearedDatabaseGetsTheSessionsValuesAgain) {
    Database db = WithRecord(40, 3);
    Game game(db);
    db.text.reset();
    EXPECT_EQ(game.OfferRecord(Offer(50)).outcome, eng::RecordOutcome::NotBetter);
    game.SetInt("SelSound", 1);
    EXPECT_TRUE(game.Commit());
    EXPECT_EQ(Stored(db), std::make_pair(40.0f, 3));
    EXPECT_EQ(Game(db).GetInt("SelFruit"), 2);
}

// The database could not be read at start (its first open threw): no best time is shown, and
// the first transaction that reads it merges by the record rule.
TEST(TransactedStore, AStoreReadLateKeepsItsBetterRecord) {
    struct Case {
        const char* what;
        float time;
        float best;
        int count;
    };
    const Case cases[] = {{"a worse run", 21.9f, 10, 7}, {"a better run", 8, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Database db = WithRecord(10, 7);
        Game game(db, /*read=*/false);
        EXPECT_FALSE(game.Readable());
        EXPECT_FALSE(game.HasKey("RecordTime0_0"));
        EXPECT_EQ(game.OfferRecord(Offer(c.time)).outcome, eng::RecordOutcome::Held);
        EXPECT_TRUE(game.Commit());
        EXPECT_TRUE(game.Readable());
        EXPECT_EQ(Stored(db), std::make_pair(c.best, c.count));
        EXPECT_EQ(game.GetInt("RecordCount0_0"), c.count);
        EXPECT_EQ(game.GetInt("SelFruit"), 2);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// The text is the file store's: one it wrote loads here and the other way round, unknown
// fields survive a rewrite, and a newer version's text is never rewritten.
TEST(TransactedStore, KeepsTheFileFormatBothWays) {
    Database db;
    db.text = R"({"version":1,"values":{"SelFruit":{"i":2},"Name":{"s":"Äpfel"}},"note":"x"})";
    Game game(db);
    EXPECT_EQ(game.GetString("Name"), "Äpfel");
    game.SetFloat("RecordTime0_0", 12.5f);
    EXPECT_TRUE(game.Commit());
    eng::StoreDocument document;
    std::string error;
    ASSERT_TRUE(eng::FilePreferenceStore::ParseDocument(*db.text, document, error)) << error;
    EXPECT_EQ(std::get<int>(document.values.at("SelFruit")), 2);
    EXPECT_EQ(std::get<float>(document.values.at("RecordTime0_0")), 12.5f);
    EXPECT_EQ(document.unknownFields, R"({"note":"x"})");

    LogCapture log;
    const std::string newer = R"({"version":99,"values":{"SelFruit":{"i":1},"Photo":{"b":"AA"}}})";
    db.text = newer;
    Game later(db);
    EXPECT_EQ(later.GetInt("SelFruit"), 1);
    later.SetInt("SelFruit", 0);
    EXPECT_TRUE(later.Commit());
    EXPECT_EQ(db.text, newer);
    EXPECT_EQ(later.GetInt("SelFruit"), 0);  // play goes on with it
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(TransactedStore, RefusesKeysAndTextsThatAreNotUtf8) {
    LogCapture log;
    Database db;
    Game game(db);
    EXPECT_FALSE(game.SetString("Name", "\xff"));
    EXPECT_EQ(game.OfferRecord({"RecordTime\xc3", "RecordCount0_0", 20, 5}).outcome,
              eng::RecordOutcome::NotBetter);
    EXPECT_FALSE(game.asked());
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
