#pragma once
// Pictures as textures. Two kinds:
//  - for drawing scaled or turned: SVG rasterised at the size it is drawn, rounded up to a size
//    bucket (so a picture that changes size a little every frame is not rasterised again), PNG
//    as it is;
//  - for copying upright 1:1: the picture at exactly the pixels it covers (mirrored if drawn
//    so), only its visible part when it is much larger than the output.
// A missing or unreadable picture is logged once and draws nothing.
#include <SDL.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/sdl/screen_rect.h"

namespace eng::sdl {

// A texture to copy unscaled to `dst` (which may reach outside the output).
struct DrawnPicture {
    SDL_Texture* texture = nullptr;
    SDL_Rect dst{};
    bool opaque = false;  // every pixel fully opaque: it can be copied without blending
};

class PictureCache {
public:
    // Textures are made in FORMAT (the output's layout, with alpha) so copies need no conversion.
    PictureCache(SDL_Renderer* renderer, std::string contentDir,
                 Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of PATH for drawing at about width x height pixels; nullptr when missing.
    SDL_Texture* Get(const std::string& path, float width, float height);
    // PATH covering exactly R, for a copy clipped to CLIP. Nullopt when missing, and while a
    // further size of a picture is new (not asked for in the frame before): draw it with Get
    // meanwhile, so a picture that grows is not rasterised in every frame.
    std::optional<DrawnPicture> GetDrawn(const std::string& path, const ScreenRect& r,
                                         const SDL_Rect& clip);
    // Frees textures not used for a while once there are many.
    void EndFrame();
    // Whether the frame just ended drew a picture in a stand-in way that a later frame of the
    // same list draws better (a new size drawn scaled meanwhile).
    [[nodiscard]] bool lastFrameDeferred() const { return lastFrameDeferred_; }

    // The rasterising size for a drawn size: the next of a ~19 % geometric series, 4..2048.
    static int Bucket(float pixels);
    [[nodiscard]] size_t size() const { return textures_.size() + drawn_.size(); }
    [[nodiscard]] long long loads() const { return loads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
        SDL_Rect place{};  // drawn pictures: the texture's rectangle relative to the drawn one
        bool opaque = false;
        size_t bytes = 0;  // of its pixels
    };
    // path, width, height, flips, visible part (x, y, w, h relative to the drawn rectangle)
    using DrawnKey = std::tuple<std::string, int, int, int, int, int, int, int>;

    SDL_Surface* LoadSurface(const std::string& path, int width, int height);
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    std::optional<Entry> MakeDrawn(const std::string& path, const ScreenRect& r,
                                   const SDL_Rect& part);
    template <typename Map>
    void FreeUnused(Map& map, long long idleFrames);

    SDL_Renderer* renderer_;
    std::string contentDir_;
    Uint32 format_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::map<DrawnKey, Entry> drawn_;
    struct Asked {
        long long last = -2;  // the frame it was last asked for
        bool steady = false;  // asked for in two frames running
    };
    std::map<DrawnKey, Asked> asked_;  // drawn pictures not made yet
    std::set<std::string> missing_;
    long long frame_ = 0, loads_ = 0;
    bool deferred_ = false, lastFrameDeferred_ = false;
    std::set<std::string> drawnPaths_;  // pictures drawn 1:1 at some size already
    size_t bytes_ = 0;                  // pixels of all textures
    int drawnSideAtMost_;               // larger 1:1 copies are drawn scaled instead
};

}  // namespace eng::sdl
