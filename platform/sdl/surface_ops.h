#pragma once
// Pixel work on 32-bit surfaces done once when a picture is made, so drawing it is a plain copy.
#include <SDL.h>

#include <cstddef>

namespace eng::sdl {

// Mirrors a 32-bit surface in place.
void FlipSurface(SDL_Surface* s, bool flipX, bool flipY);
// The SRC part of a 32-bit surface scaled (bilinear) to width x height, in its format;
// nullptr (SDL_GetError says why) on failure.
SDL_Surface* StretchedCopy(SDL_Surface* s, const SDL_Rect& src, int width, int height);
// Every pixel's alpha is full (true for a format without alpha).
bool IsOpaque(SDL_Surface* s);
size_t SurfaceBytes(const SDL_Surface* s);

}  // namespace eng::sdl
