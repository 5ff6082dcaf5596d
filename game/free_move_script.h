#pragma once
// Glides its object to NewPosition at a fixed speed, beginning in its second frame, and keeps
// it there.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/type_registry.h"

class FreeMoveScript : public eng::Component {
public:
    static constexpr float kGlideSpeed = 1.5f;  // world units per second

    eng::Vector3 NewPosition;
    // Wait before the glide begins; counted down once.
    float MoveTime = 0;

    void Update(float dt) override;
    void UpdateMoveObject(float dtime);
    static void Describe(eng::TypeBuilder<FreeMoveScript>& t);
};
