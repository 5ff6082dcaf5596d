#pragma once
// The link line: up to three segments through the four points of a link path, thinning a
// little every frame and collapsing when its time runs out. Sits on "Scripts" beside the
// board controller, which sends it "SetLine0".."SetLine3" and "StartLine". Each segment may
// have a dark outline under it ("DrawLine0Outline".., optional), a little wider than the
// bright core, so that the line reads over the light board, the tiles and the margin alike.
#include <array>

#include "platform/builtins.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/type_registry.h"

class DrawLineProc : public eng::Component {
public:
    eng::Ref<eng::SceneObject> LineObject0, LineObject1, LineObject2, LineObject3;
    eng::Ref<eng::LineRenderer> lineDrawer0, lineDrawer1, lineDrawer2, lineDrawer3;
    eng::Vector3 v0, v1, v2, v3;
    eng::Vector3 v00;  // rest point of collapsed lines
    float DrawLineTime = 0;
    float LineWidth = 0;
    // The outlines' width is the core's times this.
    static constexpr float kOutlineWidth = 1.7f;

    void Awake() override;
    void Update(float dt) override;

    void SetLine0(eng::Vector3 pos) { v0 = pos; }
    void SetLine1(eng::Vector3 pos) { v1 = pos; }
    void SetLine2(eng::Vector3 pos) { v2 = pos; }
    void SetLine3(eng::Vector3 pos) { v3 = pos; }
    void StartLine(float val);

    static void Describe(eng::TypeBuilder<DrawLineProc>& t);

private:
    // The line components that exist (missing ones read as nullptr).
    std::array<eng::LineRenderer*, 4> Drawers() const;
    std::array<eng::LineRenderer*, 4> Outlines() const;
    void SetWidths(float width);

    std::array<eng::Ref<eng::LineRenderer>, 4> outlines_;
};
