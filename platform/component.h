#pragma once
// The unit of game code. The engine calls, in this order of a component's life:
// Awake (creation), Start (once, before its first frame), Update (every frame),
// OnDrawUI (every UI draw pass, after all Updates of the frame); OnScreenChanged when the
// screen's size changes under a live component.
#include <string>

#include "platform/scene_object.h"

namespace eng {

struct TypeInfo;
class Digest;

// Why the game may be gone before its next frame: sent to the hidden app (the page hidden or
// frozen, the window minimised or unfocused), or closed (the window, the tab).
enum class AwayReason { Background, Close };

class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDrawUI() {}
    // Between frames, when the game goes to the background or is closing: what must outlive
    // the process is stored now. The object tree must not change here.
    virtual void OnGoingAway(AwayReason /*why*/) {}
    // Adds to D every field of this component that the frame's draw list is built from: the
    // engine builds the list again only when the digest of these (with every object's place,
    // activity and parent) changed. A component that draws nothing adds nothing.
    virtual void AddDrawInputs(Digest& /*d*/) const {}
    // The screen's size changed during the scene (a rotation, a resized window): called at the
    // start of the frame, after the engine laid the UI out again for the new size.
    virtual void OnScreenChanged() {}

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }
    const TypeInfo& type() const { return *type_; }
    bool isActiveAndEnabled() const { return enabled && owner_->activeInHierarchy(); }

    bool enabled = true;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace eng
