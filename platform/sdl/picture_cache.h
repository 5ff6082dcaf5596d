#pragma once
// Pictures as textures: SVG rasterised at the size it is drawn (rounded up to a size bucket,
// so a picture that changes size a little every frame is not rasterised again), PNG as it is.
// A missing or unreadable picture is logged once and draws nothing.
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, std::string contentDir);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of PATH for drawing at about width x height pixels; nullptr when missing.
    SDL_Texture* Get(const std::string& path, float width, float height);
    // Frees textures not used for a while once there are many.
    void EndFrame();

    // The rasterising size for a drawn size: the next of a ~19 % geometric series, 4..2048.
    static int Bucket(float pixels);
    [[nodiscard]] size_t size() const { return textures_.size(); }
    [[nodiscard]] long long loads() const { return loads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
    };
    SDL_Texture* Load(const std::string& path, int width, int height);

    SDL_Renderer* renderer_;
    std::string contentDir_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string> missing_;
    long long frame_ = 0, loads_ = 0;
};

}  // namespace eng::sdl
