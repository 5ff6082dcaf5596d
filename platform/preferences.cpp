#include "platform/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/set_aside.h"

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

bool PreferenceStore::SetMany(const PrefEntries& entries) {
    bool all = true;
    for (const auto& [key, value] : entries) all = Set(key, value) && all;
    return all;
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
    Load();
}

void FilePreferenceStore::Tell(const std::string& line) {
    if (!told_) Log(line);
    told_ = true;
}

namespace {

// The whole file; false with the reason when it cannot be read (ENOENT: there is none).
bool ReadWhole(const std::string& path, std::string& text, std::string& error, int& code) {
    code = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        code = errno;
        error = std::strerror(code);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder, not a store file" : "not a regular file";
        ok = false;
    }
    char buffer[4096];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
        } else {
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool FilePreferenceStore::Load() {
    std::string text, error;
    int code = 0;
    std::map<std::string, PrefValue> read;
    if (!ReadWhole(path_, text, error, code)) {
        if (code != ENOENT) {
            Tell("Preferences: cannot read " + path_ + " (" + error +
                 "); it is kept as it is, values are kept in memory and it is tried again at "
                 "the next write");
            return false;
        }
    } else if (!Parse(text, read, error)) {
        std::string why;
        std::optional<std::string> aside = SetAsideDamagedFile(path_, why);
        if (!aside) {
            Tell("Preferences: damaged store " + path_ + " (" + error +
                 ") could not be set aside (" + why +
                 "); it is kept as it is and values are kept in memory only");
            return false;
        }
        Log("Preferences: damaged store " + path_ + " (" + error + "), set aside as " + *aside +
            "; starting with an empty store");
        read.clear();
    }
    for (const auto& [key, value] : unsaved_) read[key] = value;
    values_ = std::move(read);
    loaded_ = true;
    told_ = false;
    return true;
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
    return SetMany({{key, value}});
}

bool FilePreferenceStore::SetMany(const PrefEntries& entries) {
    for (const auto& [key, value] : entries) {
        const auto* text = std::get_if<std::string>(&value);
        if (!IsUtf8(key) || (text && !IsUtf8(*text))) {
            Log("Preferences: \"" + key + "\" not stored: keys and texts must be UTF-8");
            return false;
        }
    }
    // Play goes on with the new values whatever happens to the file.
    for (const auto& [key, value] : entries) {
        values_[key] = value;
        unsaved_[key] = value;
    }
    if (!loaded_ && !Load()) return false;
    std::string error;
    if (!Save(error)) {
        Tell("Preferences: cannot store " + path_ + " (" + error +
             "); the file is kept as it is, values are kept in memory and stored at the next "
             "write");
        return false;
    }
    unsaved_.clear();
    told_ = false;
    return true;
}

bool FilePreferenceStore::Save(std::string& error) const {
    std::string tmp = path_ + ".tmp";
    std::string data = Serialize(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + tmp + ": " + std::strerror(errno);
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) error = std::strerror(errno ? errno : EIO);
    ::close(fd);
    if (ok && std::rename(tmp.c_str(), path_.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace eng
