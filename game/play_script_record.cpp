// The best time of a difficulty and level in the preference store, and how often it was beaten.
#include <cmath>
#include <limits>

#include "game/play_script.h"
#include "game/time_format.h"
#include "platform/engine.h"

namespace {
constexpr float kShortestRecord = 5;  // seconds; shorter times are never records
}

std::string PlayScript::RecordTimeKey(int red, int rel) {
    return "RecordTime" + std::to_string(red) + "_" + std::to_string(rel);
}

std::string PlayScript::RecordCountKey(int red, int rel) {
    return "RecordCount" + std::to_string(red) + "_" + std::to_string(rel);
}

void PlayScript::ReadRecord(int red, int rel) {
    const eng::PreferenceStore& prefs = engine().prefs();
    RecordTime = prefs.GetFloat(RecordTimeKey(red, rel), 0);
    // A damaged stored value (not a number) counts as no record, like a short one.
    if (!std::isfinite(RecordTime) || RecordTime < kShortestRecord) RecordTime = 0;
    RecordCount = prefs.GetInt(RecordCountKey(red, rel), 0);
    BestTimeFormatted = RecordTime < kShortestRecord ? "" : game::FormatTime(RecordTime);
}

void PlayScript::WriteRecord(int red, int rel, float val) {
    if (!(val >= kShortestRecord)) return;
    if (RecordTime >= kShortestRecord && RecordTime <= val) return;
    // The count saturates rather than overflow on a store that holds the largest integer.
    if (RecordCount < std::numeric_limits<int>::max()) RecordCount = RecordCount + 1;
    // The time and its count land together: a crash never leaves one without the other.
    engine().prefs().SetMany(
        {{RecordTimeKey(red, rel), val}, {RecordCountKey(red, rel), RecordCount}});
}
