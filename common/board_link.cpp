#include "common/board_link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace common {
namespace {

// A plain decimal of up to four whole digits and one or two decimals; -1 otherwise.
float ReadSeconds(std::string_view text) {
    float whole = 0, scale = 1;
    int digits = 0, decimals = -1;
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9') return -1;
        if (decimals >= 0) {
            if (++decimals > 2) return -1;
            scale /= 10;
            whole += static_cast<float>(c - '0') * scale;
        } else {
            if (++digits > 4) return -1;
            whole = whole * 10 + static_cast<float>(c - '0');
        }
    }
    return digits == 0 || decimals == 0 ? -1 : whole;
}

}  // namespace

std::string BoardLinkFragment(const DealCode& code, float seconds) {
    const float tenths = std::isfinite(seconds) && seconds > 0
                             ? std::floor(std::min(seconds, kLongestClaim - 1) * 10)
                             : 0;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", static_cast<double>(tenths) / 10);
    return "board=" + FormatDealCode(code) + "&t=" + time;
}

BoardLinkRead ParseBoardLink(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    std::string_view board, time;
    bool hasBoard = false, hasTime = false;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view part = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
        if (part.starts_with("board=")) {
            board = part.substr(6);
            hasBoard = true;
        } else if (part.starts_with("t=")) {
            time = part.substr(2);
            hasTime = true;
        }
    }
    BoardLinkRead read;
    if (!hasBoard) {
        read.fault = "board link: it names no board (board=CODE)";
        return read;
    }
    DealCodeRead code = ParseDealCode(board);
    if (!code.code) {
        read.fault = "board link: " + code.fault;
        return read;
    }
    read.code = code.code;
    if (!hasTime) return read;
    const float s = ReadSeconds(time);
    if (s > 0 && s < kLongestClaim)
        read.seconds = s;
    else
        read.fault = "board link: the time \"" + Printable(time, 12) +
                     "\" is not seconds from 0.1 to 5999.9; the board plays without it";
    return read;
}

}  // namespace common
