/*
 * Turns a draw list into SDL calls. Draw fixes the scale from list to output, lets AsDrawn replace
 * large turned pictures, and sends each item either to a direct copy or fill or into a batch of
 * triangles. Batched items wait until Flush, so it has to run before a direct call, or items would
 * land in the wrong order. On a software renderer the frame is built in a kept texture, where only
 * the changed areas are drawn again, and is then copied to the output.
 */
#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/log.h"

namespace eng::sdl {

namespace {

Uint8 Channel(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// Texture corners of a whole picture, in quad corner order.
constexpr SDL_FPoint kWholePicture[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const SdlFonts& fonts,
                                   std::string contentDir)
    : renderer_(renderer),
      fonts_(fonts),
      // The software renderer copies pictures in its output's layout without converting them;
      // a GPU takes the SVG loader's own.
      pictures_(renderer, std::move(contentDir),
                IsSoftware(renderer) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888),
      glyphs_(renderer, fonts),
      software_(IsSoftware(renderer)) {}

// Each pass lets pending pictures finish and then draws without previews. Drawing can itself ask
// for pictures, which the next pass finishes; the limit of three ends the loop even if
// improvable() stays true.
void DrawListRenderer::DrawComplete(const DrawList& list) {
    for (int pass = 0; pass < 3; ++pass) {
        pictures_.FinishPending();
        Draw(list, false);
        if (!improvable()) break;
    }
}

// Sends the frames through the same mapping and substitution as Draw, so that the cache is asked
// for the sizes Draw will want. Nothing is drawn, but map_, output_ and the cache's output size
// are left as the last list set them; Draw sets them anew.
void DrawListRenderer::MakeAhead(const std::vector<DrawList>& frames, const DrawList& onShow) {
    pictures_.BeginAhead();
    auto ask = [this](const DrawList& asked) {
        MapOnto(asked);
        const DrawList& list = AsDrawn(asked);
        for (const eng::DrawQuad& q : list.world) AheadQuad(q);
        for (const DrawUIItem& item : list.ui)
            if (item.kind == DrawUIItem::Kind::Quad) AheadQuad(item.quad);
    };
    // What is on show first: kept without counting, so the frames to come do not count again
    // what they share with it.
    pictures_.KeepOnShow(true);
    ask(onShow);
    pictures_.KeepOnShow(false);
    for (const DrawList& list : frames) ask(list);
}

// Has to make the same choice as DrawQuad, or the pictures made ahead would not be the ones asked
// for later. The alpha test is on the rounded channel: 0.001 becomes 0 and counts as invisible.
void DrawListRenderer::AheadQuad(const eng::DrawQuad& q) {
    if (q.picture.empty() || Channel(q.color.a) == 0) return;
    SDL_FPoint pos[4], uv[4];
    CornersOf(q, pos, uv);
    if (auto upright = UprightRect(pos, uv))
        pictures_.AheadDrawn(q.picture, *upright, output_);
    else
        pictures_.AheadScaled(q.picture, q.pixelWidth * map_.sx, q.pixelHeight * map_.sy);
}

void DrawListRenderer::CornersOf(const eng::DrawQuad& q, SDL_FPoint (&pos)[4],
                                 SDL_FPoint (&uv)[4]) const {
    for (int i = 0; i < 4; ++i) {
        pos[i] = map_(q.corners[i]);
        uv[i] = {Clamp01(q.uv[i].x), Clamp01(q.uv[i].y)};  // outside 0..1 the whole call fails
    }
}

// Gives the list to draw, in which the software renderer holds large turned pictures upright and
// still. The list is copied only when some quad needs it. The result then refers to still_, which
// a later call may overwrite, so it must be used or copied before that. MapOnto has to run first,
// as the rectangles depend on map_.
const DrawList& DrawListRenderer::AsDrawn(const DrawList& list) {
    if (!software_) return list;
    auto turnsLarge = [this](const eng::DrawQuad& q) { return StillRect(q).has_value(); };
    const bool any = std::any_of(list.world.begin(), list.world.end(), turnsLarge) ||
                     std::any_of(list.ui.begin(), list.ui.end(), [&](const DrawUIItem& item) {
                         return item.kind == DrawUIItem::Kind::Quad && turnsLarge(item.quad);
                     });
    if (!any) return list;
    still_ = list;
    auto hold = [this](eng::DrawQuad& q) {
        std::optional<ScreenRect> r = StillRect(q);
        if (!r) return;
        // Back in list coordinates, whole pixels on the output, so that every frame of the
        // turn gives the same quad.
        const float x0 = static_cast<float>(r->rect.x), x1 = x0 + static_cast<float>(r->rect.w);
        const float y0 = static_cast<float>(r->rect.y), y1 = y0 + static_cast<float>(r->rect.h);
        // The inverse of map_: list y grows upwards, output y downwards. With scales of 2 and an
        // output 1200 high, (100, 300) goes back to (50, 450).
        auto back = [this](float x, float y) {
            return Vector2{x / map_.sx, (map_.outH - y) / map_.sy};
        };
        // On the output y1 is the lower edge, so the corners run bottom left, bottom right, top
        // right, top left, as kWholePicture does.
        const Vector2 corners[4] = {back(x0, y1), back(x1, y1), back(x1, y0), back(x0, y0)};
        // Divided by the scale because drawing multiplies by it again, which brings back the
        // rectangle's size in output pixels.
        q.pixelWidth = static_cast<float>(r->rect.w) / map_.sx;
        q.pixelHeight = static_cast<float>(r->rect.h) / map_.sy;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = corners[i];
            // A mirrored picture stays mirrored: with flipX, u at corner 0 goes from 0 to 1 and at
            // corner 1 from 1 to 0.
            q.uv[i] = {r->flipX ? 1 - kWholePicture[i].x : kWholePicture[i].x,
                       r->flipY ? 1 - kWholePicture[i].y : kWholePicture[i].y};
        }
    };
    for (eng::DrawQuad& q : still_.world) hold(q);
    for (DrawUIItem& item : still_.ui)
        if (item.kind == DrawUIItem::Kind::Quad) hold(item.quad);
    return still_;
}

// The rectangle in whole output pixels for a quad that is to be held still, or nothing for one to
// be drawn as it is: a plain colour, a quad already upright, a shape that TurnedRectOf does not
// take, or an area below kStillPixels.
std::optional<ScreenRect> DrawListRenderer::StillRect(const eng::DrawQuad& q) const {
    if (q.picture.empty()) return std::nullopt;
    SDL_FPoint pos[4], uv[4];
    CornersOf(q, pos, uv);
    if (UprightRect(pos, uv)) return std::nullopt;
    std::optional<TurnedRect> t = TurnedRectOf(pos, uv);
    if (!t || t->rect.w * t->rect.h < kStillPixels) return std::nullopt;
    return ScreenRect{
        {static_cast<int>(std::lround(t->rect.x)), static_cast<int>(std::lround(t->rect.y)),
         static_cast<int>(std::lround(t->rect.w)), static_cast<int>(std::lround(t->rect.h))},
        t->flipX,
        t->flipY};
}

// Sets the state that the corner mapping, the bounds and the cache work from, so it comes before
// them in each frame. An 800 x 600 list on a 1600 x 1200 output gets scales of 2 and 2; the two
// are independent, so a different shape is stretched. A list without a size counts as being as
// large as the output, at a scale of 1.
void DrawListRenderer::MapOnto(const DrawList& list) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    float listW =
        list.screenWidth > 0 ? static_cast<float>(list.screenWidth) : static_cast<float>(outW);
    float listH =
        list.screenHeight > 0 ? static_cast<float>(list.screenHeight) : static_cast<float>(outH);
    map_ = {static_cast<float>(outW) / listW, static_cast<float>(outH) / listH,
            static_cast<float>(outH)};
    output_ = {0, 0, outW, outH};
    pictures_.SetOutputSize(outW, outH);
}

// Returns whether anything was drawn anew. No value in rects means the whole frame is drawn, an
// empty vector that the kept frame still holds, and a filled one that only those areas are
// redrawn.
bool DrawListRenderer::Draw(const DrawList& asked, bool previews) {
    pictures_.SetPreviewsShown(previews);
    MapOnto(asked);
    const DrawList& list = AsDrawn(asked);
    // Remembered before Keep() points the renderer at the kept texture, since the finished frame
    // has to go to the caller's target.
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    const bool kept = software_ && Keep();
    // What was drawn with stand-ins of pictures that may be ready now is drawn whole again.
    std::optional<std::vector<SDL_Rect>> rects;
    // keptList_ describes the pixels of kept_ only once a whole frame has gone in, which
    // keptWhole_ records. The lists compared have been through AsDrawn, so a picture held still
    // does not count as a change.
    if (kept && keptWhole_ && !pictures_.lastFrameDeferred())
        rects = ChangedRects(keptList_, list, map_, output_);
    const bool changed = !rects || !rects->empty();
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    if (!rects) {
        SDL_RenderClear(renderer_);
        DrawItems(list);
    }
    // Each area goes back to the background and then gets every item that touches it, in list
    // order, because unchanged items above or below the changed one show there too.
    for (const SDL_Rect& r : rects.value_or(std::vector<SDL_Rect>{})) {
        // What is still queued belongs to the area before and must be drawn under that area's
        // clip.
        Flush();
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // a clear ignores the clip
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        DrawItems(list, &r);
    }
    // The last batch has to go out while its clip and target are still set.
    Flush();
    if (kept) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Pictures not drawn again are on show all the same: they stay in the cache.
        for (const eng::DrawQuad& q : list.world) pictures_.Touch(q.picture);
        for (const DrawUIItem& item : list.ui)
            if (item.kind == DrawUIItem::Kind::Quad) pictures_.Touch(item.quad.picture);
        // A copy, since list may refer to still_ or to the caller's list, neither of which has to
        // last until the next frame.
        if (changed) keptList_ = list;
        keptWhole_ = true;
        // Done even when nothing changed, so that the caller finds its own target set again.
        SDL_SetRenderTarget(renderer_, output);
        // The output still holds the kept frame when nothing of it changed.
        if (changed) SDL_RenderCopy(renderer_, kept_.get(), nullptr, nullptr);
    }
    pictures_.EndFrame();
    return changed;
}

