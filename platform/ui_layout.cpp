// Lays out the UI: each object's rectangle from its canvas and layout, and the shift that
// keeps taps and texts clear of the overlay's top strip.
#include "platform/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"

namespace eng {

namespace {

Canvas* CanvasAbove(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->transform().parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

void LayoutChildren(SceneObject* parent, UIRect parentRect, float scale) {
    for (SceneObject* child : parent->transform().children()) {
        UIRect r = parentRect;
        auto* rt = child->GetComponent<UILayout>();
        if (rt) {
            if (rt->stretch) {
                r = parentRect;
                if (rt->keepAspect && rt->size.x > 0 && rt->size.y > 0) {
                    float k =
                        std::max(parentRect.width / rt->size.x, parentRect.height / rt->size.y);
                    r.width = rt->size.x * k;
                    r.height = rt->size.y * k;
                }
            } else {
                r.width = rt->size.x * scale;
                r.height = rt->size.y * scale;
                float ax = parentRect.cx - parentRect.width / 2 + rt->anchor.x * parentRect.width;
                float ay = parentRect.cy - parentRect.height / 2 + rt->anchor.y * parentRect.height;
                r.cx = ax + rt->offset.x * scale + (0.5f - rt->pivot.x) * r.width;
                r.cy = ay + rt->offset.y * scale + (0.5f - rt->pivot.y) * r.height;
            }
            rt->width = r.width;
            rt->height = r.height;
            child->transform().SetPosition({r.cx, r.cy, 0});
        } else {
            Vector3 p = child->transform().position();
            r.cx = p.x;
            r.cy = p.y;
        }
        LayoutChildren(child, r, scale);
    }
}

// The highest top edge of a text, a button or an element kept clear of the top strip in the
// subtree (-infinity without one).
float HighestTapOrText(const SceneObject& o) {
    float top = -std::numeric_limits<float>::infinity();
    if (!o.activeSelf() || o.destroyPending()) return top;
    auto* text = o.GetComponent<Text>();
    auto* button = o.GetComponent<Button>();
    auto* layout = o.GetComponent<UILayout>();
    if ((text && text->enabled && !text->text.empty()) || (button && button->enabled) ||
        (layout && layout->clearOfTopStrip)) {
        const UIRect r = RectOf(o);
        // A picture kept clear keeps a little room to the strip too.
        const float room = layout && layout->clearOfTopStrip ? r.height * 0.04f : 0;
        top = r.cy + r.height / 2 + room;
    }
    for (const SceneObject* c : o.transform().children()) top = std::max(top, HighestTapOrText(*c));
    return top;
}

}  // namespace

std::vector<Canvas*> CanvasesInOrder(const std::vector<SceneObject*>& objects) {
    std::vector<Canvas*> canvases;
    for (SceneObject* o : objects) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        auto* c = o->GetComponent<Canvas>();
        if (!c || !c->enabled) continue;
        // Only the outermost canvas of a tree draws it.
        bool nested = false;
        for (SceneObject* p = o->transform().parent(); p; p = p->transform().parent())
            if (p->GetComponent<Canvas>()) nested = true;
        if (!nested) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

float CanvasScaleOf(const SceneObject& object) {
    Canvas* c = CanvasAbove(object);
    return c ? c->scaleFactor() : 1.0f;
}

UIRect RectOf(const SceneObject& object) {
    UIRect r;
    Vector3 p = object.transform().position();
    r.cx = p.x;
    r.cy = p.y;
    Vector3 s = object.transform().lossyScale();
    if (auto* rt = object.GetComponent<UILayout>()) {
        r.width = rt->width * std::fabs(s.x);
        r.height = rt->height * std::fabs(s.y);
    } else if (auto* canvas = object.GetComponent<Canvas>()) {
        ScreenSize sz = canvas->engine().screen();
        r.width = static_cast<float>(sz.width);
        r.height = static_cast<float>(sz.height);
    }
    return r;
}

void Engine::LayoutUI(SceneObject* root) {
    if (!root) return;
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->GetComponent<Canvas>()) {
            UIRect screen{static_cast<float>(screen_.width) / 2,
                          static_cast<float>(screen_.height) / 2, static_cast<float>(screen_.width),
                          static_cast<float>(screen_.height)};
            o->transform().SetPosition({screen.cx, screen.cy, 0});
            LayoutChildren(o, screen, o->GetComponent<Canvas>()->scaleFactor());
            continue;
        }
        for (SceneObject* c : o->transform().children()) stack.push_back(c);
    }
}

void RunMeshEffects(SceneObject& object, MeshBuilder& vh) {
    auto comps = object.components();
    for (const auto& c : comps)
        if (auto* effect = dynamic_cast<MeshEffect*>(c.get())) effect->ModifyMesh(vh);
}

void Engine::ClearTopStrip() {
    const float strip = overlay_ ? overlay_->ReservedTop(screen_) : 0;
    const float limit = static_cast<float>(screen_.height) - strip;
    for (Canvas* canvas : CanvasesInOrder(Objects())) {
        if (canvas->clearTopStrip.empty()) continue;
        const bool all = canvas->clearTopStrip == "all";
        const float applied = canvas->topStripShift;
        std::vector<SceneObject*> group;
        for (SceneObject* c : canvas->sceneObject().transform().children())
            if (all ||
                c->transform().position().y + applied > static_cast<float>(screen_.height) / 2)
                group.push_back(c);
        float needed = 0;
        if (strip > 0)
            for (const SceneObject* c : group)
                needed = std::max(needed, HighestTapOrText(*c) + applied - limit);
        const float delta = needed - applied;
        if (std::fabs(delta) < 0.01f) continue;
        for (SceneObject* c : group) {
            Vector3 p = c->transform().position();
            p.y -= delta;
            c->transform().SetPosition(p);
        }
        canvas->topStripShift = needed;
    }
}

}  // namespace eng
