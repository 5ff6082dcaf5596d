/*
 * Converts a saved level to and from a text of keyed lines and keeps that text in the preference
 * store. Decoding has two stages: ReadFields parses the lines in the strict order EncodeSavedLevel
 * writes them, then CheckSavedLevel tests the values against the layouts, faces and rules of the
 * level. Both return an optional fault text, where nothing means passed, and DecodeSavedLevel
 * hands out a level only after both. LoadSavedLevel logs a refused value and blanks it, and an
 * empty text counts as no saved level.
 */
#include "menu/saved_level.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/board_layouts.h"
#include "common/face_tables.h"
#include "common/level_rules.h"
#include "platform/log.h"

namespace menu {
namespace {

// The value, a line each, in this order:
//   saved-level VERSION / difficulty D / level L / fruit F / band NAME / turned 0|1 /
//   layout C R /
//   time SECONDS / hints H / reshuffles R / cells IDX:FACE ... (C x R of them) / end
constexpr std::string_view kFirstWord = "saved-level";

// The names are part of the stored format, used for writing and reading alike: renaming one makes
// values stored earlier unreadable.
struct BandEntry {
    eng::ScreenBand band;
    const char* name;
};
constexpr BandEntry kBands[] = {{eng::ScreenBand::Narrow, "narrow"},
                                {eng::ScreenBand::Middle, "middle"},
                                {eng::ScreenBand::Wide, "wide"}};

// 0 marks an unknown style; CheckSavedLevel refuses on it before using the count as a bound.
int FaceCount(int fruit) {
    switch (fruit) {
        case 0:
            return static_cast<int>(faces::kStyle0.size());
        case 1:
            return static_cast<int>(faces::kStyle1.size());
        case 2:
            return static_cast<int>(faces::kStyle2.size());
        default:
            return 0;
    }
}

std::string Text(int n) {
    return std::to_string(n);
}

// A whole decimal integer of int's range, nothing else in TEXT.
bool ReadInt(std::string_view text, int& out) {
    if (text.empty() || text.size() > 12) return false;
    const char* end = text.data() + text.size();
    // No blank or plus sign is accepted in front. "12a" stops before the end and fails, and a
    // number beyond int's range returns an error code.
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end;
}

// The value's lines, taken one at a time in their order.
class Lines {
public:
    // Only a view is held, so the text must outlive this object and the words Take hands out.
    explicit Lines(std::string_view text) : rest_(text) {}
    // The next line's words after KEY; false when the next line is not KEY's.
    bool Take(std::string_view key, std::string_view& words) {
        if (done_) return false;
        const std::size_t eol = rest_.find('\n');
        std::string_view line = rest_.substr(0, eol);
        // A last line without a newline is still delivered once; done_ then makes every later Take
        // fail.
        if (eol == std::string_view::npos) {
            done_ = true;
        } else {
            rest_.remove_prefix(eol + 1);
        }
        // The line is already consumed when the key does not match, so an optional line has to be
        // tested with NextIs first.
        if (line.substr(0, key.size()) != key) return false;
        line.remove_prefix(key.size());
        // The key must be a whole word: "levels 3" is not a line of "level". A bare "end" passes
        // and gives empty words.
        if (!line.empty() && line.front() != ' ') return false;
        words = line.empty() ? line : line.substr(1);
        return true;
    }
    // A text ending in a newline leaves rest_ empty, one without it sets done_; both count as the
    // end.
    [[nodiscard]] bool atEnd() const { return done_ || rest_.empty(); }
    [[nodiscard]] bool NextIs(std::string_view key) const {
        return !done_ && rest_.substr(0, key.size()) == key &&
               (rest_.size() == key.size() || rest_[key.size()] == ' ');
    }

private:
    std::string_view rest_;
    bool done_ = false;
};

// Splits WORDS at single blanks into N numbers.
bool ReadInts(std::string_view words, int* out, int n) {
    // For two numbers "12 8" gives 12 and 8, while "12", "12  8" and "12 8 5" fail. Numbers read
    // before a failure stay in OUT.
    for (int i = 0; i < n; ++i) {
        const std::size_t blank = words.find(' ');
        const std::string_view word = words.substr(0, blank);
        if (!ReadInt(word, out[i])) return false;
        if (i + 1 < n) {
            if (blank == std::string_view::npos) return false;
            words.remove_prefix(blank + 1);
        } else if (blank != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReadCells(std::string_view words, std::size_t expected,
                                     std::vector<SavedCell>& out) {
    out.clear();
    out.reserve(expected);
    while (!words.empty()) {
        // Tested before the next cell is parsed, so an overlong line cannot grow the list past the
        // size reserved for it.
        if (out.size() == expected)
            return "it has more cells than its layout's " + std::to_string(expected);
        const std::size_t blank = words.find(' ');
        const std::string_view word = words.substr(0, blank);
        const std::size_t colon = word.find(':');
        SavedCell c;
        if (colon == std::string_view::npos || !ReadInt(word.substr(0, colon), c.idx) ||
            !ReadInt(word.substr(colon + 1), c.type))
            return "its cell " + std::to_string(out.size()) + " is not TILE:FACE";
        out.push_back(c);
        if (blank == std::string_view::npos) break;
        words.remove_prefix(blank + 1);
    }
    if (out.size() != expected)
        return "it has " + std::to_string(out.size()) + " cells, its layout has " +
               std::to_string(expected);
    return std::nullopt;
}

// A float written by %.9g, within the game's clock; nothing otherwise.
std::optional<float> ReadSeconds(std::string_view words) {
    if (words.empty() || words.size() > 40) return std::nullopt;
    // strtod needs a terminated string, which a view into the larger text does not give.
    const std::string number(words);
    char* stop = nullptr;
    const double t = std::strtod(number.c_str(), &stop);
    if (stop != number.c_str() + number.size() || !std::isfinite(t) || t < 0 || t >= kRunTimeLimit)
        return std::nullopt;
    return static_cast<float>(t);
}

// "deal CODE DAY BEAT": the board's code, the daily board's day, a link's claimed seconds.
std::optional<std::string> ReadDeal(std::string_view words, SavedLevel& out) {
    std::string_view part[3];
    // With fewer than three parts the rest stay empty, and ReadInt and ReadSeconds refuse an empty
    // day or time; words left over after the third are refused below.
    for (int k = 0; k < 3; ++k) {
        const std::size_t blank = words.find(' ');
        part[k] = words.substr(0, blank);
        words = blank == std::string_view::npos ? std::string_view{} : words.substr(blank + 1);
    }
    if (!words.empty()) return "its deal is not CODE DAY SECONDS";
    const common::DealCodeRead code = common::ParseDealCode(part[0]);
    if (!code.code) return "its deal's " + code.fault;
    const std::optional<float> beat = ReadSeconds(part[2]);
    if (!ReadInt(part[1], out.dailyDay) || out.dailyDay < 0 || !beat)
        return "its deal is not CODE DAY SECONDS";
    out.deal = code.code;
    out.beat = *beat;
    return std::nullopt;
}

// Fills OUT as it goes, so after a fault it is half filled and must be discarded, as
// DecodeSavedLevel does.
std::optional<std::string> ReadFields(std::string_view text, SavedLevel& out) {
    Lines lines(text);
    std::string_view words;
    int version = 0;
    if (!lines.Take(kFirstWord, words) || !ReadInt(words, version)) return "it has no version";
    // Compared before any other line is read, so a value in another format is reported by its
    // version and not by a misleading later fault.
    if (version != kSavedLevelVersion)
        return "it is of version " + Text(version) + ", this game reads version " +
               Text(kSavedLevelVersion);
    struct IntLine {
        const char* key;
        int* to;
    };
    for (const IntLine& f : {IntLine{"difficulty", &out.difficulty}, IntLine{"level", &out.level},
                             IntLine{"fruit", &out.fruit}})
        if (!lines.Take(f.key, words) || !ReadInt(words, *f.to))
            return std::string("its ") + f.key + " is not a number";
    if (!lines.Take("band", words)) return "its screen band is missing";
    bool known = false;
    for (const BandEntry& b : kBands)
        if (words == b.name) {
            out.band = b.band;
            known = true;
        }
    if (!known) return "its screen band \"" + std::string(words.substr(0, 20)) + "\" is unknown";
    if (!lines.Take("turned", words) || (words != "0" && words != "1"))
        return "its turn is not 0 or 1";
    out.turned = words == "1";
    int layout[2] = {};
    if (!lines.Take("layout", words) || !ReadInts(words, layout, 2))
        return "its layout is not COLUMNS ROWS";
    out.columns = layout[0];
    out.rows = layout[1];
    if (!lines.Take("time", words) || words.empty() || words.size() > 40)
        return "its time is not a number";
    // Only the form is tested here, unlike in ReadSeconds. A negative or NaN time passes on to
    // CheckSavedLevel, and 1e40 becomes infinity, which is refused there as well.
    const std::string number(words);
    char* stop = nullptr;
    const double t = std::strtod(number.c_str(), &stop);
    if (stop != number.c_str() + number.size()) return "its time is not a number";
    // Outside a float's range the check names it; the cast itself must stay defined.
    out.time = std::isnan(t) || std::fabs(t) < 1e30 ? static_cast<float>(t)
                                                    : std::numeric_limits<float>::infinity();
    if (!lines.Take("hints", words) || !ReadInt(words, out.hints))
        return "its hints are not a number";
    if (!lines.Take("reshuffles", words) || !ReadInt(words, out.reshuffles))
        return "its reshuffles are not a number";
    if (!lines.Take("cells", words)) return "its cells are missing";
    // The count is taken from the layout of its level, checked before a cell is read.
    const common::BoardLayout* row = common::FindBoardLayout(out.difficulty, out.band, out.level);
    // Turning swaps the sides: a level laid out as 8 columns by 12 rows must be stored as "12 8"
    // when turned.
    const bool fits = row && common::LevelExists(out.difficulty, out.level) &&
                      out.columns == (out.turned ? row->rows : row->columns) &&
                      out.rows == (out.turned ? row->columns : row->rows);
    const std::size_t expected = fits ? static_cast<std::size_t>(row->columns * row->rows) : 0;
    // This reports no fault with the cells still unread. It holds because CheckSavedLevel repeats
    // the same level and layout tests and refuses, so the two must be kept in step.
    if (expected == 0) return std::nullopt;  // the level's checks name what is wrong
    if (auto fault = ReadCells(words, expected, out.cells)) return fault;
    if (lines.NextIs("deal")) {
        // The result can be ignored, as NextIs has just matched the key.
        lines.Take("deal", words);
        if (auto fault = ReadDeal(words, out)) return fault;
    }
    // Without the closing line, a value cut off right after its last cell would pass as complete
    // and silently lose its deal.
    if (!lines.Take("end", words) || !words.empty() || !lines.atEnd())
        return "it is cut short or runs on past its end";
    return std::nullopt;
}

}  // namespace

const char* BandName(eng::ScreenBand band) {
    for (const BandEntry& b : kBands)
        if (b.band == band) return b.name;
    // No entry bears this name, so a level written with it is refused when read back.
    return "?";
}

int SavedLevel::TilesLeft() const {
    int n = 0;
    // A cell whose tile is gone has the number -1; tiles on the board count from 1.
    for (const SavedCell& c : cells) n += c.idx > 0 ? 1 : 0;
    return n;
}

// The order of the tests matters: the level, the fruit style and the layout are settled first,
// because the later ones index and dereference on the strength of them. The first fault found is
// returned.
std::optional<std::string> CheckSavedLevel(const SavedLevel& s) {
    if (!common::LevelExists(s.difficulty, s.level))
        return "difficulty " + Text(s.difficulty) + " has no level " + Text(s.level);
    if (FaceCount(s.fruit) == 0) return "fruit style " + Text(s.fruit) + " does not exist";
    const common::BoardLayout* layout = common::FindBoardLayout(s.difficulty, s.band, s.level);
    if (!layout)
        return "difficulty " + Text(s.difficulty) + " level " + Text(s.level) +
               " has no layout on a " + BandName(s.band) + " screen";
    const int columns = s.turned ? layout->rows : layout->columns;
    const int rows = s.turned ? layout->columns : layout->rows;
    if (s.columns != columns || s.rows != rows)
        return "its layout " + Text(s.columns) + " x " + Text(s.rows) + " is not the " +
               Text(columns) + " x " + Text(rows) + " of its level" + (s.turned ? " turned" : "");
    const int dealt = layout->columns * layout->rows;
    if (s.cells.size() != static_cast<std::size_t>(dealt))
        return "it has " + std::to_string(s.cells.size()) + " cells, its layout has " + Text(dealt);
    const int faces = FaceCount(s.fruit);
    // One entry more than there are cells, so that tile numbers 1 to dealt index directly; entry 0
    // stays unused.
    std::vector<bool> numbered(static_cast<std::size_t>(dealt) + 1, false);
    std::vector<int> perFace(static_cast<std::size_t>(faces), 0);
    for (std::size_t k = 0; k < s.cells.size(); ++k) {
        const SavedCell& c = s.cells[k];
        const std::string at = "its cell " + std::to_string(k);
        // Comes before the skip for removed tiles, so their faces have to be valid too.
        if (c.type < 0 || c.type >= faces)
            return at + " has face " + Text(c.type) + ", fruit style " + Text(s.fruit) + " has " +
                   Text(faces);
        if (c.idx == -1) continue;
        if (c.idx < 1 || c.idx > dealt)
            return at + " has tile number " + Text(c.idx) + ", not -1 or 1 to " + Text(dealt);
        if (numbered[static_cast<std::size_t>(c.idx)])
            return at + " has tile number " + Text(c.idx) + " a second time";
        numbered[static_cast<std::size_t>(c.idx)] = true;
        ++perFace[static_cast<std::size_t>(c.type)];
    }
    if (s.TilesLeft() < 2) return "it has no pair of tiles left";
    // Only tiles still on the board were counted. Three tiles of one face would leave one without
    // a partner, and the level could not be cleared.
    for (std::size_t f = 0; f < perFace.size(); ++f)
        if (perFace[f] % 2 != 0)
            return "face " + std::to_string(f) + " is on " + Text(perFace[f]) +
                   " tiles, an odd number";
    if (s.deal && (s.deal->difficulty != s.difficulty || s.deal->level != s.level))
        return "its deal " + common::FormatDealCode(*s.deal) + " is not of its level";
    // The range is written positively and negated so that a NaN claimed time fails as well.
    if (s.dailyDay < 0 || !(s.beat >= 0 && s.beat < kRunTimeLimit))
        return "its daily day or claimed time is out of range";
    // Used without a null test, relying on the LevelExists check at the top.
    const common::LevelRules* rules = common::RulesOfLevel(s.level);
    if (s.hints < 0 || s.hints > rules->hints)
        return "it has " + Text(s.hints) + " hints left, its level allows " + Text(rules->hints);
    if (s.reshuffles < 0 || s.reshuffles > rules->reshuffles)
        return "it has " + Text(s.reshuffles) + " reshuffles left, its level allows " +
               Text(rules->reshuffles);
    if (!std::isfinite(s.time) || s.time < 0 || s.time >= kRunTimeLimit)
        return "its time is not from 0 to " + std::to_string(static_cast<int>(kRunTimeLimit)) +
               " seconds";
    return std::nullopt;
}

std::string EncodeSavedLevel(const SavedLevel& s) {
    // Nine significant digits identify any float exactly, and even with sign and exponent they fit
    // well within 32 characters.
    char time[32];
    std::snprintf(time, sizeof time, "%.9g", static_cast<double>(s.time));  // reads back the same
    std::string out = std::string(kFirstWord) + " " + Text(kSavedLevelVersion) + "\n";
    out += "difficulty " + Text(s.difficulty) + "\nlevel " + Text(s.level) + "\nfruit " +
           Text(s.fruit) + "\nband " + BandName(s.band) + "\nturned " + (s.turned ? "1" : "0") +
           "\nlayout " + Text(s.columns) + " " + Text(s.rows) + "\ntime " + time + "\nhints " +
           Text(s.hints) + "\nreshuffles " + Text(s.reshuffles) + "\ncells";
    // Each cell brings its own leading blank, giving "cells 1:4 -1:7"; ReadCells splits at these
    // blanks.
    for (const SavedCell& c : s.cells) out += " " + Text(c.idx) + ":" + Text(c.type);
    // Written only for a board with a code, and between the cells and the end, the one place where
    // ReadFields looks for it.
    if (s.deal) {
        char beat[32];
        std::snprintf(beat, sizeof beat, "%.9g", static_cast<double>(s.beat));
        out += "\ndeal " + common::FormatDealCode(*s.deal) + " " + Text(s.dailyDay) + " " + beat;
    }
    out += "\nend\n";
    return out;
}

SavedLevelRead DecodeSavedLevel(std::string_view text) {
    SavedLevelRead read;
    // Refused by length before any parsing, which bounds the work an oversized value can cause.
    if (text.size() > kSavedLevelMaxBytes) {
        read.fault = "it is " + std::to_string(text.size()) + " bytes long, more than the " +
                     std::to_string(kSavedLevelMaxBytes) + " a saved level can be";
        return read;
    }
    SavedLevel level;
    if (auto fault = ReadFields(text, level)) {
        read.fault = *fault;
        return read;
    }
    if (auto fault = CheckSavedLevel(level)) {
        read.fault = *fault;
        return read;
    }
    read.level = std::move(level);
    return read;
}

// Tells only that some text is stored, without decoding it, so it can be true for a value
// LoadSavedLevel then refuses.
bool HasSavedLevel(const eng::PreferenceStore& store) {
    return !store.GetString(kSavedLevelKey).empty();
}

std::optional<SavedLevel> LoadSavedLevel(eng::PreferenceStore& store) {
    const std::optional<eng::PrefValue> value = store.Get(kSavedLevelKey);
    if (!value) return std::nullopt;
    // Null when the stored value has another type; that becomes a fault below and is dropped like
    // a damaged text.
    const std::string* text = std::get_if<std::string>(&*value);
    if (text && text->empty()) return std::nullopt;
    SavedLevelRead read =
        text ? DecodeSavedLevel(*text) : SavedLevelRead{std::nullopt, "it is not a text"};
    if (read.level) return std::move(read.level);
    eng::Log("Saved level refused: " + read.fault + "; it is dropped");
    // Blanked so that the next load finds nothing and the same refusal is not logged again.
    store.SetString(kSavedLevelKey, "");
    return std::nullopt;
}

// The level is not checked here: one that breaks the rules is stored all the same and refused at
// the next load. The result tells whether the store took it.
bool StoreSavedLevel(eng::PreferenceStore& store, const SavedLevel& level) {
    return store.SetString(kSavedLevelKey, EncodeSavedLevel(level));
}

void ClearSavedLevel(eng::PreferenceStore& store) {
    // An already empty value is not written again. The "x" makes a read that falls back to its
    // default count as non-empty, so that value is overwritten too.
    if (store.HasKey(kSavedLevelKey) && !store.GetString(kSavedLevelKey, "x").empty())
        store.SetString(kSavedLevelKey, "");
}

}  // namespace menu
