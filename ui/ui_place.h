#pragma once
// Laying a canvas out again from code: where each element goes, in reference pixels, and the
// canvas's scale in pixels per reference pixel.
#include <vector>

#include "platform/builtins.h"
#include "platform/scene_object.h"

namespace ui {

struct Place {
    const char* path;  // below the canvas's object
    eng::Vector2 anchor, pivot, offset, size;
    const char* alignment = nullptr;  // of the element's text, when it changes
};

// Scales the canvas by exactly `scale`, places the elements (a missing one is skipped: the
// lookups that need it say so) and lays the canvas out again.
void PlaceOnCanvas(eng::SceneObject& canvasObject, float scale, const std::vector<Place>& places);

}  // namespace ui
