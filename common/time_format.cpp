#include "common/time_format.h"

#include <cmath>
#include <string>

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
    const long long minutes = wholeSeconds / 60, secs = wholeSeconds % 60;  // both below 100
    // Written digit by digit: the clock is formatted in every frame.
    std::string text = "00:00";
    text[0] = static_cast<char>('0' + minutes / 10);
    text[1] = static_cast<char>('0' + minutes % 10);
    text[3] = static_cast<char>('0' + secs / 10);
    text[4] = static_cast<char>('0' + secs % 10);
    return text;
}

}  // namespace common
