/*
 * Turns a board's code into text and back, and derives seeds. Both directions share kModes and
 * kDigits, so the text FormatDealCode writes for a valid code reads back as the same code.
 * ParseDealCode checks from left to right and returns at the first fault, testing the length
 * before it reads a character. DailyDeal picks the code for a day and DealingSeed turns a code
 * into the seed for dealing, both through Mix.
 */
#include "common/deal_code.h"

#include <array>

#include "common/level_rules.h"

namespace common {
namespace {

struct Mode {
    char letter;
    int difficulty;
};
constexpr std::array<Mode, 3> kModes = {{{'R', 0}, {'C', 1}, {'X', 10}}};

// Base 32 without I, L, O and U, so that no two digits look alike.
constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kSeedDigits = 7;  // 35 bits: the first digit is at most 3
constexpr std::size_t kLongest = 24;    // longer text is refused unread

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int LevelsOf(int difficulty) {
    for (const DifficultyLevels& d : kDifficulties)
        if (d.difficulty == difficulty) return d.levels;
    return 0;
}

// Each step can be undone modulo 2^64, so different inputs never give the same result.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::string Printable(std::string_view text, std::size_t longest) {
    std::string out;
    for (char c : text.substr(0, longest)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > longest) out += "...";
    return out;
}

std::string FormatDealCode(const DealCode& code) {
    std::string out;
    for (const Mode& m : kModes)
        if (m.difficulty == code.difficulty) out += m.letter;
    out += std::to_string(code.level + 1) + "-";
    // Highest digit first, with leading zeros kept: seed 33 gives 0000011.
    for (std::size_t k = kSeedDigits; k-- > 0;) out += kDigits[(code.seed >> (5 * k)) & 31u];
    return out;
}

DealCodeRead ParseDealCode(std::string_view text) {
    const std::string shown = "board code \"" + Printable(text, kLongest) + "\": ";
    auto refuse = [&](const std::string& why) { return DealCodeRead{std::nullopt, shown + why}; };
    if (text.empty()) return {std::nullopt, "board code: none given"};
    if (text.size() > kLongest) return refuse("too long for a code");
    const Mode* mode = nullptr;
    for (const Mode& m : kModes)
        if (m.letter == Upper(text[0])) mode = &m;
    if (!mode) return refuse("unknown mode letter (R, C or X)");
    if (text.size() < 2 || text[1] < '0' || text[1] > '9')
        return refuse("the mode letter needs a level digit after it");
    const int levels = LevelsOf(mode->difficulty);
    const int level = text[1] - '0' - 1;
    // C4 passes but R4 is refused, as difficulty 0 has three levels; the digit 0 gives level -1
    // and fails here too.
    if (level < 0 || level >= levels)
        return refuse("mode " + std::string(1, mode->letter) + " has levels 1 to " +
                      std::to_string(levels));
    if (text.size() < 3 || text[2] != '-') return refuse("a dash must follow the level");
    const std::string_view seed = text.substr(3);
    if (seed.size() != kSeedDigits)
        return refuse("the seed must be " + std::to_string(kSeedDigits) + " base-32 digits");
    std::uint64_t value = 0;
    for (char c : seed) {
        const std::size_t digit = kDigits.find(Upper(c));
        if (digit == std::string_view::npos)
            return refuse("'" + Printable(std::string_view(&c, 1), 1) +
                          "' is not a base-32 digit (0-9, A-Z without I, L, O, U)");
        value = value * 32 + digit;
    }
    // 3ZZZZZZ is the largest seed that passes; 4000000 is 2^32 and is refused.
    if (value > 0xFFFFFFFFull) return refuse("the seed is larger than 32 bits");
    return {DealCode{mode->difficulty, level, static_cast<std::uint32_t>(value)}, ""};
}

std::uint64_t DealingSeed(const DealCode& code) {
    // Seed, level and difficulty occupy separate bits for the levels and difficulties that
    // ParseDealCode accepts, so no two such codes enter Mix alike.
    return Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(code.difficulty)) << 40) ^
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(code.level)) << 32) ^
               code.seed);
}

// The seed is the upper half of a Mix result that depends on the day alone, so changing Mix or the
// constant changes the daily boards.
DealCode DailyDeal(int day) {
    // Classic, medium: every player's board of the day, one seed per day.
    const auto seed = static_cast<std::uint32_t>(
        Mix(0xDA11Bull ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(day))) >> 32);
    return {1, 1, seed};
}

}  // namespace common
