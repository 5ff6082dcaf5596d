#pragma once
// A canvas's layout as its scene built it, kept so that code which laid it out for one screen
// can start afresh from it for another (a rotation, a resized window).
#include <string>
#include <vector>

#include "platform/builtins.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace ui {

class KeptLayout {
public:
    // Keeps the canvas's reference size and every element's placement (and picture) below it.
    void Keep(eng::SceneObject& canvasObject);
    // Puts them back and lays the canvas out again; nothing without a kept canvas.
    void Restore() const;

private:
    struct Element {
        eng::Ref<eng::SceneObject> object;
        eng::Vector2 anchor, pivot, offset, size;
        bool stretch = false, keepAspect = false;
        bool hasText = false;
        std::string alignment;
        float fontSize = 0;
        bool hasImage = false;
        std::string sprite;
        float aspect = 1;
    };
    eng::Ref<eng::SceneObject> canvas_;
    float referenceWidth_ = 0, referenceHeight_ = 0, match_ = 0;
    bool shrink_ = false;
    std::vector<Element> elements_;
};

}  // namespace ui
