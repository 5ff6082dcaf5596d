#pragma once
// The unit of game code. The engine calls, in this order of a component's life:
// Awake (creation), Start (once, before its first frame), Update (every frame),
// OnDrawUI (every UI draw pass, after all Updates of the frame).
#include <string>

#include "platform/scene_object.h"

namespace eng {

struct TypeInfo;

class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDrawUI() {}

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
