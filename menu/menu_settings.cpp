// The menu's two stored settings: sound (2 on, 1 off) and fruit style.
#include "menu/menu_script.h"
#include "platform/engine.h"

namespace {
constexpr const char* kSoundKey = "SelSound";
constexpr const char* kFruitKey = "SelFruit";
constexpr int kStoredSoundOn = 2;
constexpr int kStoredSoundOff = 1;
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
    prefs.SetInt(kSoundKey, SelSound ? kStoredSoundOn : kStoredSoundOff);
    prefs.SetInt(kFruitKey, SelFruit);
}
