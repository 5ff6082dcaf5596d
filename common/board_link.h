#pragma once
// The link to a board: the page's address with "#board=CODE&t=SECONDS", the seconds being the
// time the sharer finished it in (shown to the one who opens it, never stored as a record).
#include <optional>
#include <string>
#include <string_view>

#include "common/deal_code.h"

namespace common {

// "board=C2-0KQ9XM4&t=83.4" (no '#'); t in tenths of a second, rounded down.
std::string BoardLinkFragment(const DealCode& code, float seconds);

struct BoardLinkRead {
    std::optional<DealCode> code;
    float seconds = 0;  // the claimed time; 0 when the link gives none (or a bad one)
    // Why the code was refused, or why a time given was left out (the board still plays).
    std::string fault;
};
// The fragment of a page address, with or without its '#'; its parts in any order.
BoardLinkRead ParseBoardLink(std::string_view fragment);

// A claimed time as it may be shown: above 0 and below the clock's limit.
constexpr float kLongestClaim = 6000;

}  // namespace common
