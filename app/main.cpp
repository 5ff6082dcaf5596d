// The game program: a window by default, the headless runner with --headless.
#include "app/runner/runner.h"
#include "platform/memory_settings.h"

int main(int argc, char** argv) {
    eng::ReturnLargeBuffersWhenFreed();
    return runner::RunMain(argc, argv);
}
