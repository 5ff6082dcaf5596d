#pragma once
// Runs a piece of a test in a child process whose surroundings are made unlucky for real:
//  - Unprivileged: file permissions hold (a user namespace without a mapping makes even root
//    "nobody"; an ordinary user needs nothing);
//  - SmallDisk: FOLDER is a tiny memory file system of the child's own (a user and a mount
//    namespace, as `unshare -rm` makes), so a disk can really fill up.
// The child's steps return "" when they pass and what failed otherwise.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace isolated {

enum class Surroundings { Plain, Unprivileged, SmallDisk };

inline bool WriteProcFile(const char* file, const std::string& text) {
    int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// In the child: makes the surroundings, false when this machine allows no such namespace.
inline bool Enter(Surroundings s, const std::string& folder) {
    if (s == Surroundings::Unprivileged) return ::geteuid() != 0 || ::unshare(CLONE_NEWUSER) == 0;
    if (s != Surroundings::SmallDisk) return true;
    const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
        return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

constexpr int kNoNamespace = 77;

// Runs `before` (as the test's own user, on the small disk already) and then `steps` in the
// child. The child's report, or nullopt when the surroundings cannot be made here.
inline std::optional<std::string> Run(Surroundings s, const std::string& folder,
                                      const std::function<std::string()>& before,
                                      const std::function<std::string()>& steps) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(fds[0]);
        std::string report;
        bool entered = true;
        if (s == Surroundings::SmallDisk) entered = Enter(s, folder);
        if (entered) report = before();
        if (entered && report.empty() && s == Surroundings::Unprivileged)
            entered = Enter(s, folder);
        if (entered && report.empty()) report = steps();
        if (::write(fds[1], report.data(), report.size()) < 0) report.clear();
        ::_exit(entered ? 0 : kNoNamespace);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
    if (!WIFEXITED(status))
        report += " (the child died by signal " + std::to_string(WTERMSIG(status)) + ")";
    return report;
}

}  // namespace isolated
