#pragma once
// The key-value preference store: integers, floats and texts, persisted at once.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

using PrefValue = std::variant<int, float, std::string>;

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
// write, so a crash leaves either the old or the new file. A damaged file is set aside as
// PATH.damaged with one log line, and the store starts empty.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::string path);
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    std::map<std::string, PrefValue> All() const override { return values_; }
    const std::string& path() const { return path_; }

    // Parses the file format; false with an error text when the content is damaged.
    static bool Parse(const std::string& text, std::map<std::string, PrefValue>& out,
                      std::string& error);
    static std::string Serialize(const std::map<std::string, PrefValue>& values);

private:
    bool Save() const;
    std::string path_;
    std::map<std::string, PrefValue> values_;
};

}  // namespace eng
