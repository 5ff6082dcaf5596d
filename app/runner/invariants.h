#pragma once
// Checks the runner can make after every frame (--check-invariants).
#include <optional>
#include <string>

#include "platform/engine.h"

namespace runner {

// What broke, or nothing when every invariant holds.
std::optional<std::string> CheckInvariants(const eng::Engine& engine);

}  // namespace runner
