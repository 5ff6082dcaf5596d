#include "platform/sdl/upright_copy.h"

#include <cstddef>
#include <cstdint>

#include "platform/sdl/pixel_blend.h"

namespace eng::sdl {

namespace {
constexpr int kAhead = 4;
}

bool CopyUprightOnto(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src,
                     SDL_Surface* target, const SDL_Rect& dst, const SDL_Rect& clip, bool blend) {
    Uint32 format = 0;
    int access = 0, sw = 0, sh = 0;
    if (!target || !target->format || target->format->BytesPerPixel != 4 ||
        SDL_QueryTexture(source, &format, &access, &sw, &sh) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        src.w != dst.w || src.h != dst.h || src.x < 0 || src.y < 0 || src.x + src.w > sw ||
        src.y + src.h > sh ||
        !DrawsAsSdl(target->format->format, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE))
        return false;
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect within{}, shown{};
    if (!SDL_IntersectRect(&clip, &bounds, &within) || !SDL_IntersectRect(&dst, &within, &shown))
        return true;  // nothing of it shows
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return false;
    SDL_RenderFlush(renderer);  // what the renderer queued goes under the copy
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        SDL_UnlockTexture(source);
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(from) +
                     static_cast<std::ptrdiff_t>(src.y + shown.y - dst.y) * fromPitch +
                     static_cast<std::ptrdiff_t>(src.x + shown.x - dst.x) * 4;
    auto* out = static_cast<std::uint8_t*>(target->pixels) +
                static_cast<std::ptrdiff_t>(shown.y) * target->pitch +
                static_cast<std::ptrdiff_t>(shown.x) * 4;
    const Uint32 layout = target->format->format;
    for (int row = 0; row < shown.h; ++row, in += fromPitch, out += target->pitch) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(in);
        auto* d = reinterpret_cast<std::uint32_t*>(out);
        if (row + kAhead < shown.h) {
            const std::uint8_t* aheadIn = in + static_cast<std::ptrdiff_t>(kAhead) * fromPitch;
            std::uint8_t* aheadOut = out + static_cast<std::ptrdiff_t>(kAhead) * target->pitch;
            for (int b = 0; b < shown.w * 4; b += 64) {
                __builtin_prefetch(aheadIn + b);
                __builtin_prefetch(aheadOut + b, 1);
            }
        }
        if (blend)
            BlendRow(s, d, shown.w);
        else
            CopyRow(s, d, shown.w, layout);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(source);
    return true;
}

}  // namespace eng::sdl
