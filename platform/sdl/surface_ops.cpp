#include "platform/sdl/surface_ops.h"

#include <algorithm>

namespace eng::sdl {

namespace {

Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<ptrdiff_t>(y) * s->pitch);
}

}  // namespace

void FlipSurface(SDL_Surface* s, bool flipX, bool flipY) {
    if (!s || s->format->BytesPerPixel != 4 || (!flipX && !flipY)) return;
    SDL_LockSurface(s);
    if (flipX)
        for (int y = 0; y < s->h; ++y) std::reverse(Row(s, y), Row(s, y) + s->w);
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(Row(s, y), Row(s, y) + s->w, Row(s, s->h - 1 - y));
    SDL_UnlockSurface(s);
}

SDL_Surface* StretchedCopy(SDL_Surface* s, const SDL_Rect& src, int width, int height) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, s->format->format);
    if (!out) return nullptr;
    SDL_Rect from = src;
    int failed = 0;
    if (src.w == width && src.h == height) {  // a crop
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        failed = SDL_BlitSurface(s, &from, out, nullptr);
    } else {
        failed = SDL_SoftStretchLinear(s, &from, out, nullptr);
    }
    if (failed) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool IsOpaque(SDL_Surface* s) {
    Uint32 alpha = s->format->Amask;
    if (!alpha) return true;
    if (s->format->BytesPerPixel != 4) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row = Row(s, y);
        opaque = std::all_of(row, row + s->w, [alpha](Uint32 p) { return (p & alpha) == alpha; });
    }
    SDL_UnlockSurface(s);
    return opaque;
}

size_t SurfaceBytes(const SDL_Surface* s) {
    return static_cast<size_t>(s->h) * static_cast<size_t>(s->pitch);
}

}  // namespace eng::sdl
