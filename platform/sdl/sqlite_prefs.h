#pragma once
// The preference store in an SQLite file. Every write is its own transaction with a full sync,
// so a crash keeps every write that returned. A file that is not a sound store is set aside as
// PATH.damaged with one log line, and the store starts empty.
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
    std::map<std::string, PrefValue> All() const override { return values_; }

    // False when no file could be opened: values then live in memory only.
    [[nodiscard]] bool durable() const { return db_ != nullptr; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    // Opens the file and reads every value; false (with the reason) when it is damaged.
    bool Open(std::string& error);
    void Close();
    void SetAside(const std::string& reason);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, PrefValue> values_;
};

}  // namespace eng::sdl
