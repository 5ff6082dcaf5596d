#pragma once
// UI geometry helpers shared by layout, drawing and click handling.
#include <vector>

#include "platform/builtins.h"
#include "platform/scene_object.h"

namespace eng {

// A UI object's rectangle in screen pixels, centred on its position.
struct UIRect {
    float cx = 0, cy = 0, width = 0, height = 0;
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= cx - width / 2 && p.x <= cx + width / 2 && p.y >= cy - height / 2 &&
               p.y <= cy + height / 2;
    }
};

// Scale factor of the canvas above the object (1 without one).
float CanvasScaleOf(const SceneObject& object);
// The object's rectangle: its position and laid-out size (scaled by its world scale).
UIRect RectOf(const SceneObject& object);
// The outermost enabled canvases among the objects, by sort order (drawn and hit in this order).
std::vector<Canvas*> CanvasesInOrder(const std::vector<SceneObject*>& objects);
// Runs every mesh effect of the object on the mesh.
void RunMeshEffects(SceneObject& object, MeshBuilder& vh);

}  // namespace eng
