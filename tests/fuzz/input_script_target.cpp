// The runner's --script reader with any text: a script that parses plays into the input
// collector frame by frame; one that does not names its line and yields no events.
#include "app/runner/input_script.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"

int FuzzInputScript(const std::uint8_t* data, std::size_t size) {
    std::vector<game::ScriptEvent> events{game::ScriptEvent{}};
    auto error = game::ParseInputScript(fuzz::Text(data, size), events);
    if (error) {
        if (!events.empty()) fuzz::Broken("a refused script left events");
        if (error->find(':') == std::string::npos) fuzz::Broken("the error names no line");
        return 0;
    }
    game::InputScriptPlayer player(events);
    eng::InputCollector input;
    for (long long frame = 0; frame < 400 && !player.done(); ++frame) {
        player.Feed(frame, static_cast<double>(frame) / 60.0, input);
        eng::InputState state = input.TakeFrame();
        (void)state;
    }
    return 0;
}
