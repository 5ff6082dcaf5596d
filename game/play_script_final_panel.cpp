// The final panel's record line and next step: the best time of this level under the
// finishing time, "New best!" with a short pop when this run stored the record, and "Next",
// which starts the level after this one (hidden after the very last).
#include <algorithm>
#include <cmath>

#include "common/scene_names.h"
#include "common/time_format.h"
#include "game/level_order.h"
#include "game/play_script.h"
#include "menu/chosen_deal.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/scene_lookup.h"
#include "platform/strings.h"

namespace {

constexpr const char* kPanelCanvas = "FinalPanel/Canvas/";
constexpr eng::TextId kBestLine{"final.best"};  // "Best {0}": {0} the time
constexpr float kPopTime = 0.4f;                // seconds of the "New best!" pop
constexpr float kPopGrowth = 0.6f;              // its extra size at the start

eng::SceneObject* Optional(eng::Engine& engine, const std::string& path) {
    return engine.Find(std::string(kPanelCanvas) + path);
}

}  // namespace

void PlayScript::InitFinalRecordLine() {
    // A scene may go without them: the panel then shows the time alone.
    if (eng::SceneObject* o = Optional(engine(), "FinalBestText"))
        FinalBestText = o->GetRef<eng::Text>();
    if (eng::SceneObject* o = Optional(engine(), "NewBestText")) NewBestObject = o->ref();
    if (eng::SceneObject* o = Optional(engine(), "PbNext")) NextButtonObject = o->ref();
    if (eng::SceneObject* o = Optional(engine(), "PbShare")) ShareButtonObject = o->ref();
    if (eng::Text* t = FinalBestText.get()) t->SetText("");
    if (eng::SceneObject* o = NewBestObject.get()) o->SetActive(false);
}

std::string PlayScript::FinalBestLine(float val) const {
    if (BeatTime > 0) return BeatLine();  // the sharer's time beside this run's
    const std::string time = RecordStored ? common::FormatTime(val) : BestTimeFormatted;
    if (time.empty()) return "";
    return eng::FillPlaces(engine().strings().Text(kBestLine), {time});
}

void PlayScript::ShowFinalRecordLine(float val) {
    if (eng::Text* t = FinalBestText.get()) t->SetText(FinalBestLine(val));
    if (eng::SceneObject* o = NewBestObject.get()) o->SetActive(RecordStored);
    FinalShownAt = engine().time();
    // A deal code's board offers Share where others offer the next level.
    const bool next = !Deal && game::NextLevel({SelDiff, SelLevel}).has_value();
    if (eng::SceneObject* o = NextButtonObject.get()) o->SetActive(next);
    if (eng::SceneObject* o = ShareButtonObject.get()) o->SetActive(Deal.has_value());
}

void PlayScript::FollowStoredRecord() {
    if (!RecordStored) return;
    const float stored = engine().prefs().GetFloat(RecordTimeKey(SelDiff, SelLevel), 0);
    if (!(std::isfinite(stored) && stored >= kShortestRecord && stored < StoredRunTime)) return;
    RecordStored = false;
    ReadRecord(SelDiff, SelLevel);
    if (eng::Text* t = FinalBestText.get()) t->SetText(FinalBestLine(StoredRunTime));
    if (eng::SceneObject* o = NewBestObject.get()) o->SetActive(false);
}

void PlayScript::PopNewBest() {
    eng::SceneObject* o = NewBestObject.get();
    if (!o || !o->activeSelf()) return;
    const float t = static_cast<float>(engine().time() - FinalShownAt) / kPopTime;
    const float left = std::max(0.0f, 1 - t);
    const float k = 1 + kPopGrowth * left * left;
    o->transform().localScale = {k, k, 1};
}

void PlayScript::OnButtonNext() {
    if (KeyBusyTime > 0) return;
    const std::optional<game::LevelId> next = game::NextLevel({SelDiff, SelLevel});
    if (!next) return;
    KeyBusyTime = 0.5f;
    PlaySound(kSoundClick);
    DropSavedLevel();
    MenuScript::SelResume = false;
    menu::ChooseOrdinaryDeal();
    MenuScript::SelDiff = next->difficulty;
    MenuScript::SelLevel = next->level;
    engine().LoadScene(eng::SceneName(eng::GameSceneFor(next->difficulty)));
}
