/*
 * Overwrites the layout values of a UI subtree with the landscape ones stored beside them. The
 * walk only sets fields: it keeps no copy of the old values and runs no layout pass, so both are
 * left to the caller.
 */
#include "ui/wide_place.h"

#include <vector>

ENG_COMPONENT(WidePlace);

void WidePlace::Describe(eng::TypeBuilder<WidePlace>& t) {
    t.Field("offset", &WidePlace::offset)
        .Field("size", &WidePlace::size)
        .Field("fontSize", &WidePlace::fontSize)
        .Field("sprite", &WidePlace::sprite)
        .Field("aspect", &WidePlace::aspect);
}

namespace ui {

bool ApplyWidePlaces(eng::SceneObject& element) {
    std::vector<eng::SceneObject*> stack{&element};
    while (!stack.empty()) {
        eng::SceneObject* o = stack.back();
        stack.pop_back();
        for (eng::SceneObject* c : o->transform().children()) stack.push_back(c);
        const auto* place = o->GetComponent<WidePlace>();
        auto* layout = o->GetComponent<eng::UILayout>();
        if (!place || !layout) continue;
        layout->offset = place->offset;
        layout->size = place->size;
        if (auto* text = o->GetComponent<eng::Text>(); text && place->fontSize > 0)
            text->fontSize = place->fontSize;
        // The aspect describes the place's own sprite, so it is ignored while that is empty.
        if (auto* image = o->GetComponent<eng::Image>(); image && !place->sprite.empty()) {
            image->sprite = place->sprite;
            image->aspect = place->aspect;
        }
    }
    // Tells of the element itself only; places applied further down do not count.
    return element.GetComponent<WidePlace>() != nullptr;
}

}  // namespace ui
