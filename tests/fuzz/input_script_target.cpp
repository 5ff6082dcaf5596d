// The runner's --script with any text, the way the runner reads it: the session loads the file
// and plays it headless. A script that does not parse is refused by Start with its line named;
// one that does plays, and a run whose events all come early ends by itself 120 frames after
// the last one (unless Escape ended the game).
#include <fstream>

#include "app/runner/session.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace {
constexpr long long kFramesRun = 240;
}

int FuzzInputScript(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<runner::ScriptEvent> events{runner::ScriptEvent{}};
    const auto error = runner::ParseInputScript(text, events);
    if (error) {
        if (!events.empty()) fuzz::Broken("a refused script left events");
        if (error->find(':') == std::string::npos) fuzz::Broken("the error names no line");
    }
    long long last = -1;
    for (const auto& e : events)
        if (e.atFrame) last = std::max(last, e.frame);

    static const std::filesystem::path dir = fuzz::ScratchDir("input_script");
    const std::string file = (dir / "script.txt").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    eng::SetLogToStderr(false);
    eng::TypeRegistry::Instance().ResetAllStatics();
    runner::RunnerOptions o;
    o.headless = true;
    o.seed = 7;
    o.scriptPath = file;
    runner::Session session(o);
    const auto refused = session.Start();
    if (refused.has_value() != error.has_value())
        fuzz::Broken("the session and the reader disagree about the script");
    if (refused) return 0;
    long long frames = 0;
    bool ended = false;
    while (!ended && frames < kFramesRun) {
        ++frames;
        ended = !session.Step();
    }
    const long long end = std::max(last, 0LL) + 120;
    const bool quit = session.engine().quitRequested();  // Escape on the main page
    if (end <= kFramesRun && !quit && (!ended || frames != end))
        fuzz::Broken("a run with its last event at frame " + std::to_string(last) + " ran " +
                     std::to_string(frames) + " frames");
    eng::TypeRegistry::Instance().ResetAllStatics();
    return 0;
}