// Later items cover earlier ones, so the order of the list is kept, the world before the UI. With
// an area, items whose bounds miss it are skipped; the others are sent whole, and the clip set by
// Draw cuts them.
void DrawListRenderer::DrawItems(const DrawList& list, const SDL_Rect* area) {
    auto shows = [&](const auto& item) {
        if (!area) return true;
        const SDL_Rect r = ItemBounds(item, map_);
        return SDL_HasIntersection(&r, area) == SDL_TRUE;
    };
    for (const eng::DrawQuad& q : list.world)
        if (shows(q)) DrawQuad(q);
    for (const DrawUIItem& item : list.ui) {
        if (!shows(item)) continue;
        if (item.kind == DrawUIItem::Kind::Quad)
            DrawQuad(item.quad);
        else
            DrawText(item.text);
    }
}

// Readies a texture of the output's size and makes it the render target. A new texture holds no
// frame yet, so keptWhole_ is cleared and Draw fills it whole. When this returns false, Draw puts
// the full frame straight onto the output.
bool DrawListRenderer::Keep() {
    int w = 0, h = 0;
    if (kept_ && (SDL_QueryTexture(kept_.get(), nullptr, nullptr, &w, &h) != 0 || w != output_.w ||
                  h != output_.h))
        kept_.reset();
    if (!kept_) {
        kept_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      output_.w, output_.h));
        // The copy to the output replaces its pixels instead of blending with them.
        if (kept_) SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
        keptWhole_ = false;
    }
    return kept_ && SDL_SetRenderTarget(renderer_, kept_.get()) == 0;
}

