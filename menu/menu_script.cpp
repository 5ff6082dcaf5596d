#include "menu/menu_script.h"

#include "common/scene_names.h"
#include "menu/chosen_deal.h"
#include "menu/saved_level.h"
#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_lookup.h"
#include "startup/language_choice.h"
#include "startup/start_script.h"

ENG_COMPONENT(MenuScript);

namespace {

constexpr const char* kMainMenu = "MenuPanel/Canvas/MainMenu";
constexpr const char* kSubMenu = "MenuPanel/Canvas/SubMenu";
constexpr const char* kHelp = "MenuPanel/Canvas/HelpObject";

void Show(const eng::Ref<eng::SceneObject>& object, bool shown) {
    if (eng::SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void MenuScript::Describe(eng::TypeBuilder<MenuScript>& t) {
    t.Field("audio_Clicked", &MenuScript::audio_Clicked)
        .Handler("OnButtonDiff", &MenuScript::OnButtonDiff)
        .Handler("OnButtonLevel", &MenuScript::OnButtonLevel)
        .Handler("OnButtonSound", &MenuScript::OnButtonSound)
        .Handler("OnButtonFruitStyle", &MenuScript::OnButtonFruitStyle)
        .Handler("OnButtonHelp", &MenuScript::OnButtonHelp)
        .Handler("OnButtonBack", &MenuScript::OnButtonBack)
        .Handler("OnButtonLanguage", &MenuScript::OnButtonLanguage)
        .Handler("OnButtonContinue", &MenuScript::OnButtonContinue)
        .Handler("OnButtonDaily", &MenuScript::OnButtonDaily)
        .Statics(&MenuScript::ResetStatics, &MenuScript::KeepStatics);
}

eng::Ref<eng::SceneObject> MenuScript::Find(const std::string& path) {
    return eng::FindObject(engine(), "MenuScript", path);
}

void MenuScript::Awake() {
    LangZhFlag = StartScript::LangZhFlag;
    StartScript::BannerViewReloadFlag = true;
    StartScript::InterstitialReloadFlag = true;
    ReadSetting();
    InitMenuPanel();
    SetFlag = false;
    MainPage = DefMainPage;
}

void MenuScript::InitMenuPanel() {
    LayOutForScreen();
    MainDialogObject = Find(kMainMenu);
    MainPage = DefMainPage;
    Show(MainDialogObject, true);

    SubDialogObject = Find(kSubMenu);
    const std::string sub = kSubMenu;
    SubButtonObject0 = Find(sub + "/PbEasy");
    SubButtonObject1 = Find(sub + "/PbMedium");
    SubButtonObject2 = Find(sub + "/PbHard");
    SubButtonObject3 = Find(sub + "/PbExpert");
    Show(SubDialogObject, false);

    HelpDialogObject = Find(kHelp);
    // Its words are the strings table's, in the language the UI speaks: the picture is the
    // same for every language.
    Show(HelpDialogObject, false);

    const std::string main = kMainMenu;
    PbSoundOnObject = Find(main + "/PbSoundOn");
    PbSoundOffObject = Find(main + "/PbSoundOff");
    PbFruit0Object = Find(main + "/PbFruit0");
    PbFruit1Object = Find(main + "/PbFruit1");
    PbFruit2Object = Find(main + "/PbFruit2");
    SetSoundStatus();
    SetFruitStatus();
    SetContinueStatus();
    SetDailyStatus();
}

void MenuScript::SetSoundStatus() {
    Show(PbSoundOnObject, SelSound);
    Show(PbSoundOffObject, !SelSound);
}

void MenuScript::SetFruitStatus() {
    if (SelFruit < 0 || SelFruit > 2) return;  // an unknown style keeps the buttons as they are
    Show(PbFruit0Object, SelFruit == 0);
    Show(PbFruit1Object, SelFruit == 1);
    Show(PbFruit2Object, SelFruit == 2);
}

void MenuScript::ChangeSprite(eng::SceneObject* gobj, const std::string& str) {
    if (!gobj) return;
    auto* image = gobj->GetComponent<eng::Image>();
    if (!image) {
        eng::Log("MenuScript: \"" + gobj->name() + "\" has no Image for \"" + str + "\"");
        return;
    }
    // A missing picture is logged by the lookup; the scene's picture then stays.
    if (engine().PictureExists(str)) image->sprite = str;
}

bool MenuScript::CheckTapScreenMenu() {
    const eng::Input& in = engine().input();
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.GetTouch(i).phase == eng::TouchPhase::Began) return true;
    return false;
}

void MenuScript::Update(float dt) {
    // A link's board (or a command line's) is played at once, from the menu's first frame:
    // never while the scene is still being made.
    if (LaunchBoard) {
        LaunchBoard = false;
        eng::LogFlow("Start");
        KeyBusyTime = 0.5f;
        engine().LoadScene(eng::SceneName(eng::GameSceneFor(SelDiff)));
        return;
    }
    if (KeyBusyTime >= 0) KeyBusyTime -= dt;
    const eng::Input& in = engine().input();
    if (MainPage == DefHelpPage) {
        if (KeyBusyTime > 0) return;
        if (in.GetMouseButtonDown(0) || CheckTapScreenMenu() || in.GetEscapeDown()) {
            MainPage = DefMainPage;
            Show(HelpDialogObject, false);
            KeyBusyTime = 0.7f;
            return;
        }
    }
    if (MainPage == DefSubPage && KeyBusyTime <= 0 && in.GetEscapeDown()) {
        ShowMainPage();  // the phone's back key, like the page's back button
        return;
    }
    if (MainPage == DefMainPage && KeyBusyTime <= 0 && in.GetEscapeDown()) engine().Quit();
}

void MenuScript::OnButtonDiff(int rei) {
    if (!Accepts(DefMainPage)) return;
    eng::LogFlow("Start");
    KeyBusyTime = 0.5f;
    PlayClick();
    SelDiff = rei;
    MainPage = DefSubPage;
    Show(MainDialogObject, false);
    Show(SubButtonObject3, SelDiff == 1);
    Show(SubDialogObject, true);
}

void MenuScript::OnButtonLevel(int rei) {
    if (!Accepts(DefSubPage)) return;
    eng::LogFlow("Start");
    KeyBusyTime = 0.5f;
    PlayClick();
    SelLevel = rei;
    menu::ChooseOrdinaryDeal();
    // Another level drops the saved one, asking nothing.
    SelResume = false;
    menu::ClearSavedLevel(engine().prefs());
    WriteSetting();
    // No full-screen advert before the player's first finished level.
    if (HasFinishedALevel(engine().prefs())) StartScript::InterstitialShowFlag = true;
    engine().LoadScene(eng::SceneName(eng::GameSceneFor(SelDiff)));
}

void MenuScript::OnButtonSound(bool flag) {
    if (!Accepts(DefMainPage)) return;
    KeyBusyTime = 0.5f;
    SelSound = flag;
    SetFlag = true;
    WriteSetting();  // a change is never lost, whether a level follows or not
    SetSoundStatus();
    PlayClick();  // heard when the sound was just turned on
}

void MenuScript::OnButtonFruitStyle(int rei) {
    if (!Accepts(DefMainPage)) return;
    KeyBusyTime = 0.3f;
    PlayClick();
    SelFruit = rei;
    eng::LogFlow("SelFruit " + std::to_string(SelFruit));
    SetFlag = true;
    WriteSetting();
    SetFruitStatus();
}

void MenuScript::OnButtonHelp() {
    if (!Accepts(DefMainPage)) return;
    KeyBusyTime = 0.3f;
    PlayClick();
    MainPage = DefHelpPage;
    Show(HelpDialogObject, true);
}

void MenuScript::OnButtonLanguage() {
    if (!Accepts(DefMainPage)) return;
    KeyBusyTime = 0.3f;
    startup::ChooseNextLanguage(engine());
}

void MenuScript::OnButtonBack() {
    if (!Accepts(DefSubPage)) return;
    ShowMainPage();
}

void MenuScript::ShowMainPage() {
    KeyBusyTime = 0.5f;
    PlayClick();
    MainPage = DefMainPage;
    Show(SubDialogObject, false);
    Show(MainDialogObject, true);
}
