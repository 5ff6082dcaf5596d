#include "platform/sdl/sqlite_prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/log.h"

namespace eng::sdl {

namespace {

// Value kinds as stored in the "kind" column.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = sqlite3_column_text(st, column);
    int bytes = sqlite3_column_bytes(st, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                : std::string();
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
    std::string error;
    if (Open(error)) return;
    Close();
    if (!std::filesystem::exists(path_)) {
        Log("Preferences: cannot create " + path_ + ": " + error +
            "; values are kept in memory only");
        return;
    }
    SetAside(error);
    values_.clear();
    if (!Open(error)) {
        Close();
        Log("Preferences: cannot create " + path_ + ": " + error +
            "; values are kept in memory only");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

void SqlitePreferenceStore::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePreferenceStore::Open(std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // A rollback journal with a full sync: a write that returned survives a crash or a power cut.
    if (!Exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", error)) return false;
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
              "kind INTEGER NOT NULL, value)",
              error))
        return false;
    // The full check: a quick one misses an index that disagrees with its table, which then
    // fails the first write. Reading the whole table also proves the pages are sound.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    std::string verdict;
    if (sqlite3_step(check) == SQLITE_ROW) verdict = ColumnText(check, 0);
    sqlite3_finalize(check);
    if (verdict != "ok") {
        error = "integrity check failed: " +
                (verdict.empty() ? std::string(sqlite3_errmsg(db_)) : verdict);
        return false;
    }

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key = ColumnText(all, 0);
        int kind = sqlite3_column_int(all, 1);
        int type = sqlite3_column_type(all, 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(all, 2);
            if (v >= INT32_MIN && v <= INT32_MAX)
                values_[key] = static_cast<int>(v);
            else
                ++skipped;
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(all, 2));
        } else if (kind == kText && type == SQLITE_TEXT) {
            values_[key] = ColumnText(all, 2);
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (skipped > 0)
        Log("Preferences: " + std::to_string(skipped) + " unreadable value(s) in " + path_ +
            " ignored");

    // A writable file that reads well may still refuse writes (a newer format version in its
    // header): find out now, while it can be set aside, rather than at the first best time.
    if (::access(path_.c_str(), W_OK) == 0 &&
        !Exec(db_, "BEGIN IMMEDIATE; CREATE TABLE write_probe (x); ROLLBACK;", error))
        return false;
    if (sqlite3_prepare_v2(
            db_,
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            -1, &upsert_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SqlitePreferenceStore::SetAside(const std::string& reason) {
    std::string aside = path_ + ".damaged";
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    // A journal left beside a damaged file belongs to it.
    if (std::filesystem::exists(path_ + "-journal"))
        std::filesystem::rename(path_ + "-journal", aside + "-journal", ec);
    if (ec) {
        std::filesystem::remove(path_, ec);
        Log("Preferences: " + path_ + " is damaged (" + reason +
            "); it could not be set aside and was removed");
        return;
    }
    Log("Preferences: " + path_ + " is damaged (" + reason + "); set aside as " + aside +
        ", starting with an empty store");
}

std::optional<PrefValue> SqlitePreferenceStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePreferenceStore::Set(const std::string& key, const PrefValue& value) {
    values_[key] = value;
    if (!db_) return false;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kText);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    // One statement outside a transaction is its own transaction, synced before it returns.
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) {
        Log("Preferences: could not store \"" + key + "\" in " + path_ + ": " +
            sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

}  // namespace eng::sdl
