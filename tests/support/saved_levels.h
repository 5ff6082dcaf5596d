#pragma once
// Saved levels for tests: a sound one of any layout the game has, to damage or to resume.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/board_layouts.h"
#include "menu/saved_level.h"

namespace testing_levels {

// A level of DIFF, LEVEL on a BAND screen with fruit style 0: tile numbers in deal order, the
// faces in pairs of neighbours, and the first REMOVED pairs gone.
inline menu::SavedLevel SoundLevel(int diff = 1, int level = 0,
                                   eng::ScreenBand band = eng::ScreenBand::Narrow,
                                   int removedPairs = 10, bool turned = false) {
    menu::SavedLevel s;
    s.difficulty = diff;
    s.level = level;
    s.band = band;
    const common::BoardLayout* layout = common::FindBoardLayout(diff, band, level);
    s.turned = turned;
    s.columns = turned ? layout->rows : layout->columns;
    s.rows = turned ? layout->columns : layout->rows;
    const int n = s.columns * s.rows;
    for (int k = 0; k < n; ++k)
        s.cells.push_back({k < 2 * removedPairs ? -1 : k + 1, (k / 2) % 31});
    s.time = 83.25f;
    s.hints = level == 0 ? 4 : 0;
    s.reshuffles = level == 0 ? 2 : 0;
    return s;
}

// A sound level's text with one change made to it.
inline std::string Damaged(const std::function<void(menu::SavedLevel&)>& change) {
    menu::SavedLevel s = SoundLevel();
    change(s);
    return menu::EncodeSavedLevel(s);
}

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct DamagedCase {
    const char* name;
    std::string value;
    const char* fault;  // a part of the log line
};

// Damaged saved levels, each with a part of the fault its refusal names.
inline std::vector<DamagedCase> DamagedValues() {
    const std::string sound = menu::EncodeSavedLevel(SoundLevel());
    return {
        {"wrong version", Replaced(sound, "saved-level 1\n", "saved-level 2\n"), "version 2"},
        {"no version", Replaced(sound, "saved-level 1\n", ""), "no version"},
        {"unknown difficulty", Damaged([](menu::SavedLevel& s) { s.difficulty = 5; }),
         "difficulty 5 has no level"},
        {"level of another difficulty", Damaged([](menu::SavedLevel& s) {
             s.difficulty = 10;
             s.level = 3;
         }),
         "difficulty 10 has no level 3"},
        {"unknown fruit style", Damaged([](menu::SavedLevel& s) { s.fruit = 3; }), "fruit style 3"},
        {"unknown band", Replaced(sound, "band narrow", "band round"), "band \"round\""},
        {"layout of another band",
         Damaged([](menu::SavedLevel& s) { s.band = eng::ScreenBand::Wide; }),
         "layout 10 x 14 is not the 10 x 12"},
        {"turned without its layout turned", Replaced(sound, "turned 0", "turned 1"),
         "is not the 14 x 10 of its level turned"},
        {"turn not a flag", Replaced(sound, "turned 0", "turned yes"), "turn is not 0 or 1"},
        {"layout not the level's", Damaged([](menu::SavedLevel& s) {
             s.columns = 14;
             s.rows = 10;
         }),
         "layout 14 x 10"},
        {"odd face count",
         Damaged([](menu::SavedLevel& s) { s.cells.back().type = (s.cells.back().type + 1) % 31; }),
         "an odd number"},
        {"more tiles than the layout", Damaged([](menu::SavedLevel& s) {
             s.cells.push_back({141, 0});
         }),
         "more cells than its layout's 140"},
        {"fewer cells than the layout", Damaged([](menu::SavedLevel& s) { s.cells.pop_back(); }),
         "139 cells, its layout has 140"},
        {"tile number twice",
         Damaged([](menu::SavedLevel& s) { s.cells[30].idx = s.cells[31].idx; }), "a second time"},
        {"tile number past the layout", Damaged([](menu::SavedLevel& s) { s.cells[30].idx = 500; }),
         "tile number 500"},
        {"tile number 0", Damaged([](menu::SavedLevel& s) { s.cells[30].idx = 0; }),
         "tile number 0"},
        {"face past the style", Damaged([](menu::SavedLevel& s) { s.cells[30].type = 31; }),
         "has face 31"},
        {"negative face", Damaged([](menu::SavedLevel& s) { s.cells[30].type = -1; }),
         "has face -1"},
        {"no tiles left", Damaged([](menu::SavedLevel& s) {
             for (auto& c : s.cells) c.idx = -1;
         }),
         "no pair of tiles left"},
        {"more hints than allowed", Damaged([](menu::SavedLevel& s) { s.hints = 6; }),
         "6 hints left"},
        {"negative reshuffles", Damaged([](menu::SavedLevel& s) { s.reshuffles = -1; }),
         "-1 reshuffles left"},
        {"negative time", Damaged([](menu::SavedLevel& s) { s.time = -0.5f; }), "its time is not"},
        {"NaN time",
         Damaged([](menu::SavedLevel& s) { s.time = std::numeric_limits<float>::quiet_NaN(); }),
         "its time is not from 0"},
        {"infinite time", Replaced(sound, "time 83.25", "time inf"), "its time is not from 0"},
        {"time beyond a float", Replaced(sound, "time 83.25", "time 1e300"), "its time is not"},
        {"time past the clock", Damaged([](menu::SavedLevel& s) { s.time = 6000; }),
         "its time is not"},
        {"time as a word", Replaced(sound, "time 83.25", "time soon"), "time is not a number"},
        {"difficulty past int", Replaced(sound, "difficulty 1\n", "difficulty 99999999999\n"),
         "difficulty is not a number"},
        {"cell not a pair", Replaced(sound, "cells -1:0 ", "cells -1 "), "cell 0 is not TILE:FACE"},
        {"lines out of order", Replaced(sound, "level 0\nfruit 0\n", "fruit 0\nlevel 0\n"),
         "its level is not a number"},
        {"truncated", sound.substr(0, sound.size() / 2), "cells"},
        {"cut by one byte", sound.substr(0, sound.size() - 2), "cut short"},
        {"runs on past its end", sound + "more\n", "runs on past its end"},
        {"empty line", "\n", "no version"},
        {"garbage", "\x01\x02 not a level", "no version"},
        {"huge", std::string(menu::kSavedLevelMaxBytes + 1, ' ') + sound, "bytes long"},
        {"deal of another level", Damaged([](menu::SavedLevel& s) {
             s.deal = {1, 2, 5};
         }),
         "its deal C3-0000005 is not of its level"},
        {"deal code refused", Replaced(sound, "\nend\n", "\ndeal C1-00I0000 0 0\nend\n"),
         "its deal's board code \"C1-00I0000\""},
        {"deal without its day", Replaced(sound, "\nend\n", "\ndeal C1-0000005\nend\n"),
         "its deal is not CODE DAY SECONDS"},
        {"deal with a claimed time past the clock",
         Replaced(sound, "\nend\n", "\ndeal C1-0000005 0 6000\nend\n"),
         "its deal is not CODE DAY SECONDS"},
        {"deal with words more", Replaced(sound, "\nend\n", "\ndeal C1-0000005 0 0 x\nend\n"),
         "its deal is not CODE DAY SECONDS"},
    };
}

}  // namespace testing_levels
