#pragma once
// The preference store in an SQLite file. Every write is one transaction with a full sync, so
// a crash keeps every write that returned, and entries written together land together.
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
    std::map<std::string, PrefValue> All() const override { return values_; }

    // False while the file cannot be written: values then live in memory only.
    [[nodiscard]] bool durable() const { return db_ != nullptr; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    enum class Verdict { Usable, Damaged, Unavailable };
    // Opens the file, reads its values and proves it writable.
    Verdict Open(std::map<std::string, PrefValue>& read, std::string& error);
    // Opens the file (setting a damaged one aside); the values become what it holds under
    // those written meanwhile. False while it cannot be used.
    bool Connect();
    bool WriteUnsaved(std::string& error);
    void Close();
    void Tell(const std::string& line);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, PrefValue> values_;
    std::map<std::string, PrefValue> unsaved_;  // written while the file could not take them
    bool told_ = false;
};

}  // namespace eng::sdl
