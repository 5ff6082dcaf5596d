#pragma once
// The one argument of a named message: nothing, int, float, bool, text or vector.
#include <string>
#include <variant>

#include "platform/math.h"

namespace eng {

using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Vector3>;

// Name of the argument's kind, for diagnostics ("none", "int", ...).
const char* ArgKindName(const MessageArg& arg);

}  // namespace eng
