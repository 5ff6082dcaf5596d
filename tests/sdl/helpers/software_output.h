#pragma once
// A drawer over the software renderer on a surface of its own, W x H, for drawer tests.
#include <SDL.h>

#include <memory>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_fonts.h"

class SoftwareOutput {
public:
    SoftwareOutput(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          fonts_(eng::sdl::FontFiles::FromBuildAndEnvironment()),
          drawer_(
              std::make_unique<eng::sdl::DrawListRenderer>(renderer_, fonts_, GAME_CONTENT_DIR)) {}
    ~SoftwareOutput() {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SoftwareOutput(const SoftwareOutput&) = delete;
    SoftwareOutput& operator=(const SoftwareOutput&) = delete;

    [[nodiscard]] SDL_Surface* surface() const { return surface_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    [[nodiscard]] eng::sdl::DrawListRenderer& drawer() const { return *drawer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    eng::sdl::SdlFonts fonts_;
    std::unique_ptr<eng::sdl::DrawListRenderer> drawer_;
};
