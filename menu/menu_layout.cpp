// The menu on landscape and near-square screens: the title and the round buttons on the left
// half, the difficulty and level buttons stacked on the right half, the help page within the
// screen (on landscape screens its wide shape). Upright screens keep the scene's own layout.
#include <algorithm>

#include "menu/menu_script.h"
#include "platform/engine.h"
#include "ui/ui_place.h"
#include "ui/wide_place.h"

namespace {

// The help page's words follow its picture when it is drawn at another size: their boxes,
// places and text sizes by the same factor.
void ScaleHelpWords(eng::SceneObject& help, float factor) {
    for (eng::SceneObject* word : help.transform().children()) {
        auto* layout = word->GetComponent<eng::UILayout>();
        auto* text = word->GetComponent<eng::Text>();
        if (!layout || !text) continue;
        layout->offset = {layout->offset.x * factor, layout->offset.y * factor};
        layout->size = {layout->size.x * factor, layout->size.y * factor};
        text->fontSize *= factor;
    }
}

// The help page as large as `room` holds (reference pixels), keeping its picture's shape; on a
// landscape screen in its wide shape where the scene gives one. Returns the size it takes.
eng::Vector2 FitHelp(eng::SceneObject& canvas, bool wide, eng::Vector2 room) {
    eng::SceneObject* help = canvas.transform().Find("HelpObject");
    auto* layout = help ? help->GetComponent<eng::UILayout>() : nullptr;
    auto* image = help ? help->GetComponent<eng::Image>() : nullptr;
    if (!layout || !image || layout->size.y <= 0 || image->aspect <= 0) return room;
    if (wide) ui::ApplyWidePlaces(*help);
    const float height = std::min(room.y, room.x / image->aspect);
    ScaleHelpWords(*help, height / layout->size.y);
    return {height * image->aspect, height};
}

}  // namespace

void MenuScript::OnScreenChanged() {
    LayOutForScreen();
}

void MenuScript::LayOutForScreen() {
    eng::SceneObject* canvas = Find("MenuPanel/Canvas").get();
    if (!canvas) return;
    if (sceneLayoutKept_) {
        sceneLayout_.Restore();
    } else {
        sceneLayout_.Keep(*canvas);
        sceneLayoutKept_ = true;
    }
    const eng::ScreenSize screen = engine().screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // Phones and tablets keep the scene's layout; a screen far narrower than a phone shrinks
    // it to fit its width, and one near square or wider gets the two halves below.
    constexpr float kNarrowerThanPhones = 0.4f, kNearSquare = 0.8f;
    if (h <= 0 || w / h < kNarrowerThanPhones) {
        if (auto* c = canvas->GetComponent<eng::Canvas>()) c->shrink = true;
        engine().LayoutUI(canvas);
        return;
    }
    if (w / h <= kNearSquare) return;
    // Reference pixels: 1300 of them fill the height, and both halves hold a 900-wide title.
    const float k = std::min(h / 1300, w / 2000);
    const float rh = h / k;
    const eng::Vector2 middle{0.5f, 0.5f};
    const eng::Vector2 left{0.27f, 0}, right{0.73f, 0};
    auto at = [](eng::Vector2 column, float y) { return eng::Vector2{column.x, y}; };
    const eng::Vector2 menuButton{740, 180}, round{210, 210};
    std::vector<ui::Place> places = {
        {"MainMenu/Title", at(left, 0.66f), middle, {0, 0}, {900, 310}},
        {"MainMenu/PbRelaxed", at(right, 0.68f), middle, {0, 0}, menuButton},
        {"MainMenu/PbClassic", at(right, 0.47f), middle, {0, 0}, menuButton},
        {"MainMenu/PbChallenge", at(right, 0.26f), middle, {0, 0}, menuButton},
        {"MainMenu/PbContinue", at(left, 0.43f), middle, {0, 0}, {740, 160}},
        {"SubMenu/SubTitle", at(left, 0.55f), middle, {0, 0}, {900, 140}},
        {"SubMenu/PbEasy", at(right, 0.74f), middle, {0, 0}, menuButton},
        {"SubMenu/PbMedium", at(right, 0.56f), middle, {0, 0}, menuButton},
        {"SubMenu/PbHard", at(right, 0.38f), middle, {0, 0}, menuButton},
        {"SubMenu/PbExpert", at(right, 0.20f), middle, {0, 0}, menuButton},
        {"SubMenu/PbBack", at(left, 0.30f), middle, {0, 0}, {480, 180}},
    };
    // Below the banner's strip (at most 15 % of the height) and above the screen's foot.
    const eng::Vector2 help = FitHelp(*canvas, w > h, {0.96f * w / k, 0.78f * rh});
    places.push_back({"HelpObject", {0.5f, 0.42f}, middle, {0, 0}, help});
    for (const char* name : {"MainMenu/PbSoundOn", "MainMenu/PbSoundOff"})
        places.push_back({name, at(left, 0.25f), middle, {-360, 0}, round});
    for (const char* name : {"MainMenu/PbFruit0", "MainMenu/PbFruit1", "MainMenu/PbFruit2"})
        places.push_back({name, at(left, 0.25f), middle, {-120, 0}, round});
    places.push_back({"MainMenu/PbDaily", at(left, 0.25f), middle, {120, 0}, round});
    places.push_back({"MainMenu/PbHelp", at(left, 0.25f), middle, {360, 0}, round});
    places.push_back({"MainMenu/PbLanguage", at(right, 0.08f), middle, {0, 0}, {520, 160}});
    ui::PlaceOnCanvas(*canvas, k, places);
}
