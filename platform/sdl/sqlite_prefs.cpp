#include "platform/sdl/sqlite_prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/set_aside.h"

namespace eng::sdl {

namespace {

// Value kinds as stored in the "kind" column.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return rc;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = sqlite3_column_text(st, column);
    int bytes = sqlite3_column_bytes(st, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                : std::string();
}

// The value of the "kind" column at COLUMN and the value after it; nullopt when it is not one
// this version reads.
std::optional<PrefValue> ColumnValue(sqlite3_stmt* st, int column) {
    const int kind = sqlite3_column_int(st, column);
    const int type = sqlite3_column_type(st, column + 1);
    if (kind == kInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st, column + 1);
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return static_cast<float>(sqlite3_column_double(st, column + 1));
    } else if (kind == kText && type == SQLITE_TEXT) {
        return ColumnText(st, column + 1);
    }
    return std::nullopt;
}

// Proven damage, as opposed to a file that cannot be used right now. Opening runs only our own
// fixed statements, so a plain error there is a schema or format this version cannot use.
bool IsDamage(int rc) {
    const int code = rc & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

// A database header of a file format this version can neither read nor write safely.
std::optional<std::string> NewerFileFormat(const std::string& path) {
    unsigned char header[100];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (n < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
    if (header[18] <= 2 && header[19] <= 2) return std::nullopt;
    return "file format " + std::to_string(header[18]) + "." + std::to_string(header[19]) +
           " is newer than this version reads and writes";
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
    Connect();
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

SqlitePreferenceStore::Verdict SqlitePreferenceStore::Open(std::map<std::string, PrefValue>& read,
                                                           bool& readAll, std::string& error) {
    readAll = false;
    if (auto why = NotAStoreFile(path_)) {
        error = *why;
        return Verdict::Unavailable;
    }
    if (auto newer = NewerFileFormat(path_)) {
        error = *newer;
        return Verdict::Damaged;
    }
    if (::access(path_.c_str(), F_OK) == 0 && ::access(path_.c_str(), R_OK) != 0) {
        error = std::strerror(errno);
        return Verdict::Unavailable;
    }
    const bool made = ::access(path_.c_str(), F_OK) != 0;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return IsDamage(code) ? Verdict::Damaged : Verdict::Unavailable;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another game's write takes milliseconds; a longer lock is trouble, told and retried.
    sqlite3_busy_timeout(db_, 2000);
    // A full sync: a write that returned survives a crash or a power cut. A file made here gets
    // a rollback journal; another file keeps its own mode (changing it needs every reader gone).
    if ((rc = Exec(db_,
                   made ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                        : "PRAGMA synchronous=FULL;",
                   error)) != SQLITE_OK)
        return IsDamage(rc) ? Verdict::Damaged : Verdict::Unavailable;

    // The full check: a quick one misses an index that disagrees with its table, which then
    // fails the first write. Reading the whole table also proves the pages are sound.
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr)) != SQLITE_OK)
        return failed(rc);
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failed(rc);
    if (verdict != "ok") {
        error = "integrity check failed: " + verdict;
        return Verdict::Damaged;
    }

    sqlite3_stmt* table = nullptr;
    if ((rc = sqlite3_prepare_v2(db_,
                                 "PRAGMA table_info(prefs)",  // its columns: none without it
                                 -1, &table, nullptr)) != SQLITE_OK)
        return failed(rc);
    rc = sqlite3_step(table);
    sqlite3_finalize(table);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(rc);
    const bool hasTable = rc == SQLITE_ROW;

    if (hasTable) {
        sqlite3_stmt* all = nullptr;
        if ((rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all,
                                     nullptr)) != SQLITE_OK) {
            if ((rc & 0xff) != SQLITE_ERROR) return failed(rc);
            error = std::string("a table this version cannot read: ") + sqlite3_errmsg(db_);
            return Verdict::Damaged;
        }
        int skipped = 0;
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            std::string key = ColumnText(all, 0);
            if (auto value = ColumnValue(all, 1))
                read[key] = std::move(*value);
            else
                ++skipped;
        }
        sqlite3_finalize(all);
        if (rc != SQLITE_DONE) return failed(rc);
        if (skipped > 0)
            Log("Preferences: " + std::to_string(skipped) + " unreadable value(s) in " + path_ +
                " ignored");
    }
    readAll = true;

    // Prove now that it takes writes, so a read-only folder or a full disk is told at start
    // rather than at the first best time.
    if (!hasTable) {
        if ((rc = Exec(db_,
                       "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                       "kind INTEGER NOT NULL, value)",
                       error)) != SQLITE_OK)
            return IsDamage(rc) ? Verdict::Damaged : Verdict::Unavailable;
    } else {
        if ((rc = Exec(db_, "BEGIN IMMEDIATE", error)) != SQLITE_OK)
            return IsDamage(rc) ? Verdict::Damaged : Verdict::Unavailable;
        rc = Exec(db_, "CREATE TABLE write_probe (x)", error);
        std::string ignored;
        Exec(db_, "ROLLBACK", ignored);
        if (rc != SQLITE_OK) return IsDamage(rc) ? Verdict::Damaged : Verdict::Unavailable;
    }
    if ((rc = sqlite3_prepare_v2(
             db_,
             "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
             -1, &upsert_, nullptr)) != SQLITE_OK)
        return failed(rc);
    return Verdict::Usable;
}

