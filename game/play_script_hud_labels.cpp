// The heads-up labels: a tile icon before the tiles-left count and a crown before the best
// time, each kept just left of its text's first letter whatever the text's width and alignment.
#include <algorithm>
#include <limits>

#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/ui_layout.h"

namespace {

constexpr float kIconGap = 10;  // reference pixels between an icon and its text

// The icon's object below a text's object, when the scene has one.
eng::Ref<eng::SceneObject> IconOf(const eng::Ref<eng::Text>& label) {
    const eng::Text* t = label.get();
    eng::SceneObject* icon = t ? t->sceneObject().transform().Find("Icon") : nullptr;
    return icon ? icon->ref() : eng::Ref<eng::SceneObject>{};
}

}  // namespace

// Shows the icon beside the text's first letter, or hides it while the text is empty. The
// letters are laid out again only when the text or its place changed since the last time.
void PlayScript::PlaceIcon(eng::Text* label, eng::SceneObject* icon, IconPlace& last) {
    if (!label || !icon) return;
    const bool shown = !label->text.empty();
    icon->SetActive(shown);
    if (!shown) return;
    const eng::Vector3 at = label->sceneObject().transform().position();
    const float width = eng::RectOf(label->sceneObject()).width;
    const eng::Vector3 now = icon->transform().position();
    if (last.text == label->text && last.at.x == at.x && last.at.y == at.y && last.width == width &&
        last.placed.x == now.x && last.placed.y == now.y)
        return;
    label->RebuildMesh();  // the letters as this frame draws them
    const eng::MeshBuilder& mesh = label->mesh();
    float left = std::numeric_limits<float>::max();
    eng::MeshVertex v;
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
        mesh.PopulateUIVertex(v, i);
        left = std::min(left, v.position.x);
    }
    if (mesh.currentVertCount() == 0) return;
    const eng::UIRect own = eng::RectOf(*icon);
    const float gap = kIconGap * eng::CanvasScaleOf(*icon);
    const eng::Vector3 placed{at.x + left - gap - own.width / 2, at.y, at.z};
    icon->transform().SetPosition(placed);
    last = {label->text, at, width, placed};
}

void PlayScript::FindHudIcons() {
    TileIcon = IconOf(TileText);
    BestIcon = IconOf(BestText);
}

void PlayScript::PlaceHudIcons() {
    PlaceIcon(TileText.get(), TileIcon.get(), tileIconPlace_);
    PlaceIcon(BestText.get(), BestIcon.get(), bestIconPlace_);
}
