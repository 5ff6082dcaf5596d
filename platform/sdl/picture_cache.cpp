#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/picture_limits.h"
#include "platform/sdl/resource_files.h"
#include "platform/sdl/surface_ops.h"

namespace eng::sdl {

namespace {

constexpr size_t kKeepAtMost = 256;              // textures kept without looking at their use
constexpr size_t kKeepBytes = 32u << 20;         // pixels kept without looking at their use
constexpr long long kIdleFrames = 120;           // beyond either, ones unused this long are freed
constexpr long long kWholeAtMost = 2048 * 2048;  // larger drawn pictures keep their visible part
constexpr int kRasterAtMost = 2048;              // longest side an SVG is rasterised at

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string contentDir, Uint32 format)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      format_(format),
      drawnSideAtMost_(std::min(kDrawnTextureSideAtMost, LargestTextureSide(renderer))) {}

PictureCache::~PictureCache() {
    for (auto& [key, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : drawn_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

int PictureCache::Bucket(float pixels) {
    if (!(pixels > 4)) return 4;
    if (pixels >= 2048) return 2048;
    double steps = std::ceil(4.0 * std::log2(static_cast<double>(pixels)) - 1e-9);
    return std::min(2048, static_cast<int>(std::ceil(std::exp2(steps / 4.0) - 1e-9)));
}

SDL_Texture* PictureCache::Get(const std::string& path, float width, float height) {
    if (missing_.count(path)) return nullptr;
    int w = Bucket(width), h = Bucket(height);
    auto key = std::make_tuple(path, w, h);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SDL_Surface* surface = LoadSurface(path, w, h);
        if (!surface) return nullptr;
        Entry e;
        e.texture = MakeTexture(surface);
        e.lastUsed = frame_;
        e.bytes = SurfaceBytes(surface);
        SDL_FreeSurface(surface);
        if (!e.texture) {
            missing_.insert(path);  // reported once
            return nullptr;
        }
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        bytes_ += e.bytes;
        it = textures_.emplace(key, e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

std::optional<DrawnPicture> PictureCache::GetDrawn(const std::string& path, const ScreenRect& r,
                                                   const SDL_Rect& clip) {
    if (missing_.count(path)) return std::nullopt;
    SDL_Rect visible;
    if (!SDL_IntersectRect(&r.rect, &clip, &visible)) return std::nullopt;
    int w = r.rect.w, h = r.rect.h;
    bool whole = static_cast<long long>(w) * h <= kWholeAtMost;
    SDL_Rect part =
        whole ? SDL_Rect{0, 0, w, h}
              : SDL_Rect{visible.x - r.rect.x, visible.y - r.rect.y, visible.w, visible.h};
    if (part.w > drawnSideAtMost_ || part.h > drawnSideAtMost_) return std::nullopt;  // scaled
    DrawnKey key{path, w, h, (r.flipX ? 1 : 0) | (r.flipY ? 2 : 0), part.x, part.y, part.w, part.h};
    auto it = drawn_.find(key);
    if (it == drawn_.end()) {
        // A picture's first size is made at once; a later one once asked for in two frames
        // running, so a picture that grows or shrinks is drawn scaled instead.
        if (drawnPaths_.count(path)) {
            Asked& a = asked_[key];
            if (a.last != frame_) {
                a.steady = a.last == frame_ - 1;
                a.last = frame_;
            }
            if (!a.steady) {
                deferred_ = true;
                return std::nullopt;
            }
            asked_.erase(key);
        }
        std::optional<Entry> made = MakeDrawn(path, r, part);
        if (!made) return std::nullopt;
        bytes_ += made->bytes;
        drawnPaths_.insert(path);
        it = drawn_.emplace(std::move(key), *made).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    return DrawnPicture{
        e.texture, {r.rect.x + e.place.x, r.rect.y + e.place.y, e.place.w, e.place.h}, e.opaque};
}

std::optional<PictureCache::Entry> PictureCache::MakeDrawn(const std::string& path,
                                                           const ScreenRect& r,
                                                           const SDL_Rect& part) {
    int w = r.rect.w, h = r.rect.h;
    SDL_Surface* raster = LoadSurface(path, std::min(w, kRasterAtMost), std::min(h, kRasterAtMost));
    if (!raster) return std::nullopt;
    FlipSurface(raster, r.flipX, r.flipY);
    // The raster's columns and rows that cover the part, and the pixels they cover: the whole
    // drawn rectangle, or a little more than the visible part.
    double kx = static_cast<double>(raster->w) / w, ky = static_cast<double>(raster->h) / h;
    auto span = [](int from, int length, double k, int limit, int& r0, int& r1, int& d0, int& d1) {
        r0 = std::clamp(static_cast<int>(std::floor(from * k)), 0, limit);
        r1 = std::clamp(static_cast<int>(std::ceil((from + length) * k)), r0, limit);
        d0 = static_cast<int>(std::lround(r0 / k));
        d1 = static_cast<int>(std::lround(r1 / k));
    };
    SDL_Rect src, place;
    int rx1, ry1, px1, py1;
    span(part.x, part.w, kx, raster->w, src.x, rx1, place.x, px1);
    span(part.y, part.h, ky, raster->h, src.y, ry1, place.y, py1);
    src.w = rx1 - src.x, src.h = ry1 - src.y;
    place.w = px1 - place.x, place.h = py1 - place.y;
    SDL_Surface* pixels = raster;
    if (src.w <= 0 || src.h <= 0 || place.w <= 0 || place.h <= 0) {
        pixels = nullptr;
    } else if (src.x != 0 || src.y != 0 || src.w != place.w || src.h != place.h ||
               raster->w != place.w || raster->h != place.h) {
        pixels = StretchedCopy(raster, src, place.w, place.h);
    }
    if (pixels != raster) SDL_FreeSurface(raster);
    if (!pixels) {
        missing_.insert(path);
        Log("Pictures: cannot scale \"" + path + "\": " + SDL_GetError());
        return std::nullopt;
    }
    Entry e;
    e.opaque = IsOpaque(pixels);
    e.place = place;
    e.bytes = SurfaceBytes(pixels);
    e.texture = MakeTexture(pixels);
    e.lastUsed = frame_;
    SDL_FreeSurface(pixels);
    if (!e.texture) {
        missing_.insert(path);  // reported once
        return std::nullopt;
    }
    return e;
}

SDL_Surface* PictureCache::LoadSurface(const std::string& path, int width, int height) {
    auto file = FindResourceFile(contentDir_, path, {".svg", ".png"});
    if (!file) {
        missing_.insert(path);
        Log("Pictures: \"" + path + "\" not found" +
            (IsSafeResourcePath(path) ? "" : " (not a plain resource path)"));
        return nullptr;
    }
    if (auto why = TooLargeToLoad(*file)) {
        missing_.insert(path);
        Log("Pictures: \"" + path + "\" refused: " + *why);
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (EndsWith(*file, ".svg")) {
        SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
        if (rw) {
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);  // the SVG loader leaves it open
        }
    } else {
        surface = IMG_Load(file->c_str());
    }
    SDL_Surface* converted = surface ? SDL_ConvertSurfaceFormat(surface, format_, 0) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!converted) {
        missing_.insert(path);
        Log("Pictures: cannot load \"" + *file + "\": " + IMG_GetError());
        return nullptr;
    }
    ++loads_;
    return converted;
}

SDL_Texture* PictureCache::MakeTexture(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        Log(std::string("Pictures: cannot make a texture (") + std::to_string(surface->w) + "x" +
            std::to_string(surface->h) + "): " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

template <typename Map>
void PictureCache::FreeUnused(Map& map, long long idleFrames) {
    for (auto it = map.begin(); it != map.end();) {
        if (frame_ - it->second.lastUsed > idleFrames) {
            SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureCache::EndFrame() {
    ++frame_;
    lastFrameDeferred_ = deferred_;
    deferred_ = false;
    for (auto it = asked_.begin(); it != asked_.end();)
        it = it->second.last < frame_ - 1 ? asked_.erase(it) : std::next(it);
    if (size() > kKeepAtMost || bytes_ > kKeepBytes) {
        FreeUnused(textures_, kIdleFrames);
        FreeUnused(drawn_, kIdleFrames);
    }
    if (bytes_ > kKeepBytes) {  // still too much: only what the last frame drew stays
        FreeUnused(textures_, 1);
        FreeUnused(drawn_, 1);
    }
}

}  // namespace eng::sdl
