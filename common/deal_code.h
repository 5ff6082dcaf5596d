#pragma once
// A deal code: the difficulty, the level and the 32-bit seed of one board, which deals the same
// board wherever it is played. Its printable form is the mode letter, the level counted from 1,
// a dash and the seed in seven base-32 digits: "C2-0KQ9XM4".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct DealCode {
    int difficulty = 0, level = 0;
    std::uint32_t seed = 0;
    bool operator==(const DealCode&) const = default;
};

std::string FormatDealCode(const DealCode& code);

// The code TEXT names (letters in either case), or the fault: one line naming what is wrong.
struct DealCodeRead {
    std::optional<DealCode> code;
    std::string fault;
};
DealCodeRead ParseDealCode(std::string_view text);

// Outside text as a fault line shows it: printable characters only, cut after LONGEST.
std::string Printable(std::string_view text, std::size_t longest);

// The seed of the board's dealing stream for a code.
std::uint64_t DealingSeed(const DealCode& code);

// The board of the day DAY (days since 1970-01-01, UTC): the same for every player that day.
DealCode DailyDeal(int day);

}  // namespace common
