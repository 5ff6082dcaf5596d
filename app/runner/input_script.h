#pragma once
// Timed input events for the headless runner, one per line:
//   <when> press X Y [finger N]   <when> release X Y [finger N]   <when> move X Y [finger N]
//   <when> key escape             <when> wheel V
//   <when> screen W H             (the screen turned or resized to W x H pixels; headless only)
//   <when> background             (the app goes to the background: the page hidden, the
//                                  window minimised)
//   <when> close                  (the app is closed: the run ends as a closed window does)
// where <when> is "f:N" (frame number from 0) or "t:S" (game seconds). Pixels, origin
// bottom-left. '#' starts a comment; blank lines are skipped. A script holds at most
// kScriptBytesAtMost bytes and kScriptLinesAtMost lines; a longer one is refused.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace runner {

inline constexpr long long kScriptBytesAtMost = 16LL << 20;  // 16 MB
inline constexpr int kScriptLinesAtMost = 1000000;

struct ScriptEvent {
    enum class Kind {
        Press,
        Release,
        Move,
        Escape,
        Wheel,
        Background,
        Close,
        Screen
    } kind = Kind::Press;
    bool atFrame = true;
    long long frame = 0;
    double seconds = 0;
    int finger = -1;                // -1: the mouse
    float x = 0, y = 0, value = 0;  // Screen: x and y are the width and the height
    int line = 0;                   // in the script, from 1
};

// The text of the script at PATH; an error naming it when it cannot be read or is too long
// (read no further than the limit, so a device or a huge file costs nothing).
std::optional<std::string> ReadInputScriptFile(const std::string& path, std::string& text);

// Parses the whole text; on a bad line returns "LINE: what is wrong" and no events.
std::optional<std::string> ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out);

// Feeds events due by the frame that begins now.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Takes the screen events; without it they are skipped.
    std::function<void(int width, int height)> onScreen;
    void Feed(long long frame, double gameTime, eng::InputCollector& input);
    bool done() const { return next_ >= events_.size(); }
    // The events not played yet, and the first of them (nullptr when none).
    [[nodiscard]] size_t left() const { return events_.size() - next_; }
    [[nodiscard]] const ScriptEvent* nextEvent() const {
        return done() ? nullptr : &events_[next_];
    }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

}  // namespace runner
