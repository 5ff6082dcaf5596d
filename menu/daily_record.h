#pragma once
// The daily board's record, under keys of its own (the levels' records are never touched):
// the day of the best time ("DailyDate", "2027-01-04"), that day's best ("DailyBest",
// seconds) and how many days a daily board was finished ("DailyDays"), written together.
#include <optional>

#include "platform/preferences.h"

namespace menu {

inline constexpr const char* kDailyDateKey = "DailyDate";
inline constexpr const char* kDailyBestKey = "DailyBest";
inline constexpr const char* kDailyDaysKey = "DailyDays";

struct DailyRecord {
    int day = 0;     // day number of the best; 0: none yet
    float best = 0;  // seconds
    int daysPlayed = 0;
};

// What the store holds; a damaged value counts as none (one log line names it).
DailyRecord LoadDailyRecord(const eng::PreferenceStore& store);
// The best of DAY, if that day's board was finished.
std::optional<float> DailyBestOf(const eng::PreferenceStore& store, int day);

enum class DailyOffer { NewBest, NotBetter, NotStored };
// A finished run of DAY's board in SECONDS: a first finish of a day counts it played; a time
// at least as good as the day's best is not stored, nor one of a day older than the record's.
DailyOffer OfferDailyTime(eng::PreferenceStore& store, int day, float seconds);

}  // namespace menu
