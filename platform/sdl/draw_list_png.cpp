#include "platform/sdl/draw_list_png.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_fonts.h"

namespace eng::sdl {

bool SaveDrawListPng(const DrawList& list, const std::string& path, const std::string& contentDir) {
    const int w = std::clamp(list.screenWidth, 16, 16384);
    const int h = std::clamp(list.screenHeight, 16, 16384);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = false;
    if (renderer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        {
            SdlFonts fonts(FontFiles::FromBuildAndEnvironment());
            DrawListRenderer drawer(renderer, fonts, contentDir);
            drawer.DrawComplete(list);
        }  // textures before their renderer
    }
    std::string error = renderer ? std::string() : SDL_GetError();
    if (renderer) ok = SavePngFile(surface, path, error);
    if (!ok) Log("Screenshot: cannot save " + path + ": " + error);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng::sdl
