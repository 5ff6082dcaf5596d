// Finds the button under a press and calls its handlers when the press is released on it.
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
        // A button that accepts presses takes this one; a greyed one lets it through.
        pressOnButton_ = top && top->interactable;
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
