/*
 * Sends each log line to standard error and to the registered sinks, all governed by one shared
 * state. Log and LogFlow both end in Write and differ only in when the terminal gets the line.
 */
#include "platform/log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
    std::map<int, std::function<void(const std::string&)>> sinks;
    int nextId = 1;
    bool toStderr = true;
    bool verbose = false;
    // A count rather than a flag, so nested LogMuted objects keep the log silent until the last
    // one is destroyed.
    int muted = 0;
};
LogState& State() {
    static LogState state;
    return state;
}

void Write(std::string_view line, bool toTerminal) {
    LogState& s = State();
    if (s.muted > 0) return;
    std::string text(line);
    if (s.toStderr && toTerminal) std::fprintf(stderr, "%s\n", text.c_str());
    // Iterating a copy also means a sink removed during this line may still receive it.
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(text);
}
}  // namespace

void Log(std::string_view line) {
    Write(line, true);
}

void LogFlow(std::string_view line) {
    Write(line, State().verbose);
}

void SetVerbose(bool on) {
    State().verbose = on;
}

int AddLogSink(std::function<void(const std::string&)> sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void RemoveLogSink(int id) {
    State().sinks.erase(id);
}
void SetLogToStderr(bool on) {
    State().toStderr = on;
}

LogMuted::LogMuted() {
    ++State().muted;
}
LogMuted::~LogMuted() {
    --State().muted;
}

}  // namespace eng
