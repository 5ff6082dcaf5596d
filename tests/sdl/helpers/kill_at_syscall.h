#pragma once
// Runs a program under strace, killed at the k-th call of one system call: the kill tests
// stop a save at every write point with it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace kill_test {

inline std::string FindProgram(const std::string& name) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
        if (::access((std::string(dir) + "/" + name).c_str(), X_OK) == 0)
            return std::string(dir) + "/" + name;
    return {};
}

// PROGRAM with ARGS under STRACE, killed at the K-th call of SYSCALL; true when it was killed
// (or failed).
inline bool RunKilledAt(const std::string& strace, const std::string& program,
                        const std::vector<std::string>& programArgs, const std::string& syscall,
                        int k) {
    std::vector<std::string> args = {
        strace, "-f",
        "-o",   "/dev/null",
        "-e",   "trace=" + syscall,
        "-e",   "inject=" + syscall + ":signal=KILL:when=" + std::to_string(k),
        program};
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The system calls a store's save may make, each a write point to be killed at.
inline const std::vector<std::string>& WriteCalls() {
    static const std::vector<std::string> calls = {"write",     "pwrite64", "fsync", "fdatasync",
                                                   "ftruncate", "rename",   "unlink"};
    return calls;
}

}  // namespace kill_test
