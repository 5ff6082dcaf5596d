#include "platform/sdl/resource_files.h"

#include "platform/listed_files.h"

namespace eng::sdl {

bool IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view seg(path.data() + start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    for (char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == '\\' || c == 0x7F) return false;
    }
    return true;
}

std::optional<std::string> FindResourceFile(const std::string& contentDir, const std::string& path,
                                            std::initializer_list<const char*> extensions) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    for (const char* ext : extensions) {
        std::string file = contentDir + "/resources/" + path + ext;
        if (ListedFile(file)) return file;
    }
    return std::nullopt;
}

}  // namespace eng::sdl
