#include "app/runner/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "app/runner/decimal_text.h"
#include "common/board_link.h"
#include "common/calendar.h"
#include "platform/languages.h"

namespace runner {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (!IsPlainDecimal(text, std::is_floating_point_v<T>)) return false;
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floats is not in every standard library here: strtod, fully consumed.
        char* stop = nullptr;
        double v = std::strtod(text.c_str(), &stop);
        if (stop != end || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [p, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc{} && p == end;
    }
}

}  // namespace

const char* UsageText() {
    return "usage: orchard-pairs [--headless] [--seed N] [--screen WxH] [--lang NAME|TAG] [--prefs "
           "PATH]\n"
           "                     [--fps F] [--max-frames N] [--trace FILE] [--script FILE]\n"
           "                     [--screenshot FILE [--screenshot-at N]] [--check-invariants]\n"
           "                     [--verbose] [--rehearse] [--no-tutorial]\n"
           "                     [--board CODE|board=CODE&t=SECONDS] [--daily YYYY-MM-DD]\n"
           "                     [--autoplay [--difficulty 0|1|10] [--level 0..3] [--fruit 0..2]\n"
           "                      [--sound on|off] [--levels K] [--mistakes P] [--use-hints]\n"
           "                      [--stop-after-removals N] [--continue] [--stay-at-end]]\n"
           "                     [--ad-latency S] [--ad-fill P] [--ad-event-delay S] [--ad-watch "
           "S]\n";
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, RunnerOptions& o) {
    using Setter = std::function<std::optional<std::string>(const std::string&)>;
    auto number = [](auto& field, auto lo, auto hi, const char* name) -> Setter {
        return [&field, lo, hi, name](const std::string& v) -> std::optional<std::string> {
            std::remove_reference_t<decltype(field)> n{};
            if (!ParseNumber(v, n) || n < lo || n > hi)
                return std::string(name) + " needs a number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", not \"" + v + "\"";
            field = n;
            return std::nullopt;
        };
    };
    std::map<std::string, Setter> valued = {
        {"--seed",
         [&](const std::string& v) -> std::optional<std::string> {
             std::uint64_t s = 0;
             if (!ParseNumber(v, s)) return "--seed needs a whole number, not \"" + v + "\"";
             o.seed = s;
             return std::nullopt;
         }},
        {"--screen",
         [&](const std::string& v) -> std::optional<std::string> {
             size_t x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                 return "--screen needs WIDTHxHEIGHT in pixels (64..16384), not \"" + v + "\"";
             o.screen = std::make_pair(w, h);
             return std::nullopt;
         }},
        {"--lang",
         [&](const std::string& v) -> std::optional<std::string> {
             const eng::Language* l = v.size() <= 64 ? eng::FindLanguage(v) : nullptr;
             if (!l)
                 return "--lang: unknown language \"" + v.substr(0, 64) +
                        "\"; accepted: " + eng::AcceptedLanguages() +
                        ", or a tag such as de-DE or zh-TW";
             o.lang = std::string(l->name);
             return std::nullopt;
         }},
        {"--prefs",
         [&](const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return "--prefs needs a file path";
             o.prefsPath = v;
             return std::nullopt;
         }},
        {"--trace",
         [&](const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return "--trace needs a file path";
             o.tracePath = v;
             return std::nullopt;
         }},
        {"--script",
         [&](const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return "--script needs a file path";
             o.scriptPath = v;
             return std::nullopt;
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return "--screenshot needs a file path";
             o.screenshotPath = v;
             return std::nullopt;
         }},
        {"--board",
         [&](const std::string& v) -> std::optional<std::string> {
             common::BoardLinkRead read;
             if (v.starts_with("#") || v.find("board=") != std::string::npos) {
                 read = common::ParseBoardLink(v.substr(v.find('#') + 1));
             } else {
                 common::DealCodeRead code = common::ParseDealCode(v);
                 read.code = code.code;
                 read.fault = code.fault;
             }
             if (!read.code || !read.fault.empty()) return "--board: " + read.fault;
             o.board = read.code;
             o.boardBeat = read.seconds;
             return std::nullopt;
         }},
        {"--daily",
         [&](const std::string& v) -> std::optional<std::string> {
             const std::optional<common::Date> date = common::ParseDate(v);
             if (!date)
                 return "--daily needs a date YYYY-MM-DD from 1970 on, not \"" +
                        common::Printable(v, 24) + "\"";
             o.dailyDay = common::DayNumber(*date);
             return std::nullopt;
         }},
        {"--fps", number(o.fps, 1.0f, 1000.0f, "--fps")},
        {"--max-frames", number(o.maxFrames, 1LL, 1000000000LL, "--max-frames")},
        {"--screenshot-at", number(o.screenshotAt, 1LL, 1000000000LL, "--screenshot-at")},
        {"--difficulty",
         [&](const std::string& v) -> std::optional<std::string> {
             int d = -1;
             if (!ParseNumber(v, d) || (d != 0 && d != 1 && d != 10))
                 return "--difficulty must be 0, 1 or 10, not \"" + v + "\"";
             o.difficulty = d;
             return std::nullopt;
         }},
        {"--level", number(o.level, 0, 3, "--level")},
        {"--fruit", number(o.fruit, 0, 2, "--fruit")},
        {"--levels", number(o.levels, 1, 100000, "--levels")},
        {"--stop-after-removals", number(o.stopAfterRemovals, 0, 1000, "--stop-after-removals")},
        {"--mistakes", number(o.mistakes, 0.0f, 1.0f, "--mistakes")},
        {"--ad-latency", number(o.adLatency, 0.0f, 60.0f, "--ad-latency")},
        {"--ad-fill", number(o.adFill, 0.0f, 1.0f, "--ad-fill")},
        {"--ad-event-delay", number(o.adEventDelay, 0.0f, 60.0f, "--ad-event-delay")},
        {"--ad-watch", number(o.adWatch, 0.0, 3600.0, "--ad-watch")},
        {"--sound",
         [&](const std::string& v) -> std::optional<std::string> {
             if (v != "on" && v != "off") return "--sound must be on or off, not \"" + v + "\"";
             o.sound = v == "on";
             return std::nullopt;
         }},
    };
    std::map<std::string, bool*> flags = {{"--headless", &o.headless},
                                          {"--autoplay", &o.autoplay},
                                          {"--use-hints", &o.useHints},
                                          {"--check-invariants", &o.checkInvariants},
                                          {"--help", &o.help},
                                          {"-h", &o.help},
                                          {"--verbose", &o.verbose},
                                          {"--rehearse", &o.rehearse},
                                          {"--continue", &o.continueSaved},
                                          {"--stay-at-end", &o.stayAtEnd},
                                          {"--no-tutorial", &o.noTutorial}};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) return "unknown option \"" + a + "\"";
        if (i + 1 >= args.size()) return a + " needs a value";
        if (auto err = v->second(args[++i])) return err;
    }
    // The bot plays the board's own difficulty and level (the daily board's, with --daily).
    if (const auto code =
            o.board ? o.board
                    : (o.dailyDay ? std::optional(common::DailyDeal(*o.dailyDay)) : std::nullopt)) {
        o.difficulty = code->difficulty;
        o.level = code->level;
    }
    if (o.level == 3 && o.difficulty != 1) return "--level 3 exists only with --difficulty 1";
    if (o.screenshotAt > 0 && o.screenshotPath.empty())
        return "--screenshot-at needs --screenshot FILE";
    return std::nullopt;
}

}  // namespace runner
