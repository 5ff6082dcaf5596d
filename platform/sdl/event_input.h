#pragma once
// Turns SDL events into the engine's input: the mouse as finger -1 with buttons 0..2, touch
// fingers as fingers 0, 1, ..., the wheel as the scroll axis, Escape. Positions become the
// engine's pixels (origin bottom-left, y up) through the window's point -> pixel scale.
#include <SDL.h>

#include <map>
#include <utility>

#include "platform/input.h"

namespace eng::sdl {

// How window points and normalised touch positions map to the engine's pixels.
struct PointerSpace {
    float windowWidth = 1, windowHeight = 1;  // window size in points (mouse coordinates)
    float pixelWidth = 1, pixelHeight = 1;    // the engine's screen in pixels

    [[nodiscard]] Vector2 FromWindow(float x, float y) const {
        return {x * pixelWidth / windowWidth, pixelHeight - y * pixelHeight / windowHeight};
    }
    [[nodiscard]] Vector2 FromNormalised(float x, float y) const {
        return {x * pixelWidth, pixelHeight - y * pixelHeight};
    }
};

class EventInput {
public:
    // Feeds one event into the collector; true when it was an input event.
    bool Handle(const SDL_Event& e, const PointerSpace& space, InputCollector& input);
    // Ends every pointer that is down (the window lost focus mid-press).
    void ReleaseAll(InputCollector& input);

private:
    int FingerFor(SDL_TouchID touch, SDL_FingerID finger, bool create);

    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    std::map<int, Vector2> fingerPos_;
    bool mouseHeld_[3] = {};
    Vector2 mousePos_;
};

// SDL's mouse button -> the engine's button (left 0, right 1, middle 2), -1 for others.
int EngineButton(Uint8 sdlButton);

}  // namespace eng::sdl
