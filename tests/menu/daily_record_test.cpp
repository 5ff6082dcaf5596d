// The daily board's record: its own keys only, the day's best kept, each day counted once, an
// older day never over a newer one, a damaged value taken as none.
#include "menu/daily_record.h"

#include <gtest/gtest.h>

#include "common/calendar.h"
#include "platform/log.h"

namespace {

using menu::DailyOffer;

const int kDay = common::DayNumber({2027, 1, 4});

TEST(DailyRecord, KeepsTheDaysBestAndCountsEachDayOnce) {
    struct Step {
        int day;
        float seconds;
        DailyOffer outcome;
        float best;  // the best of the step's day after it
        int days;
    };
    const Step steps[] = {
        {kDay, 90, DailyOffer::NewBest, 90, 1},
        {kDay, 95, DailyOffer::NotBetter, 90, 1},
        {kDay, 90, DailyOffer::NotBetter, 90, 1},
        {kDay, 70.5f, DailyOffer::NewBest, 70.5f, 1},
        {kDay, 4.9f, DailyOffer::NotStored, 70.5f, 1},
        {kDay + 1, 120, DailyOffer::NewBest, 120, 2},
        // Yesterday's board finished after midnight: today's best stays.
        {kDay, 30, DailyOffer::NotStored, 120, 2},
        {kDay + 3, 100, DailyOffer::NewBest, 100, 3},
    };
    eng::MemoryPreferenceStore store;
    store.SetFloat("RecordTime1_1", 55);
    store.SetInt("RecordCount1_1", 2);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.day - kDay) + " " + std::to_string(s.seconds));
        EXPECT_EQ(menu::OfferDailyTime(store, s.day, s.seconds), s.outcome);
        const menu::DailyRecord r = menu::LoadDailyRecord(store);
        EXPECT_FLOAT_EQ(r.best, s.best);
        EXPECT_EQ(r.daysPlayed, s.days);
    }
    EXPECT_EQ(menu::DailyBestOf(store, kDay + 3), 100.0f);
    EXPECT_FALSE(menu::DailyBestOf(store, kDay + 4));
    // Only its own three keys besides the level's record, which stays as it was.
    const auto all = store.All();
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(store.GetString(menu::kDailyDateKey), "2027-01-07");
    EXPECT_FLOAT_EQ(store.GetFloat("RecordTime1_1"), 55);
    EXPECT_EQ(store.GetInt("RecordCount1_1"), 2);
}

TEST(DailyRecord, ADamagedValueCountsAsNoneAndIsNamed) {
    struct Case {
        const char* what;
        eng::PrefValue date, best;
    };
    const Case cases[] = {
        {"not a date", std::string("yesterday"), 80.0f},
        {"a day that does not exist", std::string("2027-02-30"), 80.0f},
        {"a date of another kind", 20822, 80.0f},
        {"a best below 5 s", std::string("2027-01-04"), 2.0f},
        {"a best of another kind", std::string("2027-01-04"), std::string("fast")},
    };
    eng::SetLogToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::MemoryPreferenceStore store;
        store.Set(menu::kDailyDateKey, c.date);
        store.Set(menu::kDailyBestKey, c.best);
        store.SetInt(menu::kDailyDaysKey, 4);
        std::vector<std::string> lines;
        const int sink = eng::AddLogSink([&](const std::string& line) { lines.push_back(line); });
        EXPECT_FALSE(menu::DailyBestOf(store, kDay));
        eng::RemoveLogSink(sink);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Daily record refused"), std::string::npos);
        // A finish replaces it whole and goes on counting.
        EXPECT_EQ(menu::OfferDailyTime(store, kDay, 80), DailyOffer::NewBest);
        EXPECT_EQ(menu::DailyBestOf(store, kDay), 80.0f);
        EXPECT_EQ(store.GetInt(menu::kDailyDaysKey), 5);
    }
    eng::SetLogToStderr(true);
}

}  // namespace
