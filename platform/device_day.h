#pragma once
// Today's date as the device clock gives it (UTC), as a day number counted from 1970-01-01.
#include <optional>

namespace eng {

int DeviceDay();
// A runner fixes the day the game takes for today; nothing: the clock's again.
void FixDeviceDay(std::optional<int> day);

}  // namespace eng
