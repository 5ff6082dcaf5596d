// The best time of a difficulty and level in the preference store, and how often it was beaten.
#include <cmath>

#include "common/time_format.h"
#include "game/play_script.h"
#include "platform/engine.h"

std::string PlayScript::RecordTimeKey(int red, int rel) {
    return "RecordTime" + std::to_string(red) + "_" + std::to_string(rel);
}

std::string PlayScript::RecordCountKey(int red, int rel) {
    return "RecordCount" + std::to_string(red) + "_" + std::to_string(rel);
}

void PlayScript::ReadRecord(int red, int rel) {
    const eng::PreferenceStore& prefs = engine().prefs();
    // A store that could not be read shows no best time rather than this session's.
    const bool readable = prefs.Readable();
    RecordTime = readable ? prefs.GetFloat(RecordTimeKey(red, rel), 0) : 0;
    // A damaged stored value (not a number) counts as no record, like a short one.
    if (!std::isfinite(RecordTime) || RecordTime < kShortestRecord) RecordTime = 0;
    RecordCount = readable ? prefs.GetInt(RecordCountKey(red, rel), 0) : 0;
    BestTimeFormatted = RecordTime < kShortestRecord ? "" : common::FormatTime(RecordTime);
}

void PlayScript::WriteRecord(int red, int rel, float val) {
    LastRecordOutcome = eng::RecordOutcome::NotBetter;
    RecordStored = false;
    if (!(val >= kShortestRecord)) return;
    // Compared with what the store holds now (another game may have beaten it since the level
    // began); the time and its count land together, so a crash never leaves one alone.
    const eng::RecordResult result = engine().prefs().OfferRecord(
        {RecordTimeKey(red, rel), RecordCountKey(red, rel), val, kShortestRecord});
    LastRecordOutcome = result.outcome;
    // The final panel's "New best!": only a time the store took. A time held while the store
    // cannot be read is merged later and may yet lose to what the store holds.
    RecordStored = result.outcome == eng::RecordOutcome::Stored;
    StoredRunTime = val;
    if (result.outcome != eng::RecordOutcome::NotBetter) RecordCount = result.count;
}
