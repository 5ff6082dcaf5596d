#include "board/draw_line_proc.h"

#include <string>

#include "platform/engine.h"
#include "platform/scene_lookup.h"

ENG_COMPONENT(DrawLineProc);

void DrawLineProc::Describe(eng::TypeBuilder<DrawLineProc>& t) {
    t.Handler("SetLine0", &DrawLineProc::SetLine0)
        .Handler("SetLine1", &DrawLineProc::SetLine1)
        .Handler("SetLine2", &DrawLineProc::SetLine2)
        .Handler("SetLine3", &DrawLineProc::SetLine3)
        .Handler("StartLine", &DrawLineProc::StartLine);
}

void DrawLineProc::Awake() {
    const std::array<std::pair<eng::Ref<eng::SceneObject>*, eng::Ref<eng::LineRenderer>*>, 4>
        slots = {{{&LineObject0, &lineDrawer0},
                  {&LineObject1, &lineDrawer1},
                  {&LineObject2, &lineDrawer2},
                  {&LineObject3, &lineDrawer3}}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        using eng::LookupWording::kNotFound;
        const std::string name = "DrawLine" + std::to_string(i);
        *slots[i].first = eng::FindObject(engine(), "DrawLineProc", name, kNotFound);
        *slots[i].second = eng::ComponentOf<eng::LineRenderer>(
            slots[i].first->get(), "DrawLineProc", name, "LineRenderer", kNotFound);
        // A scene may go without outlines: the line is then its core alone.
        if (eng::SceneObject* o = engine().Find(name + "Outline"))
            outlines_[i] = o->GetRef<eng::LineRenderer>();
    }
    SetWidths(0);
}

void DrawLineProc::StartLine(float val) {
    LineWidth = 0.15f;
    DrawLineTime = val;
}

std::array<eng::LineRenderer*, 4> DrawLineProc::Drawers() const {
    return {lineDrawer0.get(), lineDrawer1.get(), lineDrawer2.get(), lineDrawer3.get()};
}

std::array<eng::LineRenderer*, 4> DrawLineProc::Outlines() const {
    return {outlines_[0].get(), outlines_[1].get(), outlines_[2].get(), outlines_[3].get()};
}

void DrawLineProc::SetWidths(float width) {
    for (eng::LineRenderer* d : Drawers()) {
        if (!d) continue;
        d->startWidth = width;
        d->endWidth = width;
    }
    for (eng::LineRenderer* d : Outlines()) {
        if (!d) continue;
        d->startWidth = width * kOutlineWidth;
        d->endWidth = width * kOutlineWidth;
    }
}

void DrawLineProc::Update(float dt) {
    if (DrawLineTime < 0) return;
    DrawLineTime -= dt;
    LineWidth = LineWidth > 0.004f ? LineWidth - 0.004f : 0;
    const std::array<eng::LineRenderer*, 4> d = Drawers(), o = Outlines();
    if (DrawLineTime <= 0) {
        SetWidths(0);
        for (const auto& set : {d, o})
            for (eng::LineRenderer* line : set) {
                if (!line) continue;
                line->SetPosition(0, v00);
                line->SetPosition(1, v00);
            }
        return;
    }
    SetWidths(LineWidth);
    const std::array<std::pair<eng::Vector3, eng::Vector3>, 3> segments = {
        {{v0, v1}, {v1, v2}, {v2, v3}}};
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (eng::LineRenderer* line : {d[i], o[i]}) {
            if (!line) continue;
            line->SetPosition(0, segments[i].first);
            line->SetPosition(1, segments[i].second);
        }
}
