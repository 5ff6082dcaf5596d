#include "platform/set_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Renames FROM to TO unless TO exists; false with errno set otherwise.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;  // else: no such rename on this disk
#endif
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::optional<std::string> SetAsideDamagedFile(const std::string& path, std::string& error) {
    constexpr int kNamesTried = 1000;
    for (int n = 1; n <= kNamesTried; ++n) {
        std::string aside = path + ".damaged" + (n > 1 ? "." + std::to_string(n) : "");
        if (RenameNoReplace(path, aside)) return aside;
        if (errno != EEXIST && errno != ENOTEMPTY) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "every set-aside name up to " + path + ".damaged." + std::to_string(kNamesTried) +
            " is taken";
    return std::nullopt;
}

std::optional<std::string> NotAStoreFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    return S_ISDIR(st.st_mode) ? "it is a folder, not a store file" : "it is not a regular file";
}

}  // namespace eng
