#include "game/self_rotate.h"

ENG_COMPONENT(SelfRotate);

void SelfRotate::Update(float dt) {
    transform().RotateLocal({0, 0, -1}, dt * kDegreesPerSecond);
}
