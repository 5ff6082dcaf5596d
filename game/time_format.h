#pragma once
// The displayed time: whole minutes and seconds, each at least two digits ("01:05").
#include <string>

namespace game {

// Seconds rounded to the nearest millisecond (halves away from zero), shown as "MM:SS" with
// the minutes not wrapped at 60. Negative or non-finite values show as "00:00".
std::string FormatTime(float seconds);

}  // namespace game
