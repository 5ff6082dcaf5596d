#pragma once
// Numbers in the one form the help and the script format promise: decimal digits with an
// optional leading minus and, where a fraction is allowed, one decimal point. No "+", spaces,
// exponents, hexadecimal, infinities or NaN.
#include <string_view>

namespace runner {

bool IsPlainDecimal(std::string_view text, bool fraction);

}  // namespace runner
