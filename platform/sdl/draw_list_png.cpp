/*
 * Draws one frame's list into a surface in memory and writes that surface as a PNG, with no window
 * needed. The software renderer draws straight into the surface's pixels, so saving needs no
 * reading back.
 */
#include "platform/sdl/draw_list_png.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_handles.h"

namespace eng::sdl {

bool SaveDrawListPng(const DrawList& list, const std::string& path, const std::string& contentDir) {
    const int w = std::clamp(list.screenWidth, 16, 16384);
    const int h = std::clamp(list.screenHeight, 16, 16384);
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // Declared after the surface, so it is destroyed before the pixels it draws into.
    RendererHandle renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (renderer) {
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SdlFonts fonts(FontFiles::FromBuildAndEnvironment());
        DrawListRenderer(renderer.get(), fonts, contentDir).DrawComplete(list);
    }
    // A failed surface leaves the renderer null too, so one test covers both.
    std::string error = renderer ? std::string() : SDL_GetError();
    const bool ok = renderer && SavePngFile(surface.get(), path, error);
    if (!ok) Log("Screenshot: cannot save " + path + ": " + error);
    return ok;
}

}  // namespace eng::sdl
