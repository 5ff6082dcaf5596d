// Continue: the main page offers the saved level, with its name and time, above the
// difficulties; pressing it starts the game scene on that level's board.
#include <optional>
#include <string>

#include "common/scene_names.h"
#include "common/time_format.h"
#include "menu/chosen_deal.h"
#include "menu/daily_board.h"
#include "menu/level_names.h"
#include "menu/menu_script.h"
#include "menu/saved_level.h"
#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "startup/start_script.h"

namespace {
constexpr const char* kContinue = "MenuPanel/Canvas/MainMenu/PbContinue";
constexpr const char* kContinueDetail = "MenuPanel/Canvas/MainMenu/PbContinue/Detail";
// "{0} · {1} · {2}": the difficulty, the level and the time.
constexpr eng::TextId kDetailLine{"menu.continue_detail"};
}  // namespace

void MenuScript::SetContinueStatus() {
    // Found once while the scene has it active; a scene without it offers no Continue.
    if (!ContinueObject)
        if (eng::SceneObject* o = engine().Find(kContinue)) ContinueObject = o->ref();
    eng::SceneObject* button = ContinueObject.get();
    if (!button) return;
    const std::optional<menu::SavedLevel> saved = menu::LoadSavedLevel(engine().prefs());
    button->SetActive(saved.has_value());
    if (!saved) return;
    if (eng::SceneObject* detail = engine().Find(kContinueDetail))
        if (auto* text = detail->GetComponent<eng::Text>()) {
            const eng::Strings& words = engine().strings();
            text->SetText(eng::FillPlaces(
                words.Text(kDetailLine),
                {saved->dailyDay != 0 ? menu::DailyBoardName(words, saved->dailyDay)
                                      : words.Text(menu::DifficultyNameId(saved->difficulty)),
                 words.Text(menu::LevelNameId(saved->level)), common::FormatTime(saved->time)}));
        }
}

void MenuScript::OnButtonContinue() {
    if (!Accepts(DefMainPage)) return;
    const std::optional<menu::SavedLevel> saved = menu::LoadSavedLevel(engine().prefs());
    if (!saved) {  // gone meanwhile (or refused now): the button goes with it
        SetContinueStatus();
        return;
    }
    eng::LogFlow("Start");
    KeyBusyTime = 0.5f;
    SelDiff = saved->difficulty;
    SelLevel = saved->level;
    // A board of a deal code goes on as one: its record, its claimed time, Share.
    if (saved->deal)
        menu::ChooseDeal(*saved->deal, saved->beat, saved->dailyDay);
    else
        menu::ChooseOrdinaryDeal();
    SelResume = true;
    WriteSetting();
    StartScript::InterstitialShowFlag = true;
    engine().LoadScene(eng::SceneName(eng::GameSceneFor(SelDiff)));
}
