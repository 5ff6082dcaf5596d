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

// Shows the icon beside the text's first letter, or hides it while the text is empty.
void PlaceIcon(eng::Text* label, eng::SceneObject* icon) {
    if (!label || !icon) return;
    const bool shown = !label->text.empty();
    icon->SetActive(shown);
    if (!shown) return;
    label->RebuildMesh();  // the letters as this frame draws them
    const eng::MeshBuilder& mesh = label->mesh();
    float left = std::numeric_limits<float>::max();
    eng::MeshVertex v;
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
        mesh.PopulateUIVertex(v, i);
        left = std::min(left, v.position.x);
    }
    if (mesh.currentVertCount() == 0) return;
    const eng::Vector3 at = label->sceneObject().transform().position();
    const eng::UIRect own = eng::RectOf(*icon);
    const float gap = kIconGap * eng::CanvasScaleOf(*icon);
    icon->transform().SetPosition({at.x + left - gap - own.width / 2, at.y, at.z});
}

}  // namespace

void PlayScript::FindHudIcons() {
    TileIcon = IconOf(TileText);
    BestIcon = IconOf(BestText);
}

void PlayScript::PlaceHudIcons() {
    PlaceIcon(TileText.get(), TileIcon.get());
    PlaceIcon(BestText.get(), BestIcon.get());
}
