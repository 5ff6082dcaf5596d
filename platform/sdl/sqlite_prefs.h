#pragma once
// The preference store in an SQLite file. Every write is one transaction with a full sync, so
// a crash keeps every write that returned, and entries written together land together; a
// record is compared with what the file holds inside that transaction, so two games on one
// file never replace a better time. It waits up to two seconds for another game's lock and
// reads the file in whatever journal mode it has (a journal mode is set only on a file it made).
// Only proven damage (not a database, a failed integrity check, a table or file format this
// version cannot read) sets the file aside, under a name of its own, and starts an empty store.
// Any other trouble (locked, busy, full, read-only, unreadable, a folder in its place) keeps
// the file as it is, is logged once, and play goes on with what could be read, in memory; the
// file is tried again at the next write.
#include <map>
#include <string>

#include "platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sdl {

class SqlitePreferenceStore : public PreferenceStore {
public:
    explicit SqlitePreferenceStore(std::string path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    RecordResult OfferRecord(const RecordOffer& offer) override;
    std::map<std::string, PrefValue> All() const override { return values_; }
    [[nodiscard]] bool Readable() const override { return readable_; }

    // False while the file cannot be written: values then live in memory only.
    [[nodiscard]] bool durable() const { return db_ != nullptr; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    enum class Verdict { Usable, Damaged, Unavailable };
    // Opens the file, reads its values (READ_ALL tells whether all were read) and proves it
    // writable.
    Verdict Open(std::map<std::string, PrefValue>& read, bool& readAll, std::string& error);
    // Opens the file (setting a damaged one aside); the values become what it holds under
    // those written meanwhile. False while it cannot be used.
    bool Connect();
    // One transaction: the held record offers, then OFFER, each by the record rule on what the
    // file holds now, and the settings. BEAT tells whether OFFER beat the file's record.
    bool WriteUnsaved(const RecordOffer* offer, bool& beat, std::string& error);
    // The value the open file holds under KEY, inside the current transaction.
    std::optional<PrefValue> ReadStored(const std::string& key, std::string& error, bool& ok);
    // Opens the file if need be and writes what is pending; WHAT names it in the log line.
    bool Write(const std::string& what, const RecordOffer* offer, bool* beat);
    void Close();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, PrefValue> values_;
    std::map<std::string, PrefValue> unsaved_;  // written while the file could not take them
    HeldRecords held_;                          // record offers the file could not take yet
    bool readable_ = false;
    TroubleLog trouble_;
};

}  // namespace eng::sdl
