/*
 * Reshapes the pixels of SDL surfaces in memory: swapping red and blue, cropping, mirroring and
 * scaling, with the arithmetic that matches a part of a drawing to raster rows and columns. The
 * two in-place operations rework the buffer they are given and hand it to a new surface header
 * through one helper, so after a success the caller's old pointer is dead and only the result may
 * be used. Who frees a buffer, and how, rides on two surface flags that are moved along with the
 * pixels. A surface made here uncleared carries the flags that let a later crop shrink its memory.
 */
#include "platform/sdl/surface_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

namespace eng::sdl {

namespace {

// The pitch counts bytes, so the offset is added before the cast to 32-bit pixels.
Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<ptrdiff_t>(y) * s->pitch);
}

// A surface of W x H pixels in FORMAT over S's pixels (rows PITCH bytes apart), taking them
// over from S, which is freed; nullptr (S kept) on failure.
SDL_Surface* TakeOverPixels(SDL_Surface* s, int w, int h, int pitch, Uint32 format) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, w, h, 32, pitch, format);
    if (!out) return nullptr;
    // Whoever allocated the pixels, the new surface frees them as S would have.
    constexpr Uint32 kOwnership = SDL_PREALLOC | SDL_SIMD_ALIGNED;
    out->flags = (out->flags & ~kOwnership) | (s->flags & kOwnership);
    // S must stop owning the pixels before it is freed, or the new surface would be left pointing
    // at released memory.
    s->flags = (s->flags & ~kOwnership) | SDL_PREALLOC;
    SDL_FreeSurface(s);
    return out;
}

// The callers touch pixels without locking, so a surface that needs a lock is refused.
bool Is32Bit(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s);
}

}  // namespace

SDL_Surface* UnclearedSurface(int w, int h, Uint32 format) {
    if (w <= 0 || h <= 0 || SDL_BYTESPERPIXEL(format) != 4) {
        SDL_SetError("no 32-bit surface of %d x %d", w, h);
        return nullptr;
    }
    const size_t pitch = static_cast<size_t>(w) * 4;
    // SDL takes the pitch as an int, and dividing instead of multiplying tests the total size
    // without overflowing.
    if (pitch > static_cast<size_t>(SDL_MAX_SINT32) || static_cast<size_t>(h) > SIZE_MAX / pitch) {
        SDL_SetError("a surface of %d x %d is too large", w, h);
        return nullptr;
    }
    // This allocator goes with the SDL_SIMD_ALIGNED flag set below, which makes SDL release the
    // block with the matching call.
    void* pixels = SDL_SIMDAlloc(pitch * static_cast<size_t>(h));
    if (!pixels) {
        SDL_OutOfMemory();
        return nullptr;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, static_cast<int>(pitch), format);
    if (!s) {
        SDL_SIMDFree(pixels);
        return nullptr;
    }
    // The surface owns its pixels as one SDL made would: freed with it.
    s->flags = (s->flags & ~static_cast<Uint32>(SDL_PREALLOC)) | SDL_SIMD_ALIGNED;
    return s;
}

SDL_Surface* ConvertInPlace(SDL_Surface* s, Uint32 format) {
    auto redBlueSwapped = [](Uint32 a, Uint32 b) {
        return (a == SDL_PIXELFORMAT_ARGB8888 && b == SDL_PIXELFORMAT_ABGR8888) ||
               (a == SDL_PIXELFORMAT_ABGR8888 && b == SDL_PIXELFORMAT_ARGB8888);
    };
    if (!Is32Bit(s) || !redBlueSwapped(s->format->format, format)) return nullptr;
    SDL_Surface* out = TakeOverPixels(s, s->w, s->h, s->pitch, format);
    if (!out) return nullptr;
    // Alpha and green stay while the outer colours trade places: 0xFF112233 becomes 0xFF332211.
    for (int y = 0; y < out->h; ++y)
        for (Uint32& p : std::span(Row(out, y), static_cast<size_t>(out->w)))
            p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    return out;
}

SDL_Surface* CropInPlace(SDL_Surface* s, const SDL_Rect& r) {
    if (!Is32Bit(s) || r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > s->w ||
        r.y + r.h > s->h)
        return nullptr;
    // Rows as long as the part's: each moves up and left, never over a row still to move.
    const size_t rowBytes = static_cast<size_t>(r.w) * 4;
    auto* base = static_cast<Uint8*>(s->pixels);
    // Source rows are still found by the old pitch. A row may overlap its own destination, hence
    // memmove.
    for (int y = 0; y < r.h; ++y)
        std::memmove(base + static_cast<size_t>(y) * rowBytes, Row(s, r.y + y) + r.x, rowBytes);
    // The memory past the part goes back now where the allocator can give it back.
    if (s->flags & SDL_SIMD_ALIGNED && !(s->flags & SDL_PREALLOC))
        if (void* shrunk = SDL_SIMDRealloc(s->pixels, rowBytes * static_cast<size_t>(r.h)))
            s->pixels = shrunk;
    return TakeOverPixels(s, r.w, r.h, static_cast<int>(rowBytes), s->format->format);
}

void FlipSurface(SDL_Surface* s, bool flipX, bool flipY) {
    if (!s || s->format->BytesPerPixel != 4 || (!flipX && !flipY)) return;
    SDL_LockSurface(s);
    if (flipX)
        for (int y = 0; y < s->h; ++y) std::reverse(Row(s, y), Row(s, y) + s->w);
    // Stops at half the height, so with 5 rows the pairs are 0-4 and 1-3 and row 2 stays.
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
        // Without this the blit could blend by alpha into the new surface instead of copying the
        // pixels as they are. The mode stays set on S.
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

void CoveringPart(const SDL_Rect& part, int drawnW, int drawnH, int rasterW, int rasterH,
                  SDL_Rect& src, SDL_Rect& place) {
    // Rounds outward to whole raster pixels, then maps those edges back. With a part from 10 of
    // length 5 and K 0.5, the raster span is 5 to 8 (7.5 rounded up), which covers drawn pixels 10
    // to 16.
    auto span = [](int from, int length, double k, int limit, int& r0, int& rw, int& d0, int& dw) {
        r0 = std::clamp(static_cast<int>(std::floor(from * k)), 0, limit);
        const int r1 = std::clamp(static_cast<int>(std::ceil((from + length) * k)), r0, limit);
        d0 = static_cast<int>(std::lround(r0 / k));
        rw = r1 - r0;
        // The length comes from two rounded edges, so spans that share a raster edge also meet
        // exactly when drawn.
        dw = static_cast<int>(std::lround(r1 / k)) - d0;
    };
    // Each axis has its own scale. Drawn and raster sizes must be positive, as both end up as
    // divisors.
    span(part.x, part.w, static_cast<double>(rasterW) / drawnW, rasterW, src.x, src.w, place.x,
         place.w);
    span(part.y, part.h, static_cast<double>(rasterH) / drawnH, rasterH, src.y, src.h, place.y,
         place.h);
}

size_t SurfaceBytes(const SDL_Surface* s) {
    // Widened before multiplying, so the product is not formed in int.
    return static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * s->format->BytesPerPixel;
}

}  // namespace eng::sdl
