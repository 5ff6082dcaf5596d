#pragma once
// Draws a frame's draw list: the world quads and the UI in list order. A quad that is an upright
// rectangle on the output is a block copy of a picture made at exactly its size (or a filled
// rectangle); a turned one goes through SDL_RenderGeometry, consecutive quads of one texture in
// one call. List coordinates (pixels, origin bottom-left, y up) are stretched onto the
// renderer's output (origin top-left).
// With the software renderer the output keeps the last frame drawn: a frame draws again only
// the rectangles where its items differ from the last frame's.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/screen_rect.h"
#include "platform/sdl/turned_copy.h"

namespace eng::sdl {

class DrawListRenderer {
public:
    // KEEPS_OUTPUT: the output holds what was drawn into it until drawn over (the software
    // renderer's surface), so a frame may draw only what changed.
    DrawListRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, std::string contentDir,
                     bool keepsOutput = false);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;
    // Draws the list; with PREVIEWS, pictures still being made with no other size of them draw
    // from their small previews meanwhile, without, not at all (incomplete() says so).
    void Draw(const DrawList& list, bool previews = true);
    // Draws the list whole, with every picture it shows made (waiting for them; a drawing may
    // order more): for screenshots, never for a frame.
    void DrawComplete(const DrawList& list);
    // Has the pictures that FRAMES (of scenes to come, nearest first) draw made ahead, at the
    // sizes their drawing on this output asks for, and keeps those of ON_SHOW (the frame on
    // show) while it shows; a later call replaces the batch.
    void MakeAhead(const std::vector<DrawList>& frames, const DrawList& onShow);
    PictureCache& pictures() { return pictures_; }
    // The surface a software renderer made for a surface draws into, so that turned pictures
    // are blended straight onto it (a window's is asked of SDL).
    void SetOutputSurface(SDL_Surface* surface) { outputSurface_ = surface; }
    // The next drawing draws the whole output (what it held is gone: exposed, resized).
    void RedrawWhole() { drawnWhole_ = false; }
    // The rectangles the last drawing drew (the whole output when it drew everything).
    [[nodiscard]] const std::vector<SDL_Rect>& drawnRects() const { return drawnRects_; }
    // The last frame drawn lacks something a new drawing of the same list would have.
    [[nodiscard]] bool improvable() const { return pictures_.lastFrameDeferred(); }
    // It lacks a picture still being made (drawn not at all, or from its preview).
    [[nodiscard]] bool incomplete() const { return pictures_.lastFrameLacking(); }

private:
    // Maps LIST's coordinates onto the renderer's output.
    void MapOnto(const DrawList& list);
    // Asks for Q's picture ahead, as DrawQuad would draw it.
    void AheadQuad(const eng::DrawQuad& q);
    // Q's corners on the output and its texture coordinates.
    void CornersOf(const eng::DrawQuad& q, SDL_FPoint (&pos)[4], SDL_FPoint (&uv)[4]) const;
    // Q (corners POS, texture coordinates UV) as a turned copy, when it is drawn so.
    std::optional<TurnedRect> DrawnTurned(const eng::DrawQuad& q, const SDL_FPoint (&pos)[4],
                                          const SDL_FPoint (&uv)[4]) const;
    // The size PATH was last drawn turned at (or is, in the frames made ahead) when R is near
    // it: drawn upright there, it is copied from the same raster (a picture that starts
    // upright and turns has one raster, not two). Nullptr otherwise.
    const SDL_FPoint* TurningSizeNear(const std::string& path, const SDL_Rect& r) const;
    // Learns that PATH is drawn turned as T says (large pictures only), or the sizes LIST's
    // pictures are drawn turned at.
    void LearnTurningSize(const std::string& path, const TurnedRect& t);
    void LearnTurningSizes(const DrawList& list);
    // Q's picture turned as T says, from its raster for drawing at SIZE.
    void DrawTurned(const eng::DrawQuad& q, const TurnedRect& t, SDL_FPoint size);
    // The clear of AREA (WHOLE: the whole output) before a drawing of it, left pending while
    // what is drawn first may hide all of it (the software renderer only).
    void ClearLater(const SDL_Rect& area, const Color& color, bool whole);
    // Clears what is pending, before anything that does not hide all of it is drawn.
    void SettleClear();
    // Whether a copy onto DST hides all of the pending clear.
    [[nodiscard]] bool HidesPendingClear(const SDL_Rect& dst) const;
    // The list's items (world quads, then UI items); with AREA only those that reach into it,
    // as ItemBounds found them.
    void DrawItems(const DrawList& list, const SDL_Rect* area = nullptr);
    // Finds where each of LIST's items reaches on the output, in list order.
    void ItemBounds(const DrawList& list);
    // Counts the list's pictures as drawn (they are on show, drawn in an earlier frame).
    void TouchPictures(const DrawList& list);
    // The rectangles to draw of LIST over what the output holds; nullopt: all of it.
    std::optional<std::vector<SDL_Rect>> ChangedPart(const DrawList& list);
    void DrawQuad(const eng::DrawQuad& q);
    void CopyUpright(const eng::DrawQuad& q, const ScreenRect& r);
    // The software renderer's surface, when it is the output's size; nullptr when unknown.
    SDL_Surface* OutputSurface() const;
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
    TurnedCopier turned_;
    OutputMapping map_;
    SDL_Rect output_{};
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The software renderer: turned pictures are copied turned rather than as triangles, and
    // copies are drawn straight onto its output where they can be.
    bool software_ = false;
    // Within this share of a picture's turning size, an upright drawing uses its turned raster.
    static constexpr float kTurningNear = 0.02f;
    std::map<std::string, SDL_FPoint> turningSizes_;
    SDL_Surface* outputSurface_ = nullptr;
    struct PendingClear {
        SDL_Rect area;
        SDL_Color color;
        bool whole;
    };
    std::optional<PendingClear> pendingClear_;
    std::vector<SDL_Rect> itemBounds_;  // the items' bounds of the list being drawn in parts
    // The bytes of output rows drawn at once when only parts are drawn again.
    static constexpr int kBandBytes = 256 * 1024;
    // What the output holds: the last list drawn, whole, at that output size.
    bool keepsOutput_;
    bool drawnWhole_ = false;
    SDL_Rect drawnOutput_{};
    DrawList drawnList_;
    std::vector<SDL_Rect> drawnRects_;
};

}  // namespace eng::sdl
