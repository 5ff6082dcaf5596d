#pragma once
// Turns its object clockwise (as seen along the world's +z) at a fixed speed, without end.
#include "platform/component.h"
#include "platform/type_registry.h"

class SelfRotate : public eng::Component {
public:
    static constexpr float kDegreesPerSecond = 10;

    void Update(float dt) override;
    static void Describe(eng::TypeBuilder<SelfRotate>&) {}
};
