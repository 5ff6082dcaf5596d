#include "platform/sdl/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::sdl {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

}  // namespace

SDL_Rect TurnedBounds(const TurnedRect& t, const SDL_Rect& output) {
    double c = std::cos(t.angle * kDegrees), s = std::sin(t.angle * kDegrees);
    double hw = t.rect.w / 2.0, hh = t.rect.h / 2.0;
    double cx = t.rect.x + hw, cy = t.rect.y + hh;
    // Half the extent of the turned rectangle along each axis.
    double ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
    double x0 = std::max(std::floor(cx - ex), static_cast<double>(output.x));
    double y0 = std::max(std::floor(cy - ey), static_cast<double>(output.y));
    double x1 = std::min(std::ceil(cx + ex), static_cast<double>(output.x + output.w));
    double y1 = std::min(std::ceil(cy + ey), static_cast<double>(output.y + output.h));
    if (!(x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

void TurnPixels(const PixelRows& src, const TurnedRect& t, const SDL_Rect& area, PixelRows dst) {
    if (src.w <= 0 || src.h <= 0 || !(t.rect.w > 0) || !(t.rect.h > 0)) {
        for (int y = 0; y < area.h; ++y)
            std::memset(dst.pixels + static_cast<ptrdiff_t>(y) * dst.stride, 0,
                        static_cast<size_t>(area.w) * sizeof(std::uint32_t));
        return;
    }
    double c = std::cos(t.angle * kDegrees), s = std::sin(t.angle * kDegrees);
    double hw = t.rect.w / 2.0, hh = t.rect.h / 2.0;
    double cx = t.rect.x + hw, cy = t.rect.y + hh;
    // Source pixels per output pixel along the picture's width and height, mirrored as T says.
    double kx = src.w / static_cast<double>(t.rect.w), ky = src.h / static_cast<double>(t.rect.h);
    double mx = t.flipX ? -1 : 1, my = t.flipY ? -1 : 1;
    // An output point p is the picture's point R(-angle) (p - centre) from its centre; in source
    // pixels that is linear in p, stepped along each row in 16.16 fixed point.
    auto sourceAt = [&](double px, double py, double& sx, double& sy) {
        double dx = px - cx, dy = py - cy;
        double ux = c * dx + s * dy, uy = -s * dx + c * dy;
        sx = (mx * ux + hw) * kx;
        sy = (my * uy + hh) * ky;
    };
    constexpr double kOne = 65536.0;
    double sx0, sy0, sx1, sy1;
    sourceAt(0, 0, sx0, sy0);
    sourceAt(1, 0, sx1, sy1);
    auto stepX = static_cast<std::int64_t>(std::llround((sx1 - sx0) * kOne));
    auto stepY = static_cast<std::int64_t>(std::llround((sy1 - sy0) * kOne));
    const std::int64_t limitX = static_cast<std::int64_t>(src.w) << 16;
    const std::int64_t limitY = static_cast<std::int64_t>(src.h) << 16;
    for (int row = 0; row < area.h; ++row) {
        std::uint32_t* out = dst.pixels + static_cast<ptrdiff_t>(row) * dst.stride;
        double sx, sy;
        sourceAt(area.x + 0.5, area.y + row + 0.5, sx, sy);
        auto fx = static_cast<std::int64_t>(std::floor(sx * kOne));
        auto fy = static_cast<std::int64_t>(std::floor(sy * kOne));
        for (int col = 0; col < area.w; ++col, fx += stepX, fy += stepY) {
            if (fx < 0 || fy < 0 || fx >= limitX || fy >= limitY) {
                out[col] = 0;
                continue;
            }
            out[col] = src.pixels[static_cast<ptrdiff_t>(fy >> 16) * src.stride + (fx >> 16)];
        }
    }
}

TurnedCopier::~TurnedCopier() {
    if (buffer_) SDL_DestroyTexture(buffer_);
}

bool TurnedCopier::Reserve(int width, int height) {
    if (buffer_ && bufferW_ >= width && bufferH_ >= height) return true;
    int w = std::max(width, buffer_ ? bufferW_ : 0), h = std::max(height, buffer_ ? bufferH_ : 0);
    if (buffer_) SDL_DestroyTexture(buffer_);
    buffer_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    bufferW_ = buffer_ ? w : 0;
    bufferH_ = buffer_ ? h : 0;
    if (buffer_) SDL_SetTextureBlendMode(buffer_, SDL_BLENDMODE_BLEND);
    return buffer_ != nullptr;
}

bool TurnedCopier::Copy(SDL_Texture* source, const TurnedRect& t, SDL_Color color,
                        const SDL_Rect& output) {
    Uint32 format = 0;
    int access = 0, sw = 0, sh = 0;
    if (SDL_QueryTexture(source, &format, &access, &sw, &sh) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    if (color.a == 0) return true;
    SDL_Rect area = TurnedBounds(t, output);
    if (area.w <= 0 || area.h <= 0) return true;  // nothing of it shows
    // A band of rows at a time: the buffer stays small however large the picture.
    int bandRows = std::min(area.h, kBandRows);
    if (!Reserve(area.w, bandRows)) return false;
    neededThisFrame_ = std::max(neededThisFrame_, static_cast<long long>(area.w) * bandRows);
    // The software renderer's lock of a streaming texture gives the texture's own pixels, so
    // the source is read through it and the buffer written through it.
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return false;
    const PixelRows pixels{static_cast<std::uint32_t*>(from), sw, sh, fromPitch / 4};
    SDL_SetTextureColorMod(buffer_, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(buffer_, color.a);
    for (int top = 0; top < area.h; top += bandRows) {
        SDL_Rect band{area.x, area.y + top, area.w, std::min(bandRows, area.h - top)};
        SDL_Rect part{0, 0, band.w, band.h};
        void* to = nullptr;
        int toPitch = 0;
        if (SDL_LockTexture(buffer_, &part, &to, &toPitch) != 0) {
            SDL_UnlockTexture(source);
            return top > 0;  // what is drawn stays; with nothing drawn the caller copies it
        }
        TurnPixels(pixels, t, band, {static_cast<std::uint32_t*>(to), band.w, band.h, toPitch / 4});
        SDL_UnlockTexture(buffer_);
        SDL_RenderCopy(renderer_, buffer_, &part, &band);
    }
    SDL_UnlockTexture(source);
    return true;
}

void TurnedCopier::EndFrame() {
    long long held = static_cast<long long>(bufferW_) * static_cast<long long>(bufferH_);
    if (buffer_ && neededThisFrame_ * 4 < held) {
        SDL_DestroyTexture(buffer_);
        buffer_ = nullptr;
        bufferW_ = bufferH_ = 0;
    }
    neededThisFrame_ = 0;
}

}  // namespace eng::sdl
