// The camera fit of the game scene and its touch input: taps go to the board as
// "SeledObject"; on difficulty 10 two fingers or the wheel zoom and a drag pans.
#include <cmath>

#include "game/camera_fit.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
constexpr float kFitDepth = 2.8f;       // depth of the pan-limit corner; camera distance
constexpr float kPointerDepth = 10.0f;  // depth of the pointer's world point
constexpr float kPanThreshold = 0.1f;
constexpr int kPanDifficulty = 10;
}  // namespace

void PlayScript::FitCamera() {
    engine().input().multiTouchEnabled = SelDiff == kPanDifficulty;
    eng::Camera* cam = engine().mainCamera();
    if (!cam) {
        eng::Log("PlayScript: the scene has no main camera; no fit, zoom or pan");
        return;
    }
    const eng::ScreenSize screen = engine().screen();
    const eng::Vector3 corner = cam->ScreenToWorldPoint(
        {static_cast<float>(screen.width), static_cast<float>(screen.height), kFitDepth});
    ViewPointWidth2 = corner.x;
    ViewPointHeight2 = corner.y;

    eng::Transform& t = cam->transform();
    t.SetPosition({t.position().x, 0, -kFitDepth});
    const eng::ScreenBand band = eng::ScreenBandOf(RateWH);
    cam->fieldOfView = game::FittedFieldOfView(band, SelDiff, SelLevel);
    cam->orthographicSize = kFitDepth;
    FitBoardIntoView(*cam);
    if (!_camPlayer) eng::Log("PlayScript: _camPlayer is not set; taps use the main camera");
}

// On difficulty 10 the opening view needs only every column on the screen (the player pans
// and zooms); the HUD is laid out for the widest zoom, where the whole board shows. A screen
// wider than tall shows the whole board as large as it can, on every difficulty. The view
// widens past the zoom's limit where a shape needs it (never a board off the screen).
void PlayScript::FitBoardIntoView(eng::Camera& cam) {
    widestZoom_ = zoomOutMax;
    std::optional<game::Box> ring = BoardRing();
    if (!ring) return;
    const bool landscape = eng::IsLandscape(RateWH);
    if (landscape) {
        // Beside the side panels the board is centred in height too (a board dealt upright
        // and then turned lies lower on its axis).
        const float middle = (ring->y0 + ring->y1) / 2;
        const eng::Vector3 p = cam.transform().position();
        cam.transform().SetPosition({p.x, middle, p.z});
        ring->y0 -= middle;
        ring->y1 -= middle;
    }
    const eng::ScreenSize screen = engine().screen();
    game::FitView view;
    view.width = static_cast<float>(screen.width);
    view.height = static_cast<float>(screen.height);
    view.cameraX = cam.transform().position().x;
    view.distance = kFitDepth;
    view.fieldOfView = cam.fieldOfView;
    if (landscape) view.fieldOfView = game::kNarrowestFit;
    const bool pans = SelDiff == kPanDifficulty && !landscape;
    const game::HudInsets insets = TallScreenInsets();
    const float fitted = game::FieldOfViewToFit(view, *ring, insets, !pans, game::kWidestFit);
    cam.fieldOfView = fitted;
    if (fitted >= game::kWidestFit) {
        // Even the widest view cuts the board: the camera steps back instead.
        view.fieldOfView = fitted;
        view.distance = game::DistanceToFit(view, *ring, insets, true);
        const eng::Vector3 p = cam.transform().position();
        cam.transform().SetPosition({p.x, p.y, -view.distance});
    }
    if (SelDiff == kPanDifficulty) {
        const float whole = game::FieldOfViewToFit(view, *ring, insets, true, game::kWidestFit);
        widestZoom_ = std::fmax(zoomOutMax, whole);
    }
    view.fieldOfView = pans ? widestZoom_ : fitted;
    hudPlan_ = game::PlanHud(view, *ring, insets);
}

eng::Vector3 PlayScript::PointerWorldPoint() const {
    eng::Camera* cam = engine().mainCamera();
    if (!cam) return touchStart;
    const eng::Vector2 p = engine().input().mousePosition();
    return cam->ScreenToWorldPoint({p.x, p.y, kPointerDepth});
}

void PlayScript::CheckTouch() {
    eng::Input& in = engine().input();
    const int n = in.touchCount();
    if (n != TouchCountO) {
        TouchCountChangeTime = 0.1f;
        TouchCountO = n;
        touchStart = PointerWorldPoint();
    }
    if (n > 2) return;
    if (n == 2) Touch2Time = Touch2DefTime;

    if (in.GetMouseButtonUp(0)) {
        if (CheckRayTime >= 0 || ScrMoveFlag > 1) return;
        // A press that a heads-up button took stays on the HUD.
        if (Touch2Time <= 0 && !in.pressTakenByUI()) {
            eng::Camera* cam = _camPlayer ? _camPlayer.get() : engine().mainCamera();
            if (cam) {
                _ray = cam->ScreenPointToRay(in.mousePosition());
                if (auto hit = engine().Raycast(_ray, _fDistance)) {
                    _rayhit = {hit->object->ref(), hit->point, hit->distance};
                    const std::string name = hit->object->name();
                    if (eng::SceneObject* board = CubeManager.get())
                        board->Send("SeledObject", name);
                }
            }
        }
        CheckRayTime = 0.05f;
    }
    if (in.GetMouseButtonDown(0)) {
        ScrMoveFlag = 1;
        touchStart = PointerWorldPoint();
    }
    if (TouchCountChangeTime > 0) return;

    if (n == 2) {
        const eng::Touch t0 = in.GetTouch(0), t1 = in.GetTouch(1);
        const float now = (t0.position - t1.position).Length();
        const float before =
            ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Length();
        zoom((now - before) * 0.05f);
    } else if (in.GetMouseButton(0)) {
        if (SelDiff != kPanDifficulty) return;
        const eng::Vector3 w = PointerWorldPoint();
        const eng::Vector3 step = (touchStart - w) * 0.5f;
        touchStart = w;
        MoveCam(step);
    }
    zoom(in.GetAxis("Mouse ScrollWheel") * 5);
}

void PlayScript::zoom(float increment) {
    if (SelDiff != kPanDifficulty) return;
    eng::Camera* cam = engine().mainCamera();
    if (!cam) return;
    const float f = cam->fieldOfView - increment;
    cam->fieldOfView = f < zoomOutMin ? zoomOutMin : std::fmin(f, widestZoom_);
}

void PlayScript::MoveCam(eng::Vector3 red) {
    eng::Camera* cam = engine().mainCamera();
    if (!cam) return;
    if (ScrMoveFlag == 1) {
        if (!(std::fabs(red.x) > kPanThreshold || std::fabs(red.y) > kPanThreshold)) return;
        ScrMoveFlag = 2;
    }
    const eng::Vector3 p = cam->transform().position();
    float x = p.x + red.x;
    if (x < -ViewPointWidth2) x = -ViewPointWidth2;
    if (x > ViewPointWidth2) x = ViewPointWidth2;
    float y = p.y + red.y;
    if (y < -ViewPointHeight2) y = -ViewPointHeight2;
    if (y > ViewPointHeight2) y = ViewPointHeight2;
    cam->transform().SetPosition({x, y, p.z});
}
