// The command line with any words (NUL-separated): a line that parses yields options inside
// their documented ranges; one that does not says why.
#include "app/runner/options.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"

int FuzzCommandLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    const std::string text = fuzz::Text(data, size);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    runner::RunnerOptions o;
    if (auto error = runner::ParseOptions(args, o)) {
        if (error->empty()) fuzz::Broken("a refused command line gave no reason");
        return 0;
    }
    const bool ok = (o.difficulty == 0 || o.difficulty == 1 || o.difficulty == 10) &&
                    o.level >= 0 && o.level <= 3 && (o.level < 3 || o.difficulty == 1) &&
                    o.fruit >= 0 && o.fruit <= 2 && o.levels >= 1 && o.mistakes >= 0 &&
                    o.mistakes <= 1 && o.fps >= 1 && o.fps <= 1000 && o.adFill >= 0 &&
                    o.adFill <= 1 && o.adLatency >= 0 && o.adEventDelay >= 0 &&
                    (o.maxFrames == -1 || o.maxFrames >= 1) &&
                    (!o.screen || (o.screen->first >= 64 && o.screen->second >= 64));
    if (!ok) fuzz::Broken("an accepted command line gave options outside their ranges");
    (void)runner::UsageText();
    return 0;
}
