#include "grey_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>

RasterResult RasteriseSvg(const std::string& path, int size,
                          const std::array<float, 3>& background) {
    RasterResult result;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        result.error = "missing picture: " + path;
        return result;
    }
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(file, size, size);
    SDL_RWclose(file);  // the SVG loader leaves its stream open
    if (loaded == nullptr) {
        result.error = "unreadable picture: " + path + ": " + IMG_GetError();
        return result;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        result.error = "unconvertible picture: " + path + ": " + SDL_GetError();
        return result;
    }
    GreyRaster& raster = result.raster;
    raster.width = rgba->w;
    raster.height = rgba->h;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* px = row + 4 * x;
            const float a = static_cast<float>(px[3]) / 255.0f;
            std::array<float, 3> rgb{};
            for (std::size_t c = 0; c < 3; ++c)
                rgb[c] = a * static_cast<float>(px[c]) + (1.0f - a) * background[c];
            raster.grey.push_back(0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]);
            raster.alpha.push_back(a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    result.ok = true;
    return result;
}

float MeanAbsoluteDifference(const GreyRaster& a, const GreyRaster& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.grey.size(); ++i) sum += std::fabs(a.grey[i] - b.grey[i]);
    return a.grey.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(a.grey.size()));
}

float Coverage(const GreyRaster& raster) {
    std::size_t covered = 0;
    for (float a : raster.alpha) covered += a > 0.5f ? 1 : 0;
    return raster.alpha.empty()
               ? 0.0f
               : static_cast<float>(covered) / static_cast<float>(raster.alpha.size());
}
