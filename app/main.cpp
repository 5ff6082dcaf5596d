// The game program: a window by default, the headless runner with --headless.
#include "app/runner/runner.h"

int main(int argc, char** argv) {
    return game::RunMain(argc, argv);
}
