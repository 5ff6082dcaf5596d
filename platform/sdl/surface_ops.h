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
// A surface's pixels in FORMAT, converted in place, between ARGB8888 and ABGR8888 (what the
// SVG loader makes); S is freed (its pixels are the result's). nullptr (S kept as it was) for
// any other pair of formats.
SDL_Surface* ConvertInPlace(SDL_Surface* s, Uint32 format);
// Only the part R of a 32-bit surface, moved to its top-left corner in place and the memory
// past it given back; S is freed (its pixels are the result's). nullptr (S kept) on failure.
SDL_Surface* CropInPlace(SDL_Surface* s, const SDL_Rect& r);
// For a raster of a drawing RASTER_W x RASTER_H pixels large, the raster's columns and rows
// that cover the drawing's pixels PART (SRC), and the drawing's pixels those cover (PLACE,
// a pixel or so past PART); either is empty when the part covers none.
void CoveringPart(const SDL_Rect& part, int drawnW, int drawnH, int rasterW, int rasterH,
                  SDL_Rect& src, SDL_Rect& place);
// A new 32-bit surface W x H in FORMAT whose pixels are left as the allocator gives them, for
// a caller that writes every one (SDL clears a new surface's: a full-screen one costs a slow
// core a frame); freed as any. nullptr (SDL_GetError says why) on failure.
SDL_Surface* UnclearedSurface(int w, int h, Uint32 format);
// The bytes of its pixels (a texture made of it holds as many; rows cut short count short).
size_t SurfaceBytes(const SDL_Surface* s);

}  // namespace eng::sdl
