#pragma once
// Draws a frame's draw list, whole: the world quads and the UI in list order, through SDL's own
// drawing calls only. A quad that is an upright rectangle on the output is a copy of a picture
// made at exactly its size (or a filled rectangle); any other goes through SDL_RenderGeometry,
// consecutive quads of one texture in one call. List coordinates (pixels, origin bottom-left,
// y up) are stretched onto the renderer's output (origin top-left).
// Under the software renderer (a fallback: no GPU, CI, screenshots) a large picture that turns
// is drawn still, upright, large geometry goes in pieces, and the frame is kept in a target
// texture of its own, where a frame draws again only the rectangles in which its list differs
// from the last one (frame_damage.h), and is copied whole onto the output.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/screen_rect.h"
#include "platform/sdl/sdl_handles.h"

namespace eng::sdl {

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, std::string contentDir);
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;
    // Draws the list; with PREVIEWS, pictures still being made with no other size of them draw
    // from their small previews meanwhile, without, not at all (incomplete() says so). False
    // when the output was left as it was: the software renderer found no pixel to change.
    bool Draw(const DrawList& list, bool previews = true);
    // The software renderer draws the next frame whole (the window lost what it showed).
    void DrawWholeNext() { keptWhole_ = false; }
    // Draws the list whole, with every picture it shows made (waiting for them; a drawing may
    // order more): for screenshots, never for a frame.
    void DrawComplete(const DrawList& list);
    // Has the pictures that FRAMES (of scenes to come, nearest first) draw made ahead, at the
    // sizes their drawing on this output asks for, and keeps those of ON_SHOW (the frame on
    // show) while it shows; a later call replaces the batch.
    void MakeAhead(const std::vector<DrawList>& frames, const DrawList& onShow);
    PictureCache& pictures() { return pictures_; }
    // The last frame drawn lacks something a new drawing of the same list would have.
    [[nodiscard]] bool improvable() const { return pictures_.lastFrameDeferred(); }
    // It lacks a picture still being made (drawn not at all, or from its preview).
    [[nodiscard]] bool incomplete() const { return pictures_.lastFrameLacking(); }
    // Whether the renderer is SDL's software renderer.
    [[nodiscard]] bool software() const { return software_; }
    // A turned picture covering at least this many output pixels is drawn still by the
    // software renderer (the final panel's glow): turning it costs that renderer a frame's time.
    static constexpr float kStillPixels = 512 * 512;

private:
    // Maps LIST's coordinates onto the renderer's output.
    void MapOnto(const DrawList& list);
    // LIST's items; with AREA only those that reach into it.
    void DrawItems(const DrawList& list, const SDL_Rect* area = nullptr);
    // The software renderer: makes the kept frame (of the output's size) the target; false
    // when there is none.
    bool Keep();
    // Asks for Q's picture ahead, as DrawQuad would draw it.
    void AheadQuad(const eng::DrawQuad& q);
    // Q's corners on the output and its texture coordinates.
    void CornersOf(const eng::DrawQuad& q, SDL_FPoint (&pos)[4], SDL_FPoint (&uv)[4]) const;
    // LIST as drawn: under the software renderer each large turned picture as it shows
    // upright (held in still_ then), so that its turning changes no pixel.
    const DrawList& AsDrawn(const DrawList& list);
    // Where Q shows upright when it is a large turned picture, else nullopt.
    std::optional<ScreenRect> StillRect(const eng::DrawQuad& q) const;
    void DrawQuad(const eng::DrawQuad& q);
    void CopyUpright(const eng::DrawQuad& q, const ScreenRect& r);
    // TEXTURE stretched over R (mirrored as R is).
    void CopyStretched(SDL_Texture* texture, const ScreenRect& r, SDL_Color color);
    // TEXTURE's SRC copied onto DST in COLOR, mirrored as FLIP (SDL_RendererFlip bits) says.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color color,
              int flip = SDL_FLIP_NONE);
    void DrawText(const eng::DrawText& t);
    void Push(SDL_Texture* texture, const SDL_FPoint (&pos)[4], const SDL_FPoint (&uv)[4],
              SDL_Color color);
    void Flush();

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    PictureCache pictures_;
    GlyphAtlas glyphs_;
    OutputMapping map_;
    SDL_Rect output_{};
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool software_;
    TextureHandle kept_;  // the software renderer's last frame, and the list it holds
    DrawList keptList_;
    DrawList still_;
    bool keptWhole_ = false;
};

}  // namespace eng::sdl
