#include "platform/log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
    std::map<int, std::function<void(const std::string&)>> sinks;
    int nextId = 1;
    bool toStderr = true;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log(std::string_view line) {
    std::string text(line);
    LogState& s = State();
    if (s.toStderr) std::fprintf(stderr, "%s\n", text.c_str());
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(text);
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

}  // namespace eng
