#pragma once
// What every SDL window backend (desktop, browser) measures the same way: the renderer's size,
// the mapping of pointer positions to the engine's pixels, and the frame clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/sdl/event_input.h"

namespace eng::sdl {

inline ScreenSize RendererOutputSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
}

// The engine's pixels are those of the last frame's list (its screen until the next scene
// load), stretched over the window (nullptr: an offscreen target of the output's size).
inline PointerSpace WindowPointerSpace(SDL_Window* window, ScreenSize output,
                                       const DrawList& last) {
    int ww = output.width, wh = output.height;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    PointerSpace s;
    s.windowWidth = static_cast<float>(std::max(1, ww));
    s.windowHeight = static_cast<float>(std::max(1, wh));
    s.pixelWidth = static_cast<float>(last.screenWidth > 0 ? last.screenWidth : output.width);
    s.pixelHeight = static_cast<float>(last.screenHeight > 0 ? last.screenHeight : output.height);
    return s;
}

// Seconds between frames; a stall (a scene load, a drag of the window) counts as kLongest.
class FrameClock {
public:
    static constexpr float kLongest = 0.25f;
    // Starts counting from now: time before it is not game time.
    void Restart() { last_ = SDL_GetPerformanceCounter(); }
    // Starts counting from `counter` when that is later than the last tick.
    void RestartAt(Uint64 counter) { last_ = std::max(last_, counter); }
    float Tick() {
        Uint64 now = SDL_GetPerformanceCounter();
        double seconds =
            static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return std::clamp(static_cast<float>(seconds), 0.0f, kLongest);
    }

private:
    Uint64 last_ = 0;
};

// Keeps a window's frames at the display's rate when nothing else waits for it: sleeps out
// what is left of the period since the last frame ended.
class FramePacer {
public:
    // Sleeps until one period of a display at HZ after the last frame ended.
    void Wait(double hz) {
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 period = static_cast<Uint64>(static_cast<double>(freq) / std::max(hz, 1.0));
        Uint64 now = SDL_GetPerformanceCounter();
        if (last_ != 0 && now < last_ + period) {
            double left = static_cast<double>(last_ + period - now) / static_cast<double>(freq);
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            now = std::max(SDL_GetPerformanceCounter(), last_ + period);
        }
        last_ = now;
    }

private:
    Uint64 last_ = 0;
};

}  // namespace eng::sdl
