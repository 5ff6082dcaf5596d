#include "platform/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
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

bool MergeRecord(PrefMap& values, const RecordOffer& offer, int* count) {
    auto stored = [&](const std::string& key) -> const PrefValue* {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    };
    const auto* storedCount = stored(offer.countKey);
    int n =
        storedCount && std::holds_alternative<int>(*storedCount) ? std::get<int>(*storedCount) : 0;
    if (count) *count = n;
    if (!(offer.time >= offer.shortest) || !std::isfinite(offer.time)) return false;
    if (const auto* time = stored(offer.timeKey); time && std::holds_alternative<float>(*time)) {
        const float best = std::get<float>(*time);
        if (std::isfinite(best) && best >= offer.shortest && best <= offer.time) return false;
    }
    // The count saturates rather than overflow on a store that holds the largest integer.
    if (n < std::numeric_limits<int>::max()) ++n;
    values[offer.timeKey] = offer.time;
    values[offer.countKey] = n;
    if (count) *count = n;
    return true;
}

void HeldRecords::Add(const RecordOffer& offer) {
    for (const auto& earlier : offers_)
        if (earlier.timeKey == offer.timeKey && earlier.time <= offer.time) return;
    offers_.push_back(offer);
}

void HeldRecords::AddAll(const HeldRecords& other) {
    for (const auto& offer : other.offers_) Add(offer);
}

