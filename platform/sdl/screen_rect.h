#pragma once
// Recognises a quad that is an upright rectangle on the output showing the whole picture,
// possibly mirrored: such a quad is copied as a block of pixels instead of rasterised as
// triangles.
#include <SDL.h>

#include <optional>

namespace eng::sdl {

struct ScreenRect {
    SDL_Rect rect;  // whole output pixels: the corner and the size rounded to the nearest
    bool flipX = false, flipY = false;  // the picture's left (top) edge is on the right (bottom)
};

// POS: output pixels (y down) of the corners bottom-left, bottom-right, top-right, top-left of
// the picture; UV: their texture coordinates. Nullopt when the quad is turned, sheared, shows
// part of the picture, or rounds to nothing.
std::optional<ScreenRect> UprightRect(const SDL_FPoint (&pos)[4], const SDL_FPoint (&uv)[4]);

// A quad that is a rectangle turned about its centre showing the whole picture (possibly
// mirrored): the software renderer draws a large one still, upright, about the same centre.
struct TurnedRect {
    SDL_FRect rect;    // the rectangle before turning, about the same centre
    double angle = 0;  // degrees, clockwise on the output
    bool flipX = false, flipY = false;
};
// POS and UV as for UprightRect. Nullopt when the quad is sheared, shows part of the picture
// or has no area.
std::optional<TurnedRect> TurnedRectOf(const SDL_FPoint (&pos)[4], const SDL_FPoint (&uv)[4]);

}  // namespace eng::sdl
