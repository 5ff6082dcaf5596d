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
};

class MemoryPreferenceStore : public PreferenceStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    std::map<std::string, PrefValue> All() const override { return values_; }

private:
    std::map<std::string, PrefValue> values_;
};

// A store kept in one text file, rewritten atomically (temporary file, flush, rename) on every
// write, so a crash leaves either the old or the new file. Only proven damage (content that
// does not parse) sets the file aside, under a name of its own, and starts an empty store.
// Any other trouble (unreadable, a folder in its place, a full disk, a read-only folder) keeps
// the file as it is, is logged once, and play goes on with the values in memory; the file is
// tried again at the next write, and never written over while it could not be read.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::string path);
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    std::map<std::string, PrefValue> All() const override { return values_; }
    const std::string& path() const { return path_; }
    // True once the file has been read (or found absent): writes then go to it.
    [[nodiscard]] bool loaded() const { return loaded_; }

    // Parses the file format; false with an error text when the content is damaged.
    static bool Parse(const std::string& text, std::map<std::string, PrefValue>& out,
                      std::string& error);
    static std::string Serialize(const std::map<std::string, PrefValue>& values);

private:
    // Reads the file into the values (under those written meanwhile); false while it cannot.
    bool Load();
    bool Save(std::string& error) const;
    // Logs the line unless a trouble has been told since the file last worked.
    void Tell(const std::string& line);

    std::string path_;
    std::map<std::string, PrefValue> values_;
    std::map<std::string, PrefValue> unsaved_;  // written while the file could not be read
    bool loaded_ = false;
    bool told_ = false;
};

}  // namespace eng
