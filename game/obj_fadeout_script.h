#pragma once
// Fades its object's sprite to transparent after a delay, and destroys the object once the
// delay and the fade are over.
#include "platform/builtins.h"
#include "platform/component.h"
#include "platform/type_registry.h"

class ObjFadeoutScript : public eng::Component {
public:
    float Speed = 0.1f;      // alpha taken off per frame of the fade
    float LifeTime = 1;      // seconds of fading
    float DelayTime = 0.5f;  // seconds before the fade begins

    void Start() override;
    void Update(float dt) override;
    static void Describe(eng::TypeBuilder<ObjFadeoutScript>& t);

private:
    eng::Ref<eng::SpriteRenderer> sprite_;
};
