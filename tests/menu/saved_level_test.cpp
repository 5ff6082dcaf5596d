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
using testing_levels::DamagedValues;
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
    SavedLevel daily = SoundLevel(1, 1);
    daily.deal = common::DealCode{1, 1, 0xFFFFFFFFu};
    daily.dailyDay = 20822;
    SavedLevel link = SoundLevel();
    link.deal = common::DealCode{1, 0, 7};
    link.beat = 83.4f;
    const Case cases[] = {
        {"narrow classic", SoundLevel()},
        {"the daily board", daily},
        {"a link's board", link},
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

TEST(SavedLevel, EveryDamagedValueIsRefusedWithItsFaultAndDropped) {
    eng::SetLogToStderr(false);
    std::vector<std::string> lines;
    const int sink = eng::AddLogSink([&](const std::string& l) { lines.push_back(l); });
    for (const testing_levels::DamagedCase& c : DamagedValues()) {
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
