#pragma once
// The menu controller: difficulty, level, sound and fruit style, help page.
#include <cstdint>
#include <string>

#include "platform/class_fields.h"
#include "platform/component.h"
#include "platform/preferences.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "ui/ui_kept_layout.h"

// Class-wide selections read by the game scene and the board when they start.
#define MENU_SCRIPT_CLASS_FIELDS(X)                                                              \
    X(int, SelDiff, 0)                                                                           \
    X(int, SelLevel, 0)                                                                          \
    X(int, SelFruit, 0)                                                                          \
    X(bool, SelSound, false)                                                                     \
    X(bool, SelResume, false) /* Continue: the game takes the saved level */                     \
    X(bool, SelDealt, false)  /* the level deals from a deal code: SelDiff, SelLevel, SelSeed */ \
    X(std::uint32_t, SelSeed, 0u)                                                                \
    X(int, SelDailyDay, 0)      /* the daily board's day (day number), 0: not a daily */         \
    X(float, SelBeatTime, 0)    /* a shared board's claimed time in seconds, 0: none */          \
    X(bool, LaunchBoard, false) /* the menu starts the chosen board as it opens (a link) */

class MenuScript : public eng::Component {
public:
    MENU_SCRIPT_CLASS_FIELDS(ENG_CLASS_FIELD_DECLARE)
    static void ResetStatics() { MENU_SCRIPT_CLASS_FIELDS(ENG_CLASS_FIELD_RESET) }
    static std::function<void()> KeepStatics() { ENG_CLASS_FIELDS_KEEP(MENU_SCRIPT_CLASS_FIELDS) }

    // Pages (values of MainPage).
    static constexpr int DefMainPage = 0;
    static constexpr int DefSubPage = 10;
    static constexpr int DefHelpPage = 40;

    bool LangZhFlag = false;
    eng::Ref<eng::SceneObject> PbSoundOnObject, PbSoundOffObject;
    eng::Ref<eng::SceneObject> PbFruit0Object, PbFruit1Object, PbFruit2Object;
    eng::Ref<eng::SceneObject> HelpDialogObject;
    eng::Ref<eng::SceneObject> MainDialogObject;
    eng::Ref<eng::SceneObject> SubDialogObject;
    // The Continue button (shown only with a saved level) and its line of what it continues.
    eng::Ref<eng::SceneObject> ContinueObject;
    eng::Ref<eng::SceneObject> SubButtonObject0, SubButtonObject1, SubButtonObject2,
        SubButtonObject3;
    // Input lock: while above 0 every button handler does nothing.
    float KeyBusyTime = 0;
    int MainPage = DefMainPage;
    // A setting changed during this visit; only then are the settings stored (at once, and
    // again when a level is chosen).
    bool SetFlag = false;
    // The light tap of a button press (a resource path, set in the scene).
    std::string audio_Clicked;

    void Awake() override;
    void Update(float dt) override;
    // The pages laid out again for the new size, from the scene's own layout.
    void OnScreenChanged() override;

    // Button handlers.
    void OnButtonDiff(int rei);
    void OnButtonLevel(int rei);
    void OnButtonSound(bool flag);
    void OnButtonFruitStyle(int rei);
    void OnButtonHelp();
    // Level page only: back to the main page (also the Escape key there).
    void OnButtonBack();
    // Main page: the UI in the next language the game speaks, stored at once.
    void OnButtonLanguage();
    // Main page only: the saved level, where it was left.
    void OnButtonContinue();
    // Main page only: today's board, the same for every player (menu_daily.cpp).
    void OnButtonDaily();

    void ReadSetting();
    void WriteSetting();
    // The stored sound setting, also for the game's pause panel (menu_settings.cpp).
    static void StoreSound(eng::PreferenceStore& prefs, bool on);
    // Whether the player has finished a level on this device, and the mark that says so.
    static bool HasFinishedALevel(const eng::PreferenceStore& prefs);
    static void MarkLevelFinished(eng::PreferenceStore& prefs);
    void InitMenuPanel();
    // Rearranges the pages for landscape screens (menu_layout.cpp).
    void LayOutForScreen();
    // Shows Continue when the store holds a saved level that passes its checks (menu_continue.cpp).
    void SetContinueStatus();
    // The Daily button's line: today's best time, or "new".
    void SetDailyStatus();
    void SetSoundStatus();
    void SetFruitStatus();
    void ChangeSprite(eng::SceneObject* gobj, const std::string& str);
    bool CheckTapScreenMenu();

    static void Describe(eng::TypeBuilder<MenuScript>& t);

private:
    // The button gate: the handler's page is shown and the lock is free.
    [[nodiscard]] bool Accepts(int page) const { return MainPage == page && KeyBusyTime <= 0; }
    void ShowMainPage();
    // The tap sound of an accepted press, with sound on (menu_sound.cpp).
    void PlayClick();
    eng::Ref<eng::SceneObject> Find(const std::string& path);
    ui::KeptLayout sceneLayout_;  // the pages as the scene built them (menu_layout.cpp)
    bool sceneLayoutKept_ = false;
};
