#include "platform/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace eng {

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto v = Get(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto v = Get(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto v = Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return fallback;
}

std::optional<PrefValue> MemoryPreferenceStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::Set(const std::string& key, const PrefValue& value) {
    values_[key] = value;
    return true;
}

// File format: a JSON object {"version":1,"values":{"key":{"i":1}|{"f":1.5}|{"s":"text"}}}.
bool FilePreferenceStore::Parse(const std::string& text, std::map<std::string, PrefValue>& out,
                                std::string& error) {
    out.clear();
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!j.contains("values") || !j["values"].is_object()) {
        error = "no \"values\" object";
        return false;
    }
    for (auto& [key, v] : j["values"].items()) {
        if (!v.is_object() || v.size() != 1) {
            error = "value of \"" + key + "\" is not a typed value";
            return false;
        }
        if (v.contains("i") && v["i"].is_number_integer()) {
            auto n = v["i"].get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) {
                error = "integer of \"" + key + "\" out of range";
                return false;
            }
            out[key] = static_cast<int>(n);
        } else if (v.contains("f") && v["f"].is_number()) {
            out[key] = v["f"].get<float>();
        } else if (v.contains("s") && v["s"].is_string()) {
            out[key] = v["s"].get<std::string>();
        } else {
            error = "value of \"" + key + "\" has an unknown type";
            return false;
        }
    }
    return true;
}

std::string FilePreferenceStore::Serialize(const std::map<std::string, PrefValue>& values) {
    nlohmann::json j;
    j["version"] = 1;
    j["values"] = nlohmann::json::object();
    for (const auto& [key, v] : values) {
        if (std::holds_alternative<int>(v))
            j["values"][key] = {{"i", std::get<int>(v)}};
        else if (std::holds_alternative<float>(v)) {
            float f = std::get<float>(v);
            j["values"][key] = {{"f", std::isfinite(f) ? f : 0.0f}};
        } else
            j["values"][key] = {{"s", std::get<std::string>(v)}};
    }
    return j.dump(1);
}

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no file yet: an empty store
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (!Parse(ss.str(), values_, error)) {
        std::string aside = path_ + ".damaged";
        std::rename(path_.c_str(), aside.c_str());
        Log("Preferences: damaged store " + path_ + " (" + error + "), set aside as " + aside);
        values_.clear();
    }
}

std::optional<PrefValue> FilePreferenceStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

namespace {
// The file is JSON, which holds UTF-8 text only.
bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80           ? 0
                      : (c >> 5) == 0x6  ? 1
                      : (c >> 4) == 0xE  ? 2
                      : (c >> 3) == 0x1E ? 3
                                         : -1;
        if (n < 0 || s.size() - i <= static_cast<std::size_t>(n)) return false;
        std::uint32_t cp = n == 0 ? c : c & (0x3Fu >> n);
        for (int k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d >> 6) != 0x2) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}
}  // namespace

bool FilePreferenceStore::Set(const std::string& key, const PrefValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!IsUtf8(key) || (text && !IsUtf8(*text))) {
        Log("Preferences: \"" + key + "\" not stored: keys and texts must be UTF-8");
        return false;
    }
    auto old = values_;
    values_[key] = value;
    if (Save()) return true;
    values_ = std::move(old);
    return false;
}

bool FilePreferenceStore::Save() const {
    std::string tmp = path_ + ".tmp";
    std::string data = Serialize(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        Log("Preferences: cannot write " + tmp);
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log("Preferences: cannot store " + path_);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
