#include "platform/sdl/event_input.h"

namespace eng::sdl {

int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

int EventInput::FingerFor(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    auto key = std::make_pair(touch, finger);
    auto it = fingers_.find(key);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;  // the lowest number not in use
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[key] = id;
    return id;
}

bool EventInput::Handle(const SDL_Event& e, const PointerSpace& space, InputCollector& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled
            int b = EngineButton(e.button.button);
            if (b < 0) return true;
            Vector2 p =
                space.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mousePos_ = p;
            mouseHeld_[b] = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.PointerDown(-1, p, b);
            else
                input.PointerUp(-1, p, b);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mousePos_ =
                space.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.PointerMove(-1, mousePos_);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float y = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            input.Wheel(y * 0.1f);  // one notch is a tenth, like a typical scroll axis
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id < 0) return true;  // a finger that went down before we listened
            Vector2 p = space.FromNormalised(e.tfinger.x, e.tfinger.y);
            fingerPos_[id] = p;
            if (down) {
                input.PointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.PointerMove(id, p);
            } else {
                input.PointerUp(id, p);
                fingers_.erase(std::make_pair(e.tfinger.touchId, e.tfinger.fingerId));
                fingerPos_.erase(id);
            }
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) input.EscapeDown();
            return true;
        default:
            return false;
    }
}

void EventInput::ReleaseAll(InputCollector& input) {
    for (auto& [key, id] : fingers_) input.PointerUp(id, fingerPos_[id]);
    fingers_.clear();
    fingerPos_.clear();
    for (int b = 0; b < 3; ++b)
        if (mouseHeld_[b]) {
            input.PointerUp(-1, mousePos_, b);
            mouseHeld_[b] = false;
        }
}

}  // namespace eng::sdl
