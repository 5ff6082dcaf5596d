#include "game/obj_fadeout_script.h"

#include "platform/engine.h"
#include "platform/log.h"

ENG_COMPONENT(ObjFadeoutScript);

void ObjFadeoutScript::Describe(eng::TypeBuilder<ObjFadeoutScript>& t) {
    t.Field("Speed", &ObjFadeoutScript::Speed)
        .Field("LifeTime", &ObjFadeoutScript::LifeTime)
        .Field("DelayTime", &ObjFadeoutScript::DelayTime);
}

void ObjFadeoutScript::Start() {
    sprite_ = sceneObject().GetRef<eng::SpriteRenderer>();
    if (!sprite_)
        eng::Log("ObjFadeoutScript: \"" + sceneObject().name() +
                 "\" has no SpriteRenderer; it is destroyed unfaded");
    engine().Destroy(&sceneObject(), LifeTime + DelayTime);
}

void ObjFadeoutScript::Update(float dt) {
    if (DelayTime > 0) {
        DelayTime -= dt;
        return;
    }
    if (LifeTime <= 0) return;
    LifeTime -= dt;
    if (eng::SpriteRenderer* sprite = sprite_.get()) {
        float a = sprite->color.a - Speed;
        if (a < 0.01f) a = 0;
        sprite->color.a = a;
    }
}
