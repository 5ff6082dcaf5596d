// A level that follows the screen: after a rotation or a resized window the board keeps its
// cells as dealt, and the camera fit, the HUD and the final and pause panels are made again
// for the new size, each from what the scene built.
#include "common/screen_band.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/scene_lookup.h"

void PlayScript::KeepSceneLayout() {
    if (eng::Camera* cam = engine().mainCamera())
        sceneCamera_ = SceneCamera{cam->transform().position(), cam->fieldOfView};
    for (auto [path, kept] : {std::pair{"MenuPanel/Canvas/", &sceneHud_},
                              std::pair{"FinalPanel/Canvas/", &sceneFinalPanel_},
                              std::pair{"PausePanel/Canvas/", &scenePausePanel_}})
        if (eng::SceneObject* canvas = engine().Find(path)) kept->Keep(*canvas);
}

void PlayScript::OnScreenChanged() {
    const eng::ScreenSize screen = engine().screen();
    if (screen.height == 0) return;
    RateWH = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    eng::Camera* cam = engine().mainCamera();
    if (cam && sceneCamera_) {
        cam->transform().SetPosition(sceneCamera_->position);
        cam->fieldOfView = sceneCamera_->fieldOfView;
    }
    FitCamera();
    sceneHud_.Restore();
    LayOutHud();
    if (eng::IsTallScreen(RateWH)) ShiftHudForTallScreens();
    sceneFinalPanel_.Restore();
    scenePausePanel_.Restore();
    FitFinalPanel();
}
