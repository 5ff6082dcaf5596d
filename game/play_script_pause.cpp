// The pause panel: Escape (a phone's back key) in a level, or the home button once a pair is
// gone, opens it; the game's time then stands still exactly as under a full-screen advert.
// Resume (or Escape again) goes on where it was; Restart and Menu leave; the sound toggles.
// Its buttons count their lock on the frames' own time, which runs on while the game's stands.
#include "common/scene_names.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
constexpr const char* kPausePanel = "PausePanel";
constexpr const char* kSoundOn = "PausePanel/Canvas/Panel/PbSoundOn";
constexpr const char* kSoundOff = "PausePanel/Canvas/Panel/PbSoundOff";
constexpr float kPauseLock = 0.3f;

void Show(const eng::Ref<eng::SceneObject>& o, bool shown) {
    if (eng::SceneObject* g = o.get()) g->SetActive(shown);
}

eng::Ref<eng::SceneObject> FindOptional(eng::Engine& engine, const char* path) {
    eng::SceneObject* o = engine.Find(path);
    return o ? o->ref() : eng::Ref<eng::SceneObject>{};
}
}  // namespace

void PlayScript::InitPausePanel() {
    // A scene may go without it: Escape and the home button then work as before.
    PausePanelObject = FindOptional(engine(), kPausePanel);
    PauseSoundOnObject = FindOptional(engine(), kSoundOn);
    PauseSoundOffObject = FindOptional(engine(), kSoundOff);
    Show(PausePanelObject, false);
}

bool PlayScript::LevelHasProgress() const {
    return StartRunFlag && GameOverType == 0 && CardAmount < DealtAmount;
}

void PlayScript::RunPauseKeys() {
    if (PauseBusyTime > 0) PauseBusyTime -= engine().frameTime();
    if (!PausePanelObject || !engine().input().GetEscapeDown() || PauseBusyTime > 0) return;
    if (Paused)
        ResumeLevel();
    else if (GameOverType == 0)
        PauseLevel();
}

void PlayScript::PauseLevel() {
    if (Paused || !PausePanelObject) return;
    Paused = true;
    ++PauseCount;
    PauseBusyTime = kPauseLock;
    engine().HoldGameTime(true);
    Show(PausePanelObject, true);
    Show(PauseSoundOnObject, SelSound);
    Show(PauseSoundOffObject, !SelSound);
}

void PlayScript::ResumeLevel() {
    if (!Paused) return;
    Paused = false;
    PauseBusyTime = kPauseLock;
    engine().HoldGameTime(false);
    Show(PausePanelObject, false);
}

bool PlayScript::PausePressAccepted() {
    if (!Paused || PauseBusyTime > 0) return false;
    PauseBusyTime = kPauseLock;
    PlaySound(kSoundClick);
    return true;
}

void PlayScript::OnButtonResume() {
    if (PausePressAccepted()) ResumeLevel();
}

void PlayScript::OnButtonRestart() {
    if (PausePressAccepted()) PlayLevelAgain();
}

void PlayScript::OnButtonPauseMenu() {
    if (!PausePressAccepted()) return;
    DropSavedLevel();  // left for the menu, as the home button leaves it
    engine().LoadScene(eng::SceneName(eng::Scene::Menu));
}

void PlayScript::OnButtonPauseSound(bool on) {
    if (!Paused || PauseBusyTime > 0) return;
    PauseBusyTime = kPauseLock;
    SelSound = on;
    MenuScript::SelSound = on;
    MenuScript::StoreSound(engine().prefs(), on);
    Show(PauseSoundOnObject, on);
    Show(PauseSoundOffObject, !on);
    PlaySound(kSoundClick);
}