std::optional<PrefValue> Lookup(const PrefMap& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MergeWrites(PrefMap& values, const PrefMap& settings, const HeldRecords& records) {
    for (const auto& [key, value] : settings) values[key] = value;
    bool beat = false;
    for (const auto& offer : records.offers()) beat = MergeRecord(values, offer) || beat;
    return beat;
}

void TroubleLog::Tell(const std::string& kind, const std::string& line) {
    if (std::find(told_.begin(), told_.end(), kind) != told_.end()) return;
    told_.push_back(kind);
    Log(line);
}

RecordResult PreferenceStore::OfferRecord(const RecordOffer& offer) {
    PrefMap now;
    for (const auto* key : {&offer.timeKey, &offer.countKey})
        if (auto v = Get(*key)) now[*key] = *v;
    RecordResult result;
    if (!MergeRecord(now, offer, &result.count)) return result;
    result.outcome = SetMany({{offer.timeKey, offer.time}, {offer.countKey, result.count}})
                         ? RecordOutcome::Stored
                         : RecordOutcome::Held;
    return result;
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

bool Storable(const PrefEntries& entries) {
    for (const auto& [key, value] : entries) {
        const auto* text = std::get_if<std::string>(&value);
        if (!IsUtf8(key) || (text && !IsUtf8(*text))) {
            Log("Preferences: \"" + key + "\" not stored: keys and texts must be UTF-8");
            return false;
        }
    }
    return true;
}

std::optional<PrefValue> MemoryPreferenceStore::Get(const std::string& key) const {
    return Lookup(values_, key);
}

bool MemoryPreferenceStore::Set(const std::string& key, const PrefValue& value) {
    values_[key] = value;
    return true;
}

// File format: a JSON object {"version":1,"values":{"key":{"i":1}|{"f":1.5}|{"s":"text"}}}.
// A newer version may hold kinds of values and fields this one does not know: its values of
// known kinds are read, the rest skipped (in this version's own files they are damage).
bool FilePreferenceStore::ParseDocument(const std::string& text, StoreDocument& out,
                                        std::string& error) {
    out = StoreDocument{};
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!j.contains("values") || !j["values"].is_object()) {
        error = "no \"values\" object";
        return false;
    }
    if (auto v = j.find("version");
        v != j.end() && v->is_number_integer() && v->get<long long>() > kVersion)
        out.version = v->get<long long>();
    const bool newer = out.version > kVersion;
    for (auto& [key, v] : j["values"].items()) {
        const bool typed = v.is_object() && v.size() == 1;
        if (typed && v.contains("i") && v["i"].is_number_integer()) {
            auto n = v["i"].get<long long>();
            if (n >= INT32_MIN && n <= INT32_MAX) {
                out.values[key] = static_cast<int>(n);
                continue;
            }
            if (!newer) {
                error = "integer of \"" + key + "\" out of range";
                return false;
            }
        } else if (typed && v.contains("f") && v["f"].is_number()) {
            out.values[key] = v["f"].get<float>();
        } else if (typed && v.contains("s") && v["s"].is_string()) {
            out.values[key] = v["s"].get<std::string>();
        } else if (!newer) {
            error = typed ? "value of \"" + key + "\" has an unknown type"
                          : "value of \"" + key + "\" is not a typed value";
            return false;
        }
    }
    nlohmann::json unknown = nlohmann::json::object();
    for (auto& [key, v] : j.items())
        if (key != "version" && key != "values") unknown[key] = v;
    out.unknownFields = unknown.dump();
    return true;
}

bool FilePreferenceStore::Parse(const std::string& text, std::map<std::string, PrefValue>& out,
                                std::string& error) {
    StoreDocument document;
    const bool ok = ParseDocument(text, document, error);
    out = std::move(document.values);
    return ok;
}

std::string FilePreferenceStore::Serialize(const StoreDocument& document) {
    nlohmann::json j = nlohmann::json::parse(document.unknownFields, nullptr, false);
    if (!j.is_object()) j = nlohmann::json::object();
    j["version"] = kVersion;
    j["values"] = nlohmann::json::object();
    for (const auto& [key, v] : document.values) {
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

std::string FilePreferenceStore::Serialize(const std::map<std::string, PrefValue>& values) {
    StoreDocument document;
    document.values = values;
    return Serialize(document);
}

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
    Sync(false);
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

// An exclusive lock on PATH.lock while it lives: the games on one store read, merge and write
// it one at a time. Waits a bounded time for another game's write (a few milliseconds).
class StoreLock {
public:
    explicit StoreLock(const std::string& path) {
        const std::string lock = path + ".lock";
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) fd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);  // another user's
        if (fd_ < 0) {
            error_ = "cannot open " + path + ".lock: " + std::strerror(errno);
            return;
        }
        for (int tries = 0; tries < 400; ++tries) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            ::usleep(5000);
        }
        error_ = path + ".lock is held by another game";
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    [[nodiscard]] bool held() const { return held_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string error_;
};

}  // namespace

bool FilePreferenceStore::Sync(bool write, const RecordOffer* offer, bool* improved) {
    if (improved) *improved = false;
    StoreLock lock(path_);
    // Reading needs no lock (files are replaced whole); setting aside and writing do.
    std::string text, error;
    int code = 0;
    StoreDocument document;
    // While the file cannot be read, the offer is judged against this session's values.
    auto inMemoryOnly = [&] {
        if (offer && improved) *improved = MergeRecord(values_, *offer);
        return false;
    };
    if (!ReadWhole(path_, text, error, code)) {
        if (code != ENOENT) {
            trouble_.Tell("read", "Preferences: cannot read " + path_ + " (" + error +
                                      "); it is kept as it is, values are kept in memory and "
                                      "it is tried again at the next write");
            return inMemoryOnly();
        }
    } else if (!ParseDocument(text, document, error)) {
        std::string why = lock.error();
        std::optional<std::string> aside;
        if (lock.held()) aside = SetAsideDamagedFile(path_, why);
        if (!aside) {
            trouble_.Tell("damaged", "Preferences: damaged store " + path_ + " (" + error +
                                         ") could not be set aside (" + why +
                                         "); it is kept as it is and values are kept in "
                                         "memory only");
            return inMemoryOnly();
        }
        Log("Preferences: damaged store " + path_ + " (" + error + "), set aside as " + *aside +
            "; starting with an empty store");
        document = StoreDocument{};
    }
    loaded_ = true;
    PrefMap merged = document.values;
    MergeWrites(merged, unsaved_, held_);
    const bool beat = offer && MergeRecord(merged, *offer);
    if (improved) *improved = beat;
    values_ = std::move(merged);
    if (document.version > kVersion) {
        trouble_.Tell("newer", "Preferences: " + path_ + " was written by a newer version (" +
                                   std::to_string(document.version) +
                                   "); it is read but not rewritten, and this session's values "
                                   "are kept in memory");
        return !write;
    }
    const bool pending = !unsaved_.empty() || !held_.empty() || beat;
    if (!write || !pending) return true;
    if (!lock.held()) error = lock.error();
    document.values = values_;
    if (!lock.held() || !Replace(Serialize(document), error)) {
        trouble_.Tell("write", "Preferences: cannot store " + path_ + " (" + error +
                                   "); the file is kept as it is, values are kept in memory "
                                   "and stored at the next write");
        return false;
    }
    unsaved_.clear();
    held_.Clear();
    return true;
}

std::optional<PrefValue> FilePreferenceStore::Get(const std::string& key) const {
    return Lookup(values_, key);
}

bool FilePreferenceStore::Set(const std::string& key, const PrefValue& value) {
    return SetMany({{key, value}});
}

bool FilePreferenceStore::SetMany(const PrefEntries& entries) {
    if (!Storable(entries)) return false;
    // Play goes on with the new values whatever happens to the file.
    for (const auto& [key, value] : entries) {
        values_[key] = value;
        unsaved_[key] = value;
    }
    return Sync(true);
}

RecordResult FilePreferenceStore::OfferRecord(const RecordOffer& offer) {
    RecordResult result;
    if (!Storable({{offer.timeKey, 0}, {offer.countKey, 0}})) return result;
    bool beat = false;
    const bool stored = Sync(true, &offer, &beat);
    result.count = GetInt(offer.countKey);
    if (!beat) return result;
    if (stored) {
        result.outcome = RecordOutcome::Stored;
    } else {
        held_.Add(offer);
        result.outcome = RecordOutcome::Held;
    }
    return result;
}

bool FilePreferenceStore::Replace(const std::string& data, std::string& error) const {
    // A name of this write's own: two games never write into one temporary file.
    std::string tmp = path_ + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = "cannot write a temporary file beside it: " + std::string(std::strerror(errno));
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