// An upright quad becomes a rectangle copy or fill, any other goes into the batch as triangles.
// Without a picture name the texture stays null and the vertex colour alone fills the shape.
void DrawListRenderer::DrawQuad(const eng::DrawQuad& q) {
    SDL_FPoint pos[4], uv[4];
    CornersOf(q, pos, uv);
    if (auto upright = UprightRect(pos, uv)) {
        CopyUpright(q, *upright);
        return;
    }
    SDL_Texture* texture = nullptr;
    if (!q.picture.empty()) {
        // The size is asked for in output pixels: a pixelWidth of 100 at a scale of 2 asks for
        // 200.
        texture = pictures_.Get(q.picture, q.pixelWidth * map_.sx, q.pixelHeight * map_.sy);
        if (!texture) return;  // reported once by the cache
    }
    Push(texture, pos, uv, ToSdl(q.color));
}

// Takes the first way that works: nothing for an invisible quad, a fill for a plain one, the
// picture made for this very rectangle, and last a picture of a near size, stretched.
void DrawListRenderer::CopyUpright(const eng::DrawQuad& q, const ScreenRect& r) {
    SDL_Color color = ToSdl(q.color);
    if (color.a == 0 || !SDL_HasIntersection(&r.rect, &output_)) return;  // nothing shows
    if (q.picture.empty()) {
        Flush();
        // An opaque fill gives the same pixels without blending, so the blending is left out.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &r.rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // plain geometry blends
        return;
    }
    std::optional<DrawnPicture> drawn = pictures_.GetDrawn(q.picture, r, output_);
    if (!drawn) {
        // Not made at this size (yet): the picture at a size near it, stretched.
        SDL_Texture* near =
            pictures_.Get(q.picture, static_cast<float>(r.rect.w), static_cast<float>(r.rect.h));
        if (!near) return;  // missing (reported once) or not ready: nothing to show
        Flush();
        CopyStretched(near, r, color);
        return;
    }
    Flush();
    Copy(drawn->texture, nullptr, drawn->dst, color);
}

