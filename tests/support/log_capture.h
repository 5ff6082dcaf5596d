#pragma once
// Captures the log for the lifetime of the object, and keeps it off standard error.
#include <string>
#include <vector>

#include "platform/log.h"

class LogCapture {
public:
    LogCapture() {
        eng::SetLogToStderr(false);
        sink_ = eng::AddLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        eng::RemoveLogSink(sink_);
        eng::SetLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Logged(const std::string& needle) const {
        for (const auto& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    std::string first() const { return lines.empty() ? std::string() : lines.front(); }
    std::vector<std::string> lines;

private:
    int sink_ = 0;
};
