// The saved level's value: what is written reads back the same, and every damaged value is
// refused with one line naming its fault, the value dropped from the store.
#include "menu/saved_level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/saved_levels.h"

namespace {

using menu::SavedLevel;
using testing_levels::SoundLevel;

TEST(SavedLevel, ReadsBackAsWritten) {
    struct Case {
        const char* name;
        SavedLevel level;
    };
    SavedLevel oddTime = SoundLevel();
    oddTime.time = 5999.99f;  // the clock's last value
    SavedLevel full = SoundLevel(10, 2, eng::ScreenBand::Middle, 0);
    full.time = 0;
    const Case cases[] = {
        {"narrow classic", SoundLevel()},
        {"largest board, nothing removed, time 0", full},
        {"wide relaxed", SoundLevel(0, 2, eng::ScreenBand::Wide, 3)},
        {"turned for a landscape screen", SoundLevel(10, 1, eng::ScreenBand::Wide, 5, true)},
        {"expert, one pair left", SoundLevel(1, 3, eng::ScreenBand::Narrow, 74)},
        {"last clock value", oddTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(menu::CheckSavedLevel(c.level).has_value()) << *menu::CheckSavedLevel(c.level);
        const std::string text = menu::EncodeSavedLevel(c.level);
        EXPECT_LT(text.size(), menu::kSavedLevelMaxBytes);
        const menu::SavedLevelRead read = menu::DecodeSavedLevel(text);
        ASSERT_TRUE(read.level.has_value()) << read.fault;
        EXPECT_EQ(*read.level, c.level);
    }
}

// A sound level's text with one change made to it.
std::string Damaged(const std::function<void(SavedLevel&)>& change) {
    SavedLevel s = SoundLevel();
    change(s);
    return menu::EncodeSavedLevel(s);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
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

std::vector<DamagedCase> DamagedValues() {
    const std::string sound = menu::EncodeSavedLevel(SoundLevel());
    return {
        {"wrong version", Replaced(sound, "saved-level 1\n", "saved-level 2\n"), "version 2"},
        {"no version", Replaced(sound, "saved-level 1\n", ""), "no version"},
        {"unknown difficulty", Damaged([](SavedLevel& s) { s.difficulty = 5; }),
         "difficulty 5 has no level"},
        {"level of another difficulty", Damaged([](SavedLevel& s) {
             s.difficulty = 10;
             s.level = 3;
         }),
         "difficulty 10 has no level 3"},
        {"unknown fruit style", Damaged([](SavedLevel& s) { s.fruit = 3; }), "fruit style 3"},
        {"unknown band", Replaced(sound, "band narrow", "band round"), "band \"round\""},
        {"layout of another band", Damaged([](SavedLevel& s) { s.band = eng::ScreenBand::Wide; }),
         "layout 10 x 14 is not the 10 x 12"},
        {"turned without its layout turned", Replaced(sound, "turned 0", "turned 1"),
         "is not the 14 x 10 of its level turned"},
        {"turn not a flag", Replaced(sound, "turned 0", "turned yes"), "turn is not 0 or 1"},
        {"layout not the level's", Damaged([](SavedLevel& s) {
             s.columns = 14;
             s.rows = 10;
         }),
         "layout 14 x 10"},
        {"odd face count",
         Damaged([](SavedLevel& s) { s.cells.back().type = (s.cells.back().type + 1) % 31; }),
         "an odd number"},
        {"more tiles than the layout", Damaged([](SavedLevel& s) {
             s.cells.push_back({141, 0});
         }),
         "more cells than its layout's 140"},
        {"fewer cells than the layout", Damaged([](SavedLevel& s) { s.cells.pop_back(); }),
         "139 cells, its layout has 140"},
        {"tile number twice", Damaged([](SavedLevel& s) { s.cells[30].idx = s.cells[31].idx; }),
         "a second time"},
        {"tile number past the layout", Damaged([](SavedLevel& s) { s.cells[30].idx = 500; }),
         "tile number 500"},
        {"tile number 0", Damaged([](SavedLevel& s) { s.cells[30].idx = 0; }), "tile number 0"},
        {"face past the style", Damaged([](SavedLevel& s) { s.cells[30].type = 31; }),
         "has face 31"},
        {"negative face", Damaged([](SavedLevel& s) { s.cells[30].type = -1; }), "has face -1"},
        {"no tiles left", Damaged([](SavedLevel& s) {
             for (auto& c : s.cells) c.idx = -1;
         }),
         "no pair of tiles left"},
        {"more hints than allowed", Damaged([](SavedLevel& s) { s.hints = 6; }), "6 hints left"},
        {"negative reshuffles", Damaged([](SavedLevel& s) { s.reshuffles = -1; }),
         "-1 reshuffles left"},
        {"negative time", Damaged([](SavedLevel& s) { s.time = -0.5f; }), "its time is not"},
        {"NaN time",
         Damaged([](SavedLevel& s) { s.time = std::numeric_limits<float>::quiet_NaN(); }),
         "its time is not from 0"},
        {"infinite time", Replaced(sound, "time 83.25", "time inf"), "its time is not from 0"},
        {"time beyond a float", Replaced(sound, "time 83.25", "time 1e300"), "its time is not"},
        {"time past the clock", Damaged([](SavedLevel& s) { s.time = 6000; }), "its time is not"},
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
    };
}

TEST(SavedLevel, EveryDamagedValueIsRefusedWithItsFaultAndDropped) {
    eng::SetLogToStderr(false);
    std::vector<std::string> lines;
    const int sink = eng::AddLogSink([&](const std::string& l) { lines.push_back(l); });
    for (const DamagedCase& c : DamagedValues()) {
        SCOPED_TRACE(c.name);
        lines.clear();
        eng::MemoryPreferenceStore store;
        store.SetString(menu::kSavedLevelKey, c.value);
        EXPECT_FALSE(menu::LoadSavedLevel(store).has_value());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Saved level refused: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
        EXPECT_FALSE(menu::HasSavedLevel(store));
        // Dropped once: the next read finds nothing and says nothing.
        EXPECT_FALSE(menu::LoadSavedLevel(store).has_value());
        EXPECT_EQ(lines.size(), 1u);
    }
    eng::RemoveLogSink(sink);
    eng::SetLogToStderr(true);
}

TEST(SavedLevel, AValueOfAnotherKindIsRefusedAndNoValueIsNoLevel) {
    eng::SetLogToStderr(false);
    std::vector<std::string> lines;
    const int sink = eng::AddLogSink([&](const std::string& l) { lines.push_back(l); });
    eng::MemoryPreferenceStore store;
    EXPECT_FALSE(menu::LoadSavedLevel(store).has_value());
    store.SetString(menu::kSavedLevelKey, "");
    EXPECT_FALSE(menu::LoadSavedLevel(store).has_value());
    EXPECT_TRUE(lines.empty());
    store.SetInt(menu::kSavedLevelKey, 7);
    EXPECT_FALSE(menu::LoadSavedLevel(store).has_value());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a text"), std::string::npos);
    EXPECT_EQ(store.GetString(menu::kSavedLevelKey, "x"), "");
    eng::RemoveLogSink(sink);
    eng::SetLogToStderr(true);
}

TEST(SavedLevel, ClearingWritesOnlyWhenThereIsALevel) {
    struct CountingStore : eng::MemoryPreferenceStore {
        bool Set(const std::string& key, const eng::PrefValue& value) override {
            ++writes;
            return MemoryPreferenceStore::Set(key, value);
        }
        int writes = 0;
    } store;
    menu::ClearSavedLevel(store);
    EXPECT_EQ(store.writes, 0);
    ASSERT_TRUE(menu::StoreSavedLevel(store, SoundLevel()));
    EXPECT_TRUE(menu::HasSavedLevel(store));
    menu::ClearSavedLevel(store);
    menu::ClearSavedLevel(store);
    EXPECT_EQ(store.writes, 2);
    EXPECT_FALSE(menu::HasSavedLevel(store));
}

}  // namespace
