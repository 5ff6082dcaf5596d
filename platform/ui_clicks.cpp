// Finds the button under a press and calls its handlers when the press is released on it. A
// press on anything the UI draws opaquely (an image, a text with something in it) is the UI's
// too and never reaches the world below; a greyed button and what it holds let it through to
// whatever lies under them.
#include "platform/engine.h"
#include "platform/ui_layout.h"

namespace eng {

namespace {

// The enabled buttons of a UI tree in drawing order (later ones lie over earlier ones).
void CollectButtons(SceneObject* o, std::vector<Button*>& buttons) {
    if (!o->activeSelf() || o->destroyPending()) return;
    if (auto* b = o->GetComponent<Button>(); b && b->enabled) buttons.push_back(b);
    for (SceneObject* c : o->transform().children()) CollectButtons(c, buttons);
}

// Whether an element of the UI tree that draws something lies under the point.
bool OpaqueUnder(const SceneObject* o, Vector2 p) {
    if (!o->activeSelf() || o->destroyPending()) return false;
    if (const auto* b = o->GetComponent<Button>(); b && b->enabled && !b->interactable)
        return false;
    const auto* image = o->GetComponent<Image>();
    const auto* text = o->GetComponent<Text>();
    const bool draws =
        (image && image->enabled && (!image->sprite.empty() || image->color.a > 0)) ||
        (text && text->enabled && !text->text.empty());
    if (draws && RectOf(*o).Contains(p)) return true;
    for (const SceneObject* c : o->transform().children())
        if (OpaqueUnder(c, p)) return true;
    return false;
}

}  // namespace

void Engine::DispatchUIClicks() {
    const InputState& in = input_.state();
    input_.SetPressTakenByUI(pressOnButton_);
    if (!in.mouseDown[0] && !in.mouseUp[0]) return;
    std::vector<Button*> buttons;
    for (Canvas* c : CanvasesInOrder(Objects())) CollectButtons(&c->sceneObject(), buttons);
    Button* top = nullptr;
    for (Button* b : buttons)  // later buttons are drawn over earlier ones
        if (RectOf(b->sceneObject()).Contains(in.mousePosition)) top = b;
    if (in.mouseDown[0]) {
        // A button that accepts presses takes this one, and so does an opaque element.
        pressOnButton_ = top && top->interactable;
        if (!pressOnButton_)
            for (Canvas* c : CanvasesInOrder(Objects()))
                if (!c->passesPresses && OpaqueUnder(&c->sceneObject(), in.mousePosition))
                    pressOnButton_ = true;
        input_.SetPressTakenByUI(pressOnButton_);
        if (Button* old = pressedButton_.get()) old->pressed = false;
        pressedButton_.reset();
        if (top && top->interactable) {
            top->pressed = true;
            pressedButton_ = top->sceneObject().GetRef<Button>();
        }
    }
    if (in.mouseUp[0]) {
        pressOnButton_ = false;  // from the next frame on
        Button* pressed = pressedButton_.get();
        pressedButton_.reset();
        if (pressed) {
            pressed->pressed = false;
            if (pressed == top && pressed->interactable) pressed->onClick.Invoke();
        }
    }
}

}  // namespace eng
