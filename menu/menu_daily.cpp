// Daily: the main page's button to today's board, with today's best time or "new".
#include <optional>

#include "common/scene_names.h"
#include "common/time_format.h"
#include "menu/daily_board.h"
#include "menu/daily_record.h"
#include "menu/menu_script.h"
#include "menu/saved_level.h"
#include "platform/builtins.h"
#include "platform/device_day.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "startup/start_script.h"

namespace {
constexpr const char* kDailyDetail = "MenuPanel/Canvas/MainMenu/PbDaily/Detail";
constexpr eng::TextId kBestLine{"final.best"};  // "Best {0}"
constexpr eng::TextId kNew{"menu.daily_new"};   // not finished today yet
}  // namespace

void MenuScript::SetDailyStatus() {
    eng::SceneObject* detail = engine().Find(kDailyDetail);
    auto* text = detail ? detail->GetComponent<eng::Text>() : nullptr;
    if (!text) return;  // a scene without the button
    const eng::Strings& words = engine().strings();
    const std::optional<float> best = menu::DailyBestOf(engine().prefs(), eng::DeviceDay());
    text->SetText(best ? eng::FillPlaces(words.Text(kBestLine), {common::FormatTime(*best)})
                       : words.Text(kNew));
}

void MenuScript::OnButtonDaily() {
    if (!Accepts(DefMainPage)) return;
    eng::LogFlow("Start");
    KeyBusyTime = 0.5f;
    PlayClick();
    // The day is taken now: the board stays this day's for Again, past midnight too.
    menu::ChooseDailyBoard(eng::DeviceDay());
    // Another level drops the saved one, asking nothing.
    menu::ClearSavedLevel(engine().prefs());
    WriteSetting();
    if (HasFinishedALevel(engine().prefs())) StartScript::InterstitialShowFlag = true;
    engine().LoadScene(eng::SceneName(eng::GameSceneFor(SelDiff)));
}