bool SqlitePreferenceStore::Connect() {
    std::map<std::string, PrefValue> read;
    std::string error;
    bool readAll = false;
    Verdict verdict = Open(read, readAll, error);
    if (verdict == Verdict::Damaged) {
        Close();
        std::string why;
        std::optional<std::string> aside = SetAsideDamagedFile(path_, why);
        if (!aside) {
            trouble_.Tell("damaged", "Preferences: " + path_ + " is damaged (" + error +
                                         ") but could not be set aside (" + why +
                                         "); it is kept as it is and values are kept in memory "
                                         "only");
            return false;
        }
        // A journal beside it may belong to a live writer elsewhere: copy it, never move it.
        std::error_code ec;
        if (std::filesystem::exists(path_ + "-journal", ec))
            std::filesystem::copy_file(path_ + "-journal", *aside + "-journal", ec);
        const std::string damage = error;
        read.clear();
        verdict = Open(read, readAll, error);
        if (verdict != Verdict::Usable) {
            Close();
            trouble_.Tell("damaged", "Preferences: " + path_ + " is damaged (" + damage +
                                         "); set aside as " + *aside +
                                         ", and no new store can be made (" + error +
                                         "); values are kept in memory only");
            return false;
        }
        Log("Preferences: " + path_ + " is damaged (" + damage + "); set aside as " + *aside +
            ", starting with an empty store");
    }
    if (verdict == Verdict::Unavailable) Close();
    if (verdict == Verdict::Usable || readAll) {
        for (const auto& [key, value] : unsaved_) read[key] = value;
        for (const auto& offer : held_.offers()) MergeRecord(read, offer);
        values_ = std::move(read);
        readable_ = true;
    }
    if (verdict == Verdict::Unavailable) {
        trouble_.Tell("unavailable", "Preferences: cannot use " + path_ + " now (" + error +
                                         "); it is kept as it is, " +
                                         (readable_ ? "its values are played with in memory"
                                                    : "values are kept in memory only") +
                                         " and it is tried again at the next write");
        return false;
    }
    return true;
}

std::optional<PrefValue> SqlitePreferenceStore::Get(const std::string& key) const {
    return Lookup(values_, key);
}

bool SqlitePreferenceStore::Set(const std::string& key, const PrefValue& value) {
    return SetMany({{key, value}});
}

bool SqlitePreferenceStore::SetMany(const PrefEntries& entries) {
    if (entries.empty()) return true;
    // Play goes on with the new values whatever happens to the file.
    for (const auto& [key, value] : entries) {
        values_[key] = value;
        unsaved_[key] = value;
    }
    return Write(entries.front().first, nullptr, nullptr);
}

RecordResult SqlitePreferenceStore::OfferRecord(const RecordOffer& offer) {
    RecordResult result;
    bool beat = false;
    if (Write(offer.timeKey, &offer, &beat)) {
        result.outcome = beat ? RecordOutcome::Stored : RecordOutcome::NotBetter;
        result.count = GetInt(offer.countKey);
        return result;
    }
    // Not in the file now: judged against what is known, and held for the next write.
    if (MergeRecord(values_, offer, &result.count)) {
        held_.Add(offer);
        result.outcome = RecordOutcome::Held;
    }
    return result;
}

bool SqlitePreferenceStore::Write(const std::string& what, const RecordOffer* offer, bool* beat) {
    if (!db_ && !Connect()) return false;
    std::string error;
    bool offerBeat = false;
    if (!WriteUnsaved(offer, offerBeat, error)) {
        trouble_.Tell("unavailable", "Preferences: could not store \"" + what + "\" in " + path_ +
                                         " (" + error +
                                         "); the file is kept as it is, values are kept in "
                                         "memory and stored at the next write");
        Close();  // the next write opens it afresh
        return false;
    }
    if (beat) *beat = offerBeat;
    unsaved_.clear();
    held_.Clear();
    return true;
}

std::optional<PrefValue> SqlitePreferenceStore::ReadStored(const std::string& key,
                                                           std::string& error, bool& ok) {
    sqlite3_stmt* st = nullptr;
    ok = sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st,
                            nullptr) == SQLITE_OK;
    std::optional<PrefValue> value;
    if (ok) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (rc == SQLITE_ROW) value = ColumnValue(st, 0);
    }
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return value;
}

bool SqlitePreferenceStore::WriteUnsaved(const RecordOffer* offer, bool& beat, std::string& error) {
    beat = false;
    if (Exec(db_, "BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
    auto upsert = [&](const std::string& key, const PrefValue& value) {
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
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
        return rc == SQLITE_DONE;
    };
    bool ok = true;
    for (const auto& [key, value] : unsaved_) ok = ok && upsert(key, value);
    // Records: compared with what the file holds inside this transaction.
    PrefMap records;
    std::vector<RecordOffer> offers = held_.offers();
    if (offer) offers.push_back(*offer);
    for (std::size_t i = 0; ok && i < offers.size(); ++i) {
        const RecordOffer& o = offers[i];
        PrefMap now;
        for (const auto* key : {&o.timeKey, &o.countKey}) {
            if (auto it = records.find(*key); it != records.end()) {
                now[*key] = it->second;
            } else if (auto v = ReadStored(*key, error, ok); ok && v) {
                now[*key] = *v;
            }
        }
        if (!ok) break;
        if (MergeRecord(now, o)) {
            ok = upsert(o.timeKey, now[o.timeKey]) && upsert(o.countKey, now[o.countKey]);
            records[o.timeKey] = now[o.timeKey];
            records[o.countKey] = now[o.countKey];
            if (offer && i + 1 == offers.size()) beat = true;
        } else {
            for (const auto& [key, value] : now) records[key] = value;
        }
    }
    // The commit is the one moment the entries become durable, all of them together.
    if (!ok || Exec(db_, "COMMIT", error) != SQLITE_OK) {
        std::string ignored;
        Exec(db_, "ROLLBACK", ignored);
        beat = false;
        return false;
    }
    for (const auto& [key, value] : records) values_[key] = value;
    return true;
}

}  // namespace eng::sdl
