#pragma once
// A level in progress, kept in the store as one text value under one key so that it is
// written whole or not at all. The value is outside input: reading it checks everything
// before anything is indexed with it, and a value that fails is refused with one line naming
// the fault.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/deal_code.h"
#include "common/screen_band.h"
#include "platform/preferences.h"

namespace menu {

inline constexpr const char* kSavedLevelKey = "SavedLevel";
inline constexpr int kSavedLevelVersion = 1;
// Far above the largest board's value (about 3 KB); anything longer is refused unread.
inline constexpr std::size_t kSavedLevelMaxBytes = 16 * 1024;
// The clock stops just below this (seconds).
inline constexpr float kRunTimeLimit = 6000;

struct SavedCell {
    int idx = 0;   // > 0 the tile's number; -1 its tile was removed
    int type = 0;  // the face (kept for a removed tile too)
    bool operator==(const SavedCell&) const = default;
};

struct SavedLevel {
    int difficulty = 0, level = 0, fruit = 0;
    eng::ScreenBand band = eng::ScreenBand::Middle;
    bool turned = false;  // the layout's row turned (a screen wider than tall): rows x columns
    int columns = 0, rows = 0;
    // The dealt area, rows 1 .. rows from the bottom, each from column 1 to columns.
    std::vector<SavedCell> cells;
    float time = 0;  // the clock as last shown
    int hints = 0, reshuffles = 0;
    // A board of a deal code: its code, the daily board's day (0: not the daily board) and a
    // link's claimed seconds (0: none). Written as one line only when there is a code.
    std::optional<common::DealCode> deal;
    int dailyDay = 0;
    float beat = 0;

    [[nodiscard]] const SavedCell& At(int x, int y) const {
        return cells[static_cast<std::size_t>((y - 1) * columns + (x - 1))];
    }
    [[nodiscard]] int TilesLeft() const;
    bool operator==(const SavedLevel&) const = default;
};

// The value's text (lines of words, read by DecodeSavedLevel).
std::string EncodeSavedLevel(const SavedLevel& level);

// The level in TEXT if it passes every check, else the fault.
struct SavedLevelRead {
    std::optional<SavedLevel> level;
    std::string fault;  // empty when the level was read
};
SavedLevelRead DecodeSavedLevel(std::string_view text);
// The checks of a level read or about to be written; the fault, or nothing when it holds.
std::optional<std::string> CheckSavedLevel(const SavedLevel& level);

// The saved level of the store, if there is one that passes. A value that fails is logged
// ("Saved level refused: ...") and dropped from the store.
std::optional<SavedLevel> LoadSavedLevel(eng::PreferenceStore& store);
// Writes the level as the store's one saved level; false when the store did not take it.
bool StoreSavedLevel(eng::PreferenceStore& store, const SavedLevel& level);
// No saved level from now on (an empty value is none); nothing is written when there is none.
void ClearSavedLevel(eng::PreferenceStore& store);
[[nodiscard]] bool HasSavedLevel(const eng::PreferenceStore& store);

// "narrow", "middle", "wide".
const char* BandName(eng::ScreenBand band);

}  // namespace menu
