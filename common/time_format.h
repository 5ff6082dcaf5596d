#pragma once
// The displayed time: whole minutes and seconds, each at least two digits ("01:05").
#include <string>

namespace common {

// Seconds rounded to the nearest millisecond (halves away from zero), shown as "MM:SS" with
// the minutes not wrapped at 60. 100 minutes or more show as "99:59+"; negative or
// non-finite values as "00:00".
std::string FormatTime(float seconds);

}  // namespace common
