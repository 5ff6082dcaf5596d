#include "common/time_format.h"

#include <cmath>
#include <cstdio>

namespace common {

std::string FormatTime(float seconds) {
    // Beyond this the value is no time anyone played; it only keeps the arithmetic in range.
    constexpr double kLongest = 1e12;
    constexpr long long kHundredMinutes = 6000;  // seconds
    double s = static_cast<double>(seconds);
    if (!std::isfinite(s) || s < 0) s = 0;
    if (s > kLongest) s = kLongest;
    const long long millis = std::llround(s * 1000.0);
    // 100 minutes or more (only a damaged stored time): shown as at least the longest clock.
    if (millis >= kHundredMinutes * 1000) return "99:59+";
    const long long wholeSeconds = millis / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", wholeSeconds / 60, wholeSeconds % 60);
    return text;
}

}  // namespace common
