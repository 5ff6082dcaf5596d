/*
 * Takes a snapshot of a canvas and the elements below it and writes it back on demand. Keep has to
 * run before the layout is changed; Restore only reads the snapshot, so it can be repeated.
 * Objects are held by reference and looked up again on each restore.
 */
#include "ui/ui_kept_layout.h"

#include "platform/engine.h"

namespace ui {

void KeptLayout::Keep(eng::SceneObject& canvasObject) {
    auto* canvas = canvasObject.GetComponent<eng::Canvas>();
    // Returns before anything is overwritten, so an earlier snapshot stays whole.
    if (!canvas) return;
    canvas_ = canvasObject.ref();
    referenceWidth_ = canvas->referenceWidth;
    referenceHeight_ = canvas->referenceHeight;
    match_ = canvas->match;
    shrink_ = canvas->shrink;
    elements_.clear();
    std::vector<eng::SceneObject*> stack(canvasObject.transform().children());
    while (!stack.empty()) {
        eng::SceneObject* o = stack.back();
        stack.pop_back();
        // Children are pushed before the layout check, so elements below an object without a
        // UILayout are still kept.
        for (eng::SceneObject* c : o->transform().children()) stack.push_back(c);
        auto* l = o->GetComponent<eng::UILayout>();
        if (!l) continue;
        Element e;
        e.object = o->ref();
        e.anchor = l->anchor;
        e.pivot = l->pivot;
        e.offset = l->offset;
        e.size = l->size;
        e.stretch = l->stretch;
        e.keepAspect = l->keepAspect;
        if (auto* t = o->GetComponent<eng::Text>()) {
            e.hasText = true;
            e.alignment = t->alignment;
            e.fontSize = t->fontSize;
        }
        if (auto* image = o->GetComponent<eng::Image>()) {
            e.hasImage = true;
            e.sprite = image->sprite;
            e.aspect = image->aspect;
        }
        elements_.push_back(std::move(e));
    }
}

void KeptLayout::Restore() const {
    eng::SceneObject* root = canvas_.get();
    auto* canvas = root ? root->GetComponent<eng::Canvas>() : nullptr;
    if (!canvas) return;
    canvas->referenceWidth = referenceWidth_;
    canvas->referenceHeight = referenceHeight_;
    canvas->match = match_;
    canvas->shrink = shrink_;
    for (const Element& e : elements_) {
        // An object that is gone or has lost its UILayout is skipped; the others are still
        // restored.
        eng::SceneObject* o = e.object.get();
        auto* l = o ? o->GetComponent<eng::UILayout>() : nullptr;
        if (!l) continue;
        l->anchor = e.anchor;
        l->pivot = e.pivot;
        l->offset = e.offset;
        l->size = e.size;
        l->stretch = e.stretch;
        l->keepAspect = e.keepAspect;
        // Without the flag, a Text added after Keep would get the defaults, such as a font size of
        // 0.
        if (auto* t = o->GetComponent<eng::Text>(); t && e.hasText) {
            t->alignment = e.alignment;
            t->fontSize = e.fontSize;
        }
        if (auto* image = o->GetComponent<eng::Image>(); image && e.hasImage) {
            image->sprite = e.sprite;
            image->aspect = e.aspect;
        }
    }
    // Runs last, so that the layout is computed from the restored values.
    root->engine().LayoutUI(root);
}

}  // namespace ui
