#include "app/runner/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/runner/decimal_text.h"

namespace runner {
namespace {

// The last frame an event may name: the longest run --max-frames allows.
constexpr long long kLastFrame = 1000000000;

bool ReadWhen(const std::string& w, ScriptEvent& e) {
    if (w.size() < 3 || w[1] != ':') return false;
    std::string num = w.substr(2);
    char* end = nullptr;
    if (w[0] == 'f') {
        long long f = -1;
        if (!IsPlainDecimal(num, false)) return false;
        auto [stop, ec] = std::from_chars(num.data(), num.data() + num.size(), f);
        if (ec != std::errc{} || stop != num.data() + num.size() || f < 0 || f > kLastFrame)
            return false;
        e.atFrame = true;
        e.frame = f;
        return true;
    }
    if (w[0] == 't') {
        double t = std::strtod(num.c_str(), &end);
        if (*end || !std::isfinite(t) || t < 0) return false;
        e.atFrame = false;
        e.seconds = t;
        return true;
    }
    return false;
}

bool ReadFloat(std::istringstream& in, float& out) {
    std::string s;
    if (!(in >> s)) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

std::optional<std::string> ParseInputScript(const std::string& text,
                                            std::vector<ScriptEvent>& out) {
    out.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<ScriptEvent> events;
    while (std::getline(lines, line)) {
        if (++number > kScriptLinesAtMost)
            return std::to_string(number) + ": more than " + std::to_string(kScriptLinesAtMost) +
                   " lines; a script is refused above that";
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string when, what;
        if (!(in >> when)) continue;
        auto bad = [&](const std::string& why) { return std::to_string(number) + ": " + why; };
        ScriptEvent e;
        e.line = number;
        if (!ReadWhen(when, e))
            return bad("expected f:FRAME (0 to " + std::to_string(kLastFrame) +
                       ") or t:SECONDS, not \"" + when + "\"");
        if (!(in >> what)) return bad("missing event after \"" + when + "\"");
        if (what == "press" || what == "release" || what == "move") {
            e.kind = what == "press"     ? ScriptEvent::Kind::Press
                     : what == "release" ? ScriptEvent::Kind::Release
                                         : ScriptEvent::Kind::Move;
            if (!ReadFloat(in, e.x) || !ReadFloat(in, e.y)) return bad(what + " needs X Y");
            std::string word;
            if (in >> word) {
                if (word != "finger") return bad("unexpected \"" + word + "\"");
                float f = 0;
                if (!ReadFloat(in, f) || f < 0 || f > 9 || f != std::floor(f))
                    return bad("finger needs a number from 0 to 9");
                e.finger = static_cast<int>(f);
            }
        } else if (what == "key") {
            std::string key;
            if (!(in >> key) || key != "escape") return bad("the only key is escape");
            e.kind = ScriptEvent::Kind::Escape;
        } else if (what == "background") {
            e.kind = ScriptEvent::Kind::Background;
        } else if (what == "close") {
            e.kind = ScriptEvent::Kind::Close;
        } else if (what == "wheel") {
            e.kind = ScriptEvent::Kind::Wheel;
            if (!ReadFloat(in, e.value)) return bad("wheel needs a value");
        } else if (what == "screen") {
            e.kind = ScriptEvent::Kind::Screen;
            if (!ReadFloat(in, e.x) || !ReadFloat(in, e.y) || e.x != std::floor(e.x) ||
                e.y != std::floor(e.y) || e.x < 16 || e.y < 16 || e.x > 16384 || e.y > 16384)
                return bad("screen needs a width and a height from 16 to 16384 pixels");
        } else {
            return bad("unknown event \"" + what + "\"");
        }
        std::string extra;
        if (in >> extra) return bad("unexpected \"" + extra + "\"");
        events.push_back(e);
    }
    out = std::move(events);
    return std::nullopt;
}

std::optional<std::string> ReadInputScriptFile(const std::string& path, std::string& text) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the input script " + path;
    // Read in pieces and joined once under the limit: what is refused costs the limit at most.
    std::vector<std::string> pieces;
    long long total = 0;
    for (;;) {
        std::string piece(1 << 16, '\0');
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        piece.resize(static_cast<size_t>(in.gcount()));
        if (piece.empty()) break;
        total += static_cast<long long>(piece.size());
        if (total > kScriptBytesAtMost)
            return "input script " + path + " is larger than " +
                   std::to_string(kScriptBytesAtMost >> 20) + " MB; a script is refused above that";
        pieces.push_back(std::move(piece));
    }
    if (in.bad()) return "cannot read the input script " + path;
    text.reserve(static_cast<size_t>(total));
    for (const auto& piece : pieces) text += piece;
    return std::nullopt;
}

void InputScriptPlayer::Feed(long long frame, double gameTime, eng::InputCollector& input) {
    // Events are played in file order; each waits for its moment.
    while (next_ < events_.size()) {
        const ScriptEvent& e = events_[next_];
        bool due = e.atFrame ? e.frame <= frame : e.seconds <= gameTime;
        if (!due) break;
        switch (e.kind) {
            case ScriptEvent::Kind::Press:
                input.PointerDown(e.finger, {e.x, e.y});
                break;
            case ScriptEvent::Kind::Release:
                input.PointerUp(e.finger, {e.x, e.y});
                break;
            case ScriptEvent::Kind::Move:
                input.PointerMove(e.finger, {e.x, e.y});
                break;
            case ScriptEvent::Kind::Escape:
                input.EscapeDown();
                break;
            case ScriptEvent::Kind::Wheel:
                input.Wheel(e.value);
                break;
            case ScriptEvent::Kind::Background:
                input.Background();
                break;
            case ScriptEvent::Kind::Close:
                input.Close();
                break;
            case ScriptEvent::Kind::Screen:
                if (onScreen) onScreen(static_cast<int>(e.x), static_cast<int>(e.y));
                break;
        }
        ++next_;
    }
}

}  // namespace runner
