#include "platform/listed_files.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace eng {

bool ListedFile(const std::string& file) {
    namespace fs = std::filesystem;
    static std::mutex mutex;
    static std::map<std::string, std::set<std::string>, std::less<>> folders;
    const fs::path path(file);
    const std::string folder = path.parent_path().string();
    std::lock_guard<std::mutex> lock(mutex);
    auto it = folders.find(folder);
    if (it == folders.end()) {
        std::set<std::string> names;
        std::error_code ec;
        fs::directory_iterator entry(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
        for (; !ec && entry != end; entry.increment(ec)) {
            std::error_code typeError;
            if (entry->is_regular_file(typeError)) names.insert(entry->path().filename().string());
        }
        it = folders.emplace(folder, std::move(names)).first;
    }
    return it->second.count(path.filename().string()) > 0;
}

}  // namespace eng
