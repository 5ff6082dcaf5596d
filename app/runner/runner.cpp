#include "app/runner/runner.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/session.h"

namespace runner {

int RunMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    RunnerOptions options;
    if (auto err = ParseOptions(args, options)) {
        std::fprintf(stderr, "orchard-pairs: %s\n%s", err->c_str(), UsageText());
        return 2;
    }
    if (options.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    Session session(options);
    if (auto err = session.Start()) {
        std::fprintf(stderr, "orchard-pairs: %s\n", err->c_str());
        return 2;
    }
    while (session.Step()) {
    }
    return session.exitCode();
}

}  // namespace runner
