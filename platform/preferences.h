#pragma once
// The key-value preference store: integers, floats and texts, persisted at once.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;
using PrefMap = std::map<std::string, PrefValue>;

// A best time offered to the store: kept only if it beats what the store holds when it is
// written, with the stored count raised by one. Stored times below `shortest` (or not finite,
// or not floats) count as no record.
struct RecordOffer {
    std::string timeKey, countKey;
    float time = 0;
    float shortest = 0;
};

enum class RecordOutcome {
    Stored,     // the time beat the stored one (or there was none) and is durable
    NotBetter,  // the store holds a time at least as good: nothing changed
    Held,       // better than what is known, but the store cannot take it now: kept in memory
                // and merged by the same rule at the next write that reaches the store
};

struct RecordResult {
    RecordOutcome outcome = RecordOutcome::NotBetter;
    int count = 0;  // the count stored (or held) with the time; the stored count if not better
};

// The record rule on a map of values: true when the offer beat it (the map then holds the new
// time and count).
bool MergeRecord(PrefMap& values, const RecordOffer& offer, int* count = nullptr);

// Held record offers, in order; one that can never beat an earlier one is left out.
class HeldRecords {
public:
    void Add(const RecordOffer& offer);
    void AddAll(const HeldRecords& other);
    [[nodiscard]] const std::vector<RecordOffer>& offers() const { return offers_; }
    [[nodiscard]] bool empty() const { return offers_.empty(); }
    void Clear() { offers_.clear(); }

private:
    std::vector<RecordOffer> offers_;
};

// The value under KEY, if any.
std::optional<PrefValue> Lookup(const PrefMap& values, const std::string& key);

// This session's writes merged into the values a store holds now: SETTINGS last writer wins,
// then RECORDS by the record rule (a better stored time is kept). True when a record beat.
bool MergeWrites(PrefMap& values, const PrefMap& settings, const HeldRecords& records);

// True when every key and text can be stored (the file format holds UTF-8 only); else false
// with a log line naming the key.
bool Storable(const PrefEntries& entries);

// Store troubles told once each per session: a trouble that comes back says nothing new.
class TroubleLog {
public:
    void Tell(const std::string& kind, const std::string& line);

private:
    std::vector<std::string> told_;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // A missing key, or a key holding another kind of value, reads as the fallback.
    [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const;
    [[nodiscard]] float GetFloat(const std::string& key, float fallback = 0) const;
    [[nodiscard]] std::string GetString(const std::string& key,
                                        const std::string& fallback = {}) const;
    [[nodiscard]] bool HasKey(const std::string& key) const { return Get(key).has_value(); }
    // False (with a log line) when the value could not be made durable.
    bool SetInt(const std::string& key, int value) { return Set(key, value); }
    bool SetFloat(const std::string& key, float value) { return Set(key, value); }
    bool SetString(const std::string& key, const std::string& value) { return Set(key, value); }

    [[nodiscard]] virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const PrefValue& value) = 0;
    // All entries durable together or none (where the store has transactions); in order.
    virtual bool SetMany(const PrefEntries& entries);
    [[nodiscard]] virtual std::map<std::string, PrefValue> All() const = 0;
    // A compare-and-set on what the store holds now, not on what was read at start: the time
    // and the stored count plus one, together, only if the time beats the stored one.
    virtual RecordResult OfferRecord(const RecordOffer& offer);
    // False while the stored values could not be read (values then are this session's only).
    [[nodiscard]] virtual bool Readable() const { return true; }
};

class MemoryPreferenceStore : public PreferenceStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    std::map<std::string, PrefValue> All() const override { return values_; }

private:
    std::map<std::string, PrefValue> values_;
};

// The file format's content: the values, the version that wrote it and any top-level fields
// this version does not know (kept when the file is rewritten).
struct StoreDocument {
    PrefMap values;
    long long version = 1;
    std::string unknownFields;  // a JSON object of them, "{}" when none
};

// A store kept in one text file. Every write takes an exclusive lock on PATH.lock, reads the
// file as it is now, merges this session's writes into it (settings: last writer wins; records:
// the record rule) and replaces it atomically (a temporary file of a unique name, flush,
// rename), so two games on one file never drop each other's keys and a crash leaves either
// the old or the new file. Only proven damage (content that does not parse) sets the file
// aside, under a name of its own, and starts an empty store. Any other trouble (unreadable, a
// folder in its place, a full disk, a read-only folder) keeps the file as it is, is logged
// once, and play goes on with the values in memory; the file is tried again at the next
// write, and never written over while it could not be read. A file of a newer version is read
// for the kinds of values this version knows and never rewritten.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::string path);
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    RecordResult OfferRecord(const RecordOffer& offer) override;
    std::map<std::string, PrefValue> All() const override { return values_; }
    [[nodiscard]] bool Readable() const override { return loaded_; }
    const std::string& path() const { return path_; }
    // True once the file has been read (or found absent).
    [[nodiscard]] bool loaded() const { return loaded_; }

    // The version this code writes; a newer file is read but not rewritten.
    static constexpr long long kVersion = 1;
    // Parses the file format; false with an error text when the content is damaged.
    static bool Parse(const std::string& text, std::map<std::string, PrefValue>& out,
                      std::string& error);
    static bool ParseDocument(const std::string& text, StoreDocument& out, std::string& error);
    static std::string Serialize(const std::map<std::string, PrefValue>& values);
    static std::string Serialize(const StoreDocument& document);

private:
    // Under the lock: reads the file and, with WRITE, merges this session's writes into it (the
    // held offers, then OFFER) and replaces it. The values become the merged ones either way.
    // False while the file could not be read or written; IMPROVED tells whether OFFER beat it.
    bool Sync(bool write, const RecordOffer* offer = nullptr, bool* improved = nullptr);
    bool Replace(const std::string& data, std::string& error) const;

    std::string path_;
    std::map<std::string, PrefValue> values_;
    std::map<std::string, PrefValue> unsaved_;  // settings not yet in the file
    HeldRecords held_;                          // record offers not yet in the file
    bool loaded_ = false;
    TroubleLog trouble_;
};

}  // namespace eng
