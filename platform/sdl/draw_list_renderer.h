#pragma once
// Draws a frame's draw list: the world quads and the UI in list order. A quad that is an upright
// rectangle on the output is a block copy of a picture made at exactly its size (or a filled
// rectangle); a turned one goes through SDL_RenderGeometry, consecutive quads of one texture in
// one call. List coordinates (pixels, origin bottom-left, y up) are stretched onto the
// renderer's output (origin top-left).
// With the software renderer the leading items that stayed the same since the last frame are
// kept drawn in a layer of the output's size: a frame copies it and draws only the rest.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/screen_rect.h"

namespace eng::sdl {

class DrawListRenderer {
public:
    // OUTPUT_FORMAT: the pixel format of the software renderer's output, for its layer of
    // steady items (unknown: no layer).
    DrawListRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, std::string contentDir,
                     Uint32 outputFormat = SDL_PIXELFORMAT_UNKNOWN);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;
    // Draws the list; with PREVIEWS, pictures still being made with no other size of them draw
    // from their small previews meanwhile, without, not at all (incomplete() says so).
    void Draw(const DrawList& list, bool previews = true);
    // Draws the list whole, with every picture it shows made (waiting for them; a drawing may
    // order more): for screenshots, never for a frame.
    void DrawComplete(const DrawList& list);
    PictureCache& pictures() { return pictures_; }
    // The last frame drawn lacks something a new drawing of the same list would have.
    [[nodiscard]] bool improvable() const { return pictures_.lastFrameDeferred(); }
    // It lacks a picture still being made (drawn not at all, or from its preview).
    [[nodiscard]] bool incomplete() const { return pictures_.lastFrameLacking(); }

private:
    struct Mapping {
        float sx = 1, sy = 1, outH = 0;
        SDL_FPoint operator()(Vector2 p) const { return {p.x * sx, outH - p.y * sy}; }
    };
    void Clear(const Color& color);
    // Items FROM..TO of the list's sequence (world quads, then UI items).
    void DrawItems(const DrawList& list, size_t from, size_t to);
    // Brings the layer up to date, copies it onto the output and returns how many items it
    // holds (0: none, the output is not cleared yet).
    size_t DrawSteadyPart(const DrawList& list);
    void DrawQuad(const eng::DrawQuad& q);
    void CopyUpright(const eng::DrawQuad& q, const ScreenRect& r);
    // TEXTURE turned as T says (the software renderer).
    void CopyTurned(SDL_Texture* texture, const TurnedRect& t, SDL_Color color);
    // TEXTURE stretched over R (mirrored as R is).
    void CopyStretched(SDL_Texture* texture, const ScreenRect& r, SDL_Color color);
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color color,
              bool opaque);
    void DrawText(const eng::DrawText& t);
    void Push(SDL_Texture* texture, const SDL_FPoint (&pos)[4], const SDL_FPoint (&uv)[4],
              SDL_Color color);
    void Flush();

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    PictureCache pictures_;
    GlyphAtlas glyphs_;
    Mapping map_;
    SDL_Rect output_{};
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The layer of steady items and what it holds; the last frame's list.
    bool turnCopies_ = false;  // turned pictures are copied turned rather than as triangles
    Uint32 layerFormat_;
    SDL_Texture* layer_ = nullptr;
    SDL_Rect layerSize_{};
    size_t layerItems_ = 0;
    DrawList layerList_, lastList_;
};

}  // namespace eng::sdl
