#include "game/free_move_script.h"

ENG_COMPONENT(FreeMoveScript);

void FreeMoveScript::Describe(eng::TypeBuilder<FreeMoveScript>& t) {
    t.Field("NewPosition", &FreeMoveScript::NewPosition);
}

void FreeMoveScript::Update(float dt) {
    if (MoveTime >= 0) {
        MoveTime -= dt;
        return;
    }
    UpdateMoveObject(dt);
}

void FreeMoveScript::UpdateMoveObject(float dtime) {
    const eng::Vector3 p = transform().position();
    const eng::Vector3 q = NewPosition;
    const float s = dtime * kGlideSpeed;
    if (p == q) return;
    const eng::Vector3 d = q - p;
    const float distSq = d.SqrMagnitude();
    if (s >= 0 && distSq <= s * s) {
        transform().SetPosition(q);
        return;
    }
    transform().SetPosition(p + d * (s / std::sqrt(distSq)));
}
