#pragma once
// Draws a frame's draw list with SDL_RenderGeometry: the world quads and the UI in list order,
// consecutive quads of one texture in one call. List coordinates (pixels, origin bottom-left,
// y up) are stretched onto the renderer's output (origin top-left).
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/picture_cache.h"

namespace eng::sdl {

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, std::string contentDir);
    void Draw(const DrawList& list);
    PictureCache& pictures() { return pictures_; }

private:
    struct Mapping {
        float sx = 1, sy = 1, outH = 0;
        SDL_FPoint operator()(Vector2 p) const { return {p.x * sx, outH - p.y * sy}; }
    };
    void DrawQuad(const eng::DrawQuad& q);
    void DrawText(const eng::DrawText& t);
    void Push(SDL_Texture* texture, const SDL_FPoint (&pos)[4], const SDL_FPoint (&uv)[4],
              SDL_Color color);
    void Flush();

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    PictureCache pictures_;
    GlyphAtlas glyphs_;
    Mapping map_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng::sdl
