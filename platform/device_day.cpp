#include "platform/device_day.h"

#include <chrono>

namespace eng {
namespace {
std::optional<int> fixedDay;
}  // namespace

int DeviceDay() {
    if (fixedDay) return *fixedDay;
    const auto now = std::chrono::system_clock::now();
    return static_cast<int>(std::chrono::floor<std::chrono::days>(now).time_since_epoch().count());
}

void FixDeviceDay(std::optional<int> day) {
    fixedDay = day;
}

}  // namespace eng
