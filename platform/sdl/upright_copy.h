#pragma once
// Upright copies for the software renderer drawn straight onto its output's pixels. SDL blits a
// picture onto a window's surface a pixel at a time where their layouts differ (ARGB onto a
// window's RGB) and blends a pixel at a time; here a row goes at once, with the processor's wide
// vector units, giving the same bits.
#include <SDL.h>

namespace eng::sdl {

// Copies the part SRC of SOURCE onto TARGET at DST, clipped to CLIP, blended with SOURCE's alpha
// (BLEND) or not, as SDL_RenderCopy without colour or alpha modulation would. SOURCE must be a
// streaming ARGB8888 texture of the software renderer RENDERER (whose lock gives its own pixels)
// and TARGET the surface it draws into; DST the size of SRC. False, with nothing drawn, for any
// other case or a target layout SDL draws otherwise, for the caller to copy it through SDL.
bool CopyUprightOnto(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src,
                     SDL_Surface* target, const SDL_Rect& dst, const SDL_Rect& clip, bool blend);

}  // namespace eng::sdl
