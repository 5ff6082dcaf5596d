// The heads-up display laid out around the board: bars above and below it on upright
// screens, panels beside it on landscape ones, each sized to the room the board leaves.
#include "common/screen_band.h"
#include "game/board_extent.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/scene_lookup.h"
#include "ui/ui_place.h"

using game::HudMetrics;
using ui::Place;

std::optional<game::Box> PlayScript::BoardRing() const {
    eng::SceneObject* scripts = CubeManager.get();
    const auto* board = scripts ? scripts->GetComponent<game::BoardExtent>() : nullptr;
    return board ? board->Ring() : std::nullopt;
}

game::HudInsets PlayScript::TallScreenInsets() const {
    if (!eng::IsTallScreen(RateWH)) return {};
    const float h = static_cast<float>(engine().screen().height);
    return {h * 104.0f / 2436.0f, h * 102.0f / 2436.0f};
}

void PlayScript::LayOutHud() {
    eng::Ref<eng::SceneObject> canvasObject =
        eng::FindObject(engine(), "PlayScript", "MenuPanel/Canvas/");
    eng::SceneObject* root = canvasObject.get();
    if (!root || !hudPlan_) return;
    const eng::ScreenSize screen = engine().screen();
    const float k = hudPlan_->scale;
    const float w = static_cast<float>(screen.width) / k, h = static_cast<float>(screen.height) / k;
    const game::HudInsets insets = TallScreenInsets();
    const float top = insets.top / k, bottom = insets.bottom / k;
    const eng::Vector2 middle{0.5f, 0.5f};
    const float button = 220, exit = 200;
    std::vector<Place> places;
    if (!hudPlan_->sideways) {
        // The tall-screen shift moves the top group down by `top` and the bottom bar up by
        // `bottom`: the bars reach past the screen's edges by as much, so that they still
        // meet them afterwards.
        // The bottom bar has a scale of its own: its sizes in the canvas's units.
        const float b = hudPlan_->bottomScale / k;
        const float bar = HudMetrics::kTopBar, low = HudMetrics::kBottomBar * b;
        const float side = 280;  // width of the home button's and the clock's columns
        const float pitch = 220 * b, hint = button * b, count = 80 * b;
        places = {
            {"TopBar", {0.5f, 1}, {0.5f, 1}, {0, top}, {w + 4, bar + top}},
            {"PbExit", {0, 1}, {0, 1}, {24, -15}, {exit, exit}},
            {"LevelText", {0.5f, 1}, middle, {0, -65}, {w - 2 * side, 100}},
            {"TileText", {0.5f, 1}, middle, {0, -165}, {w - 2 * side, 80}},
            {"TimeText", {1, 1}, {1, 1}, {-30, -15}, {side - 40, 90}, "right"},
            {"BestText", {1, 1}, {1, 1}, {-30, -115}, {side - 40, 70}, "right"},
            {"BottomObjects", {0.5f, 0}, {0.5f, 0}, {0, -bottom}, {w + 4, low + bottom}},
            {"BottomObjects/PbHint", {0.5f, 0}, middle, {-pitch, bottom + low / 2}, {hint, hint}},
            {"BottomObjects/PbReshuffle",
             {0.5f, 0},
             middle,
             {pitch, bottom + low / 2},
             {hint, hint}},
            // The counts sit on their buttons' corners, inside the bar.
            {"BottomObjects/PbHint/Text", {1, 1}, middle, {-30 * b, -40 * b}, {count, count}},
            {"BottomObjects/PbReshuffle/Text", {1, 1}, middle, {-30 * b, -40 * b}, {count, count}},
            // The notice of a reshuffle hangs from the top bar, over the board's edge.
            {"NoticeText", {0.5f, 1}, {0.5f, 1}, {0, -bar - 16}, {640, 80}},
        };
    } else {
        const float panel = HudMetrics::kSidePanel, half = panel / 2;
        places = {
            {"TopBar", {0, 0.5f}, {0, 0.5f}, {0, 0}, {panel, h + 4}},
            {"PbExit", {0, 1}, {0.5f, 1}, {half, -40}, {exit, exit}},
            {"LevelText", {0, 1}, middle, {half, -330}, {panel - 20, 100}},
            {"TileText", {0, 1}, middle, {half, -430}, {panel - 20, 80}},
            {"TimeText", {1, 1}, middle, {-half, -90}, {panel - 20, 90}, "center"},
            {"BestText", {1, 1}, middle, {-half, -190}, {panel - 20, 70}, "center"},
            {"BottomObjects", {1, 0.5f}, {1, 0.5f}, {0, 0}, {panel, h + 4}},
            {"BottomObjects/PbHint", middle, middle, {0, -40}, {button, button}},
            {"BottomObjects/PbReshuffle", middle, middle, {0, -320}, {button, button}},
            {"BottomObjects/PbHint/Text", {1, 1}, middle, {-30, -40}, {80, 80}},
            {"BottomObjects/PbReshuffle/Text", {1, 1}, middle, {-30, -40}, {80, 80}},
            {"NoticeText", {0.5f, 1}, {0.5f, 1}, {0, -24}, {640, 80}},
        };
        // Upright wood with its leafy edge towards the board (a turn back to an upright
        // screen puts the scene's bars back, play_script_refit.cpp).
        for (auto [path, picture] :
             {std::pair{"TopBar", "Hud/panel_left"}, std::pair{"BottomObjects", "Hud/panel_right"}})
            if (eng::SceneObject* o = root->transform().Find(path))
                if (auto* image = o->GetComponent<eng::Image>()) image->sprite = picture;
    }
    ui::PlaceOnCanvas(*root, k, places);
}

// The final and pause panels keep their reference proportions, but never so small that their
// smallest buttons are under a finger's width.
void PlayScript::FitFinalPanel() {
    FitPanel("FinalPanel/Canvas/", 180);
    FitPanel("PausePanel/Canvas/", 200);
}

void PlayScript::FitPanel(const char* canvasPath, float smallestButton) {
    eng::SceneObject* root = engine().Find(canvasPath);
    eng::Canvas* canvas = root ? root->GetComponent<eng::Canvas>() : nullptr;
    if (!canvas) return;
    const eng::ScreenSize screen = engine().screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float finger =
        game::SmallestHudScale(w, h) * HudMetrics::kSmallestButton / smallestButton;
    const float k = canvas->scaleFactor();
    if (k >= finger || finger <= 0) return;
    // A panel drawn larger than the screen's height holds keeps its elements where the scene
    // puts them relative to each other, about the screen's middle: placed by fractions of a
    // landscape screen's height they would crowd together.
    if (w > h) {
        const float sceneHeight = canvas->referenceHeight;
        for (eng::SceneObject* element : root->transform().children())
            if (auto* l = element->GetComponent<eng::UILayout>(); l && !l->stretch) {
                l->offset.y += (l->anchor.y - 0.5f) * sceneHeight;
                l->anchor.y = 0.5f;
            }
    }
    ui::PlaceOnCanvas(*root, finger, {});
}
