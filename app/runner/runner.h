#pragma once
namespace runner {
// Parses the command line, picks a backend and runs the game; returns the exit code.
int RunMain(int argc, char** argv);
}  // namespace runner
