// A level of a deal code: the daily board's name, its best under its own keys, a shared
// board's claimed time, and Share on the final panel.
#include "common/board_link.h"
#include "common/time_format.h"
#include "game/play_script.h"
#include "menu/daily_board.h"
#include "menu/daily_record.h"
#include "menu/level_names.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/strings.h"

namespace {
constexpr eng::TextId kBeatLine{"hud.beat"};     // "Beat {0}": {0} the claimed time
constexpr eng::TextId kShareText{"share.text"};  // "... beat {0} ...": {0} this run's time
}  // namespace

std::string PlayScript::HudLevelName() const {
    if (DailyDay != 0) return menu::DailyBoardName(engine().strings(), DailyDay);
    return engine().strings().Text(menu::LevelNameId(SelLevel));
}

std::string PlayScript::BeatLine() const {
    if (!(BeatTime > 0)) return "";
    return eng::FillPlaces(engine().strings().Text(kBeatLine), {common::FormatTime(BeatTime)});
}

void PlayScript::ReadDailyRecord() {
    const std::optional<float> best = menu::DailyBestOf(engine().prefs(), DailyDay);
    RecordTime = best.value_or(0);
    BestTimeFormatted = best ? common::FormatTime(*best) : "";
}

void PlayScript::WriteDailyRecord(float val) {
    RecordStored =
        menu::OfferDailyTime(engine().prefs(), DailyDay, val) == menu::DailyOffer::NewBest;
}

void PlayScript::OnButtonShare() {
    if (KeyBusyTime > 0 || !Deal || GameOverType != kGameOver) return;
    KeyBusyTime = 0.5f;
    PlaySound(kSoundClick);
    const std::string fragment = common::BoardLinkFragment(*Deal, CurrentRunTime);
    const std::string text =
        eng::FillPlaces(engine().strings().Text(kShareText), {common::FormatTime(CurrentRunTime)});
    eng::LogFlow("Share #" + fragment);
    if (!engine().ShareLink(text, fragment)) eng::Log("Share: this platform has no way to share");
}
