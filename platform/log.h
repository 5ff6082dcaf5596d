#pragma once
// The debug log: one line per diagnostic, to standard error and to every sink.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

void Log(std::string_view line);
// A line about the game's own flow ("Start", "... SetLevel_A0"): to every sink like any other,
// and to standard error only when verbose (a player's terminal stays quiet).
void LogFlow(std::string_view line);
void SetVerbose(bool on);

// Receives every line; returns an id for RemoveLogSink.
int AddLogSink(std::function<void(const std::string&)> sink);
void RemoveLogSink(int id);
// Standard error output can be silenced (tests, bots); sinks still receive every line.
void SetLogToStderr(bool on);

// While one lives, no line goes anywhere (a rehearsal of a scene, whose lines are not the game's).
class LogMuted {
public:
    LogMuted();
    ~LogMuted();
    LogMuted(const LogMuted&) = delete;
    LogMuted& operator=(const LogMuted&) = delete;
};

}  // namespace eng
