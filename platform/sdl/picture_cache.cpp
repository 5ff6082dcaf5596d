#include "platform/sdl/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/resource_files.h"

namespace eng::sdl {

namespace {

constexpr size_t kKeepAtMost = 256;     // textures kept without looking at their use
constexpr long long kIdleFrames = 120;  // beyond that, ones unused this long are freed

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {}

PictureCache::~PictureCache() {
    for (auto& [key, e] : textures_)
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
        SDL_Texture* t = Load(path, w, h);
        if (!t) return nullptr;
        it = textures_.emplace(key, Entry{t, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* PictureCache::Load(const std::string& path, int width, int height) {
    auto file = FindResourceFile(contentDir_, path, {".svg", ".png"});
    if (!file) {
        missing_.insert(path);
        Log("Pictures: \"" + path + "\" not found" +
            (IsSafeResourcePath(path) ? "" : " (not a plain resource path)"));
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
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        missing_.insert(path);
        Log("Pictures: cannot load \"" + *file + "\": " + IMG_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++loads_;
    return texture;
}

void PictureCache::EndFrame() {
    ++frame_;
    if (textures_.size() <= kKeepAtMost) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::sdl
