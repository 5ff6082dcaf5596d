// No display and no sound device in the tests: SDL's dummy drivers, unless the caller chose.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
