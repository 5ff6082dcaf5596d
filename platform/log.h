#pragma once
// The debug log: one line per diagnostic, to standard error and to every sink.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

void Log(std::string_view line);

// Receives every line; returns an id for RemoveLogSink.
int AddLogSink(std::function<void(const std::string&)> sink);
void RemoveLogSink(int id);
// Standard error output can be silenced (tests, bots); sinks still receive every line.
void SetLogToStderr(bool on);

}  // namespace eng
