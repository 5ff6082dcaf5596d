#include "platform/sdl/pixel_blend.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace eng::sdl {

// s * a / 256 + d * (255 - a) / 256, each rounded down; the alpha channel's own source part is
// a * 255 / 256.
std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    std::uint32_t na = 255 - a;
    std::uint32_t redBlue =
        (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * na >> 8) & 0xff00ffu);
    std::uint32_t green = ((((s >> 8) & 0xffu) * a >> 8) + (((d >> 8) & 0xffu) * na >> 8)) << 8;
    std::uint32_t alpha = ((a * 255 >> 8) + ((d >> 24) * na >> 8)) << 24;
    return redBlue | green | alpha;
}

// Built for wide vector units too where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlendRow(const std::uint32_t* __restrict src, std::uint32_t* __restrict out, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t s = src[i], d = out[i], a = s >> 24;
        std::uint32_t blended = BlendPixel(s, d, a);
        out[i] = a == 255 ? s : (a == 0 ? d : blended);
    }
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void CopyRowWithoutAlpha(const std::uint32_t* __restrict src, std::uint32_t* __restrict out,
                         int n) {
    for (int i = 0; i < n; ++i) out[i] = src[i] & 0x00ffffffu;
}

}  // namespace

void CopyRow(const std::uint32_t* src, std::uint32_t* out, int n, Uint32 format) {
    if (n <= 0) return;
    if (format == SDL_PIXELFORMAT_RGB888)
        CopyRowWithoutAlpha(src, out, n);
    else
        std::memcpy(out, src, static_cast<size_t>(n) * sizeof(std::uint32_t));
}

bool DrawsAsSdl(Uint32 format, SDL_BlendMode mode) {
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE))
        return false;
    static std::map<std::pair<Uint32, SDL_BlendMode>, bool> known;
    if (auto it = known.find({format, mode}); it != known.end()) return it->second;
    // Every alpha over a spread of colours, drawn by SDL and here; the same bits or not at all.
    constexpr int kW = 256, kH = 4;
    std::vector<std::uint32_t> src(kW * kH), before(kW * kH);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < kW * kH; ++i) {
        src[static_cast<size_t>(i)] = static_cast<std::uint32_t>(i % kW) << 24 | (next() >> 8);
        before[static_cast<size_t>(i)] = next();
    }
    bool same = false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, kW, kH)
                                    : nullptr;
    if (texture && SDL_UpdateTexture(texture, nullptr, src.data(), kW * 4) == 0 &&
        SDL_LockSurface(surface) == 0) {
        auto row = [&](int y) {
            return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                    static_cast<ptrdiff_t>(y) * surface->pitch);
        };
        for (int y = 0; y < kH; ++y) std::copy_n(before.begin() + y * kW, kW, row(y));
        SDL_UnlockSurface(surface);
        SDL_SetTextureBlendMode(texture, mode);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        std::vector<std::uint32_t> ours = before;
        for (int y = 0; y < kH; ++y) {
            const std::uint32_t* from = src.data() + y * kW;
            std::uint32_t* to = ours.data() + y * kW;
            if (mode == SDL_BLENDMODE_BLEND)
                BlendRow(from, to, kW);
            else
                CopyRow(from, to, kW, format);
        }
        same = SDL_LockSurface(surface) == 0;
        for (int i = 0; same && i < kW * kH; ++i)
            same = row(i / kW)[i % kW] == ours[static_cast<size_t>(i)];
        if (surface->locked) SDL_UnlockSurface(surface);
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    known[{format, mode}] = same;
    return same;
}

}  // namespace eng::sdl
