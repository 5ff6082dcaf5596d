#pragma once
// Where a UI element goes on a landscape screen, given by the scene beside its upright place:
// its offset and size in the canvas's reference pixels, and where set its text size and its
// picture. Code that lays a page out for the width applies it (ApplyWidePlaces).
#include <string>

#include "platform/builtins.h"
#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

class WidePlace : public eng::Component {
public:
    eng::Vector2 offset, size;
    float fontSize = 0;  // 0: the text keeps its size
    std::string sprite;  // empty: the picture stays
    float aspect = 1;    // width / height of that picture

    static void Describe(eng::TypeBuilder<WidePlace>& t);
};

namespace ui {

// Moves the element and every element below it that has a WidePlace to that place; true if
// the element itself has one.
bool ApplyWidePlaces(eng::SceneObject& element);

}  // namespace ui
