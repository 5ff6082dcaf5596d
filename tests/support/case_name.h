#pragma once
// Names for the cases of parameterised suites, so that a failing case is named in the test
// list and the failure line instead of printed as the bytes of its parameter.
#include <cstddef>
#include <string>
#include <string_view>

namespace case_name {

// `text` with each run of characters other than ASCII letters and digits as one '_' (the
// only characters a case name may hold); "empty" when nothing is left.
inline std::string Identifier(std::string_view text) {
    std::string out;
    bool gap = false;
    for (const char c : text) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!keep) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += '_';
        gap = false;
        out += c;
    }
    return out.empty() ? "empty" : out;
}

// The case's place in its table and its text, for tables whose texts may repeat:
// "3_seed_needs_a_value".
inline std::string Numbered(std::size_t index, std::string_view text) {
    return std::to_string(index) + "_" + Identifier(text);
}

// The screen shapes the board tests use, by their width / height ratio: "wide" (0.8),
// "middle" (0.6), "narrow" (0.45), any other ratio in ten-thousandths ("r7401").
inline std::string Shape(float rateWH) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the ratio is positive
    const int parts = static_cast<int>(rateWH * 10000.0f + 0.5f);
    if (parts == 8000) return "wide";
    if (parts == 6000) return "middle";
    if (parts == 4500) return "narrow";
    return "r" + std::to_string(parts);
}

// A menu selection on a screen shape: "d1_l3_narrow".
inline std::string Selection(int difficulty, int level, float rateWH) {
    return "d" + std::to_string(difficulty) + "_l" + std::to_string(level) + "_" + Shape(rateWH);
}

}  // namespace case_name