void DrawListRenderer::CopyStretched(SDL_Texture* texture, const ScreenRect& r, SDL_Color color) {
    // Only what shows is stretched.
    SDL_Rect dst;
    int tw = 0, th = 0;
    if (!SDL_IntersectRect(&r.rect, &output_, &dst) ||
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || r.rect.w <= 0 ||
        r.rect.h <= 0)
        return;
    // Texture pixels for each output pixel. A texture 100 wide shown 200 wide from x = -50 has kx
    // = 0.5 and left = 50, with 150 pixels showing: the source runs from 25 to 100, 75 wide.
    double kx = static_cast<double>(tw) / r.rect.w, ky = static_cast<double>(th) / r.rect.h;
    int left = dst.x - r.rect.x, right = r.rect.x + r.rect.w - (dst.x + dst.w);
    int top = dst.y - r.rect.y, bottom = r.rect.y + r.rect.h - (dst.y + dst.h);
    // Rounds outwards so that partly shown texture pixels are included, then clamps so that the
    // source has at least one pixel and stays inside the texture.
    auto span = [](int skip, int length, double k, int limit, int& from, int& size) {
        from = std::clamp(static_cast<int>(std::floor(skip * k)), 0, limit - 1);
        int to = std::clamp(static_cast<int>(std::ceil((skip + length) * k)), from + 1, limit);
        size = to - from;
    };
    SDL_Rect src;
    // In a mirrored picture the output's right edge shows the texture's start, so the part to skip
    // is the one cut off at the right. In the example above that is 0, and the source runs from 0
    // to 75.
    span(r.flipX ? right : left, dst.w, kx, tw, src.x, src.w);
    span(r.flipY ? bottom : top, dst.h, ky, th, src.y, src.h);
    // Nearest sampling: this is a stand-in for a frame or two.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    Copy(texture, &src, dst, color,
         (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0));
    // The texture belongs to the cache and is used again, so its own scale mode is put back.
    SDL_SetTextureScaleMode(texture, mode);
}

void DrawListRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst,
                            SDL_Color color, int flip) {
    // Colour and alpha are settings of the texture, not of the copy, so they are set anew each
    // time. They multiply the picture's pixels; white at full alpha leaves them as they are.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, texture, src, &dst);
    else
        SDL_RenderCopyEx(renderer_, texture, src, &dst, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    // Back to plain, for geometry with the same texture (its colour is in the vertices).
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// A glyph's quad spans its whole advance and line height, while the atlas holds a smaller box. The
// box is placed inside the quad by fractions of both, which works for turned text too.
void DrawListRenderer::DrawText(const eng::DrawText& t) {
    if (!fonts_.available()) return;
    int raster = SdlFonts::RasterSize(t.fontSize);
    float lineH = static_cast<float>(fonts_.LineHeightPixels(raster));
    SDL_Color color = ToSdl(t.color);
    for (const DrawGlyph& g : t.glyphs) {
        const AtlasGlyph& a = glyphs_.Get(g.code, raster);
        // The advance and the line height are divisors below, so both must be above zero.
        if (!a.texture || a.place.advance <= 0 || lineH <= 0) continue;
        // The glyph's rectangle in its quad: s across the advance, v down from the line's top.
        float adv = static_cast<float>(a.place.advance);
        // With an advance of 20, an offset of 2 and a width of 15, s runs from 0.1 to 0.85. A
        // negative offset gives an s below 0, and Lerp then places the box outside the quad.
        float s0 = static_cast<float>(a.place.offsetX) / adv;
        float s1 = static_cast<float>(a.place.offsetX + a.w) / adv;
        float v0 = static_cast<float>(a.place.top) / lineH;
        float v1 = static_cast<float>(a.place.top + a.h) / lineH;
        SDL_FPoint bottom[2] = {map_(g.corners[0]), map_(g.corners[1])};
        SDL_FPoint top[2] = {map_(g.corners[3]), map_(g.corners[2])};
        auto at = [&](float s, float v) {
            return Lerp(Lerp(top[0], top[1], s), Lerp(bottom[0], bottom[1], s), v);
        };
        SDL_FPoint pos[4] = {at(s0, v1), at(s1, v1), at(s1, v0), at(s0, v0)};
        if (auto upright = UprightRect(pos, kWholePicture);
            upright && !upright->flipX && !upright->flipY && std::abs(upright->rect.w - a.w) <= 1 &&
            std::abs(upright->rect.h - a.h) <= 1) {
            // Drawn at its raster size: copied from the atlas pixel for pixel.
            if (color.a == 0) continue;
            Flush();
            // The destination takes the atlas size, not the rectangle's, which may differ by a
            // pixel from rounding; otherwise the glyph would be scaled.
            SDL_Rect src{a.x, a.y, a.w, a.h}, dst{upright->rect.x, upright->rect.y, a.w, a.h};
            Copy(a.texture, &src, dst, color);
            continue;
        }
        float inv = 1.0f / GlyphAtlas::kPageSize;
        float u0 = static_cast<float>(a.x) * inv, u1 = static_cast<float>(a.x + a.w) * inv;
        float t0 = static_cast<float>(a.y) * inv, t1 = static_cast<float>(a.y + a.h) * inv;
        SDL_FPoint uv[4] = {{u0, t1}, {u1, t1}, {u1, t0}, {u0, t0}};
        Push(a.texture, pos, uv, color);
    }
}

// Queues a quad for the next Flush, as one cell or as a grid of them. A corner that is NaN or
// infinite drops the quad, since no number of pieces could be worked out from it.
void DrawListRenderer::Push(SDL_Texture* texture, const SDL_FPoint (&pos)[4],
                            const SDL_FPoint (&uv)[4], SDL_Color color) {
    for (const SDL_FPoint& p : pos)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // One geometry call takes one texture, so a change of texture ends the batch. Flush clears
    // batchTexture_, which is why it is set afterwards.
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
    // SDL 2.26's software renderer crashes on geometry that covers a large area (about half a
    // megapixel): there large quads go in pieces, their corners and UVs interpolated.
    float minX = pos[0].x, maxX = pos[0].x, minY = pos[0].y, maxY = pos[0].y;
    for (const SDL_FPoint& p : pos) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    constexpr float kPiece = 256;
    int nx = std::clamp(static_cast<int>(std::ceil((maxX - minX) / kPiece)), 1, 64);
    int ny = std::clamp(static_cast<int>(std::ceil((maxY - minY) / kPiece)), 1, 64);
    // The limit is 131072 pixels of the quad's bounds. A quad of 300 x 300 (90000) stays whole;
    // one of 600 x 300 (180000) goes in 3 x 2 pieces, with 12 grid points.
    if (!software_ || (maxX - minX) * (maxY - minY) < kPiece * kPiece * 2) nx = ny = 1;
    // Grid points: s across (corner 0 -> 1), t up (corner 0 -> 3).
    auto point = [&](const SDL_FPoint(&c)[4], float s, float t) {
        return Lerp(Lerp(c[0], c[1], s), Lerp(c[3], c[2], s), t);
    };
    // Indices count from the start of the batch, so those of this quad begin after the vertices
    // already queued.
    int base = static_cast<int>(vertices_.size());
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            float s = static_cast<float>(i) / static_cast<float>(nx);
            float t = static_cast<float>(j) / static_cast<float>(ny);
            SDL_FPoint tex = point(uv, s, t);
            // Interpolation can round a little past 1, and a single coordinate outside 0..1 would
            // fail the whole batch.
            tex.x = Clamp01(tex.x), tex.y = Clamp01(tex.y);
            vertices_.push_back(SDL_Vertex{point(pos, s, t), color, tex});
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // The cell's corners in the order of a quad's. With nx = 3 and base 0 the first cell
            // has a = 0, b = 1, c = 5, d = 4, which gives the triangles 0 1 5 and 5 4 0.
            int a = base + j * (nx + 1) + i, b = a + 1, c = b + nx + 1, d = a + nx + 1;
            for (int k : {a, b, c, c, d, a}) indices_.push_back(k);
        }
}

// Does nothing on an empty batch, so it can be called before any direct drawing. The batch is
// emptied even when drawing it fails, so a bad one is not sent again, and only the first failure
// is logged.
void DrawListRenderer::Flush() {
    if (!vertices_.empty()) {
        if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size())) != 0) {
            static bool reported = false;
            if (!reported) Log(std::string("Render: drawing failed: ") + SDL_GetError());
            reported = true;
        }
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

}  // namespace eng::sdl
