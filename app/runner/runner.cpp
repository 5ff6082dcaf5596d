#include "app/runner/runner.h"

#include <cstdio>

namespace game {
int RunMain(int, char**) {
    std::puts("orchard-pairs: runner not built yet");
    return 0;
}
}  // namespace game
