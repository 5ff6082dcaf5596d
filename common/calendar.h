#pragma once
// Calendar days: a date of the (proleptic) Gregorian calendar and its day number, counted from
// 1970-01-01, for the daily board.
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Date {
    int year = 1970, month = 1, day = 1;
    bool operator==(const Date&) const = default;
};

int DayNumber(const Date& date);
Date DateOfDay(int dayNumber);
// "2027-01-04" for a date from 1970 to 9999 that exists; nothing otherwise.
std::optional<Date> ParseDate(std::string_view text);
std::string FormatDate(const Date& date);

}  // namespace common
