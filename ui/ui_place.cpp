#include "ui/ui_place.h"

#include "platform/engine.h"

namespace ui {

void PlaceOnCanvas(eng::SceneObject& canvasObject, float scale, const std::vector<Place>& places) {
    auto* canvas = canvasObject.GetComponent<eng::Canvas>();
    if (!canvas || scale <= 0) return;
    const eng::ScreenSize screen = canvas->engine().screen();
    canvas->referenceWidth = static_cast<float>(screen.width) / scale;
    canvas->referenceHeight = static_cast<float>(screen.height) / scale;
    canvas->shrink = true;
    for (const Place& p : places) {
        eng::SceneObject* o = canvasObject.transform().Find(p.path);
        if (!o) continue;
        if (auto* l = o->GetComponent<eng::UILayout>()) {
            l->stretch = false;
            l->anchor = p.anchor;
            l->pivot = p.pivot;
            l->offset = p.offset;
            l->size = p.size;
        }
        if (auto* t = o->GetComponent<eng::Text>(); t && p.alignment) t->alignment = p.alignment;
    }
    canvas->engine().LayoutUI(&canvasObject);
}

}  // namespace ui
