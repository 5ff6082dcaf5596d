/*
 * Keeps the best time of the latest finished day and a running count of days. Queries and offers
 * both go through LoadDailyRecord, which validates the stored values.
 */
#include "menu/daily_record.h"

#include <algorithm>
#include <cmath>

#include "common/calendar.h"
#include "platform/log.h"

namespace menu {
namespace {
constexpr float kShortest = 5;  // seconds; a shorter time is never a record
}  // namespace

DailyRecord LoadDailyRecord(const eng::PreferenceStore& store) {
    DailyRecord r;
    r.daysPlayed = std::max(0, store.GetInt(kDailyDaysKey, 0));
    if (!store.HasKey(kDailyDateKey)) return r;
    const std::string text = store.GetString(kDailyDateKey);
    const std::optional<common::Date> date = common::ParseDate(text);
    const float best = store.GetFloat(kDailyBestKey, 0);
    if (!date || !std::isfinite(best) || best < kShortest) {
        eng::Log("Daily record refused: the day \"" + text.substr(0, 16) +
                 "\" or its best time is not one the game writes");
        // The count of days, read first, survives a damaged date or time.
        return r;
    }
    r.day = common::DayNumber(*date);
    r.best = best;
    return r;
}

std::optional<float> DailyBestOf(const eng::PreferenceStore& store, int day) {
    const DailyRecord r = LoadDailyRecord(store);
    // Day 0 means no record, so asking for day 0 must not match it.
    if (r.day == 0 || r.day != day) return std::nullopt;
    return r.best;
}

DailyOffer OfferDailyTime(eng::PreferenceStore& store, int day, float seconds) {
    // The negated comparison also refuses NaN.
    if (!(seconds >= kShortest) || !store.Readable()) return DailyOffer::NotStored;
    DailyRecord r = LoadDailyRecord(store);
    if (r.day > day) return DailyOffer::NotStored;  // a later day's best stays
    if (r.day == day && r.best <= seconds) return DailyOffer::NotBetter;
    // With a record of day 4, finishing day 5 adds one; a better time on day 5 later leaves the
    // count alone.
    if (r.day != day) ++r.daysPlayed;
    const std::string date = common::FormatDate(common::DateOfDay(day));
    const bool stored = store.SetMany(
        {{kDailyDateKey, date}, {kDailyBestKey, seconds}, {kDailyDaysKey, r.daysPlayed}});
    return stored ? DailyOffer::NewBest : DailyOffer::NotStored;
}

}  // namespace menu
