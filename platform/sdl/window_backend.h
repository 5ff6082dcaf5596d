#pragma once
// The window backend on SDL2: drawing, mouse, touch and keyboard, SDL_mixer sound and SDL_ttf
// text. Each build links one definition of CreateBackend: the desktop's (desktop_backend.cpp: a
// window or an offscreen renderer, a SQLite store, the system language) or the browser's
// (platform/web/web_backend.cpp: the page's canvas, its stored file, the browser's language).
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace eng::sdl {

struct Options {
    int width = 540, height = 1170;  // window size in screen points
    // Draw offscreen, no window shown: with SDL's software renderer into a surface, or with the
    // renderer SDL_RENDER_DRIVER names (e.g. "opengl") into a texture of a hidden window.
    bool offscreen = false;
    std::string prefsPath;  // empty: the user's data folder
    std::string language;   // empty: the system's
    bool vsync = true;
    std::string contentDir = GAME_CONTENT_DIR;  // pictures and sounds under contentDir/resources
    std::vector<std::string> sceneOrder;  // scenes in the order they show: their pictures first
};

// nullptr, with one log line naming what failed, when SDL cannot start.
std::unique_ptr<Backend> CreateBackend(const Options& options);

}  // namespace eng::sdl
