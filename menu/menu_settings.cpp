// The menu's two stored settings: sound (2 on, 1 off) and fruit style; and the mark of a
// first finished level, which lets full-screen adverts begin.
#include "menu/menu_script.h"
#include "platform/engine.h"

namespace {
constexpr const char* kSoundKey = "SelSound";
constexpr const char* kFruitKey = "SelFruit";
constexpr int kStoredSoundOn = 2;
constexpr int kStoredSoundOff = 1;
constexpr const char* kFinishedKey = "FirstLevelDone";
}  // namespace

void MenuScript::ReadSetting() {
    const eng::PreferenceStore& prefs = engine().prefs();
    SelSound = true;
    if (prefs.GetInt(kSoundKey) == kStoredSoundOff) SelSound = false;
    SelFruit = prefs.GetInt(kFruitKey);
}

void MenuScript::WriteSetting() {
    if (!SetFlag) return;
    eng::PreferenceStore& prefs = engine().prefs();
    StoreSound(prefs, SelSound);
    prefs.SetInt(kFruitKey, SelFruit);
}

void MenuScript::StoreSound(eng::PreferenceStore& prefs, bool on) {
    prefs.SetInt(kSoundKey, on ? kStoredSoundOn : kStoredSoundOff);
}

bool MenuScript::HasFinishedALevel(const eng::PreferenceStore& prefs) {
    return prefs.GetInt(kFinishedKey) == 1;
}

void MenuScript::MarkLevelFinished(eng::PreferenceStore& prefs) {
    if (!HasFinishedALevel(prefs)) prefs.SetInt(kFinishedKey, 1);
}
