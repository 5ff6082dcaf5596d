#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/log.h"
#include "platform/sdl/upright_copy.h"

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

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const SdlFonts& fonts,
                                   std::string contentDir, bool keepsOutput)
    : renderer_(renderer),
      fonts_(fonts),
      pictures_(renderer, std::move(contentDir)),
      glyphs_(renderer, fonts),
      turned_(renderer),
      keepsOutput_(keepsOutput) {
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(renderer, &info) == 0 &&
                    (info.flags & SDL_RENDERER_SOFTWARE) &&
                    (info.flags & SDL_RENDERER_TARGETTEXTURE);
    if (!software) keepsOutput_ = false;  // a GPU's back buffer is gone after presenting
    software_ = software;
}

DrawListRenderer::~DrawListRenderer() = default;

void DrawListRenderer::DrawComplete(const DrawList& list) {
    for (int pass = 0; pass < 3; ++pass) {
        pictures_.FinishPending();
        Draw(list, false);
        if (!improvable()) break;
    }
}

void DrawListRenderer::MakeAhead(const std::vector<DrawList>& frames, const DrawList& onShow) {
    pictures_.BeginAhead();
    auto ask = [this](const DrawList& list) {
        MapOnto(list);
        for (const eng::DrawQuad& q : list.world) AheadQuad(q);
        for (const DrawUIItem& item : list.ui)
            if (item.kind == DrawUIItem::Kind::Quad) AheadQuad(item.quad);
    };
    // A picture that turns in any of them is asked for at its turning size where it shows
    // upright too (its first frame, before it turns), as DrawQuad then draws it.
    LearnTurningSizes(onShow);
    for (const DrawList& list : frames) LearnTurningSizes(list);
    // What is on show first: kept without counting, so the frames to come do not count again
    // what they share with it.
    pictures_.KeepOnShow(true);
    ask(onShow);
    pictures_.KeepOnShow(false);
    for (const DrawList& list : frames) ask(list);
}

void DrawListRenderer::AheadQuad(const eng::DrawQuad& q) {
    if (q.picture.empty() || Channel(q.color.a) == 0) return;
    SDL_FPoint pos[4], uv[4];
    CornersOf(q, pos, uv);
    if (auto upright = UprightRect(pos, uv)) {
        if (const SDL_FPoint* size = TurningSizeNear(q.picture, upright->rect))
            pictures_.AheadScaled(q.picture, size->x, size->y);
        else
            pictures_.AheadDrawn(q.picture, *upright, output_);
        return;
    }
    if (auto turned = DrawnTurned(q, pos, uv)) {
        pictures_.AheadScaled(q.picture, turned->rect.w, turned->rect.h);
        return;
    }
    pictures_.AheadScaled(q.picture, q.pixelWidth * map_.sx, q.pixelHeight * map_.sy);
}

void DrawListRenderer::CornersOf(const eng::DrawQuad& q, SDL_FPoint (&pos)[4],
                                 SDL_FPoint (&uv)[4]) const {
    for (int i = 0; i < 4; ++i) {
        pos[i] = map_(q.corners[i]);
        uv[i] = {Clamp01(q.uv[i].x), Clamp01(q.uv[i].y)};  // outside 0..1 the whole call fails
    }
}

std::optional<TurnedRect> DrawListRenderer::DrawnTurned(const eng::DrawQuad& q,
                                                        const SDL_FPoint (&pos)[4],
                                                        const SDL_FPoint (&uv)[4]) const {
    if (!software_ || q.picture.empty()) return std::nullopt;
    std::optional<TurnedRect> turned = TurnedRectOf(pos, uv);
    if (!turned || turned->rect.w > 2.0f * static_cast<float>(output_.w) ||
        turned->rect.h > 2.0f * static_cast<float>(output_.h))
        return std::nullopt;
    return turned;
}

const SDL_FPoint* DrawListRenderer::TurningSizeNear(const std::string& path,
                                                    const SDL_Rect& r) const {
    auto it = turningSizes_.find(path);
    if (it == turningSizes_.end()) return nullptr;
    auto near = [](int have, float turning) {
        return std::fabs(static_cast<float>(have) - turning) <= kTurningNear * turning + 1;
    };
    return near(r.w, it->second.x) && near(r.h, it->second.y) ? &it->second : nullptr;
}

void DrawListRenderer::LearnTurningSize(const std::string& path, const TurnedRect& t) {
    // Small pictures are made in the frame that asks for them; and a small sprite may be a
    // tile's picture too, drawn upright at a size of its own.
    if (static_cast<double>(t.rect.w) * t.rect.h < static_cast<double>(PictureCache::kAtOnce))
        return;
    turningSizes_[path] = {t.rect.w, t.rect.h};
}

void DrawListRenderer::LearnTurningSizes(const DrawList& list) {
    MapOnto(list);
    auto learn = [this](const eng::DrawQuad& q) {
        SDL_FPoint pos[4], uv[4];
        CornersOf(q, pos, uv);
        if (UprightRect(pos, uv)) return;
        if (auto turned = DrawnTurned(q, pos, uv)) LearnTurningSize(q.picture, *turned);
    };
    for (const eng::DrawQuad& q : list.world) learn(q);
    for (const DrawUIItem& item : list.ui)
        if (item.kind == DrawUIItem::Kind::Quad) learn(item.quad);
}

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

void DrawListRenderer::Draw(const DrawList& list, bool previews) {
    pictures_.SetPreviewsShown(previews);
    MapOnto(list);

    std::optional<std::vector<SDL_Rect>> part = ChangedPart(list);
    if (!part) {
        ClearLater(output_, list.clearColor, true);
        DrawItems(list);
        SettleClear();
        drawnRects_.assign(1, output_);
    } else {
        ItemBounds(list);
        // A band of rows at a time, few enough that the output's rows stay in the processor's
        // cache from the first item drawn over them to the last.
        for (const SDL_Rect& r : *part) {
            const int bandRows = std::clamp(kBandBytes / std::max(r.w * 4, 1), 1, std::max(r.h, 1));
            for (int top = r.y; top < r.y + r.h; top += bandRows) {
                const SDL_Rect band{r.x, top, r.w, std::min(bandRows, r.y + r.h - top)};
                SDL_RenderSetClipRect(renderer_, &band);
                ClearLater(band, list.clearColor, false);
                DrawItems(list, &band);
                SettleClear();
                Flush();
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Those not drawn again are on show all the same: their pictures stay.
        TouchPictures(list);
        drawnRects_ = std::move(*part);
    }
    Flush();
    pictures_.EndFrame();
    turned_.EndFrame();
    if (keepsOutput_) {
        drawnWhole_ = true;
        drawnOutput_ = output_;
        drawnList_ = list;
    }
}

std::optional<std::vector<SDL_Rect>> DrawListRenderer::ChangedPart(const DrawList& list) {
    // What the output holds is unknown, of another size, or drawn with stand-ins of pictures
    // that may be ready now.
    if (!keepsOutput_ || !drawnWhole_ || drawnOutput_.w != output_.w ||
        drawnOutput_.h != output_.h || pictures_.lastFrameDeferred())
        return std::nullopt;
    auto rects = ChangedRects(drawnList_, list, map_, output_);
    if (!rects) return std::nullopt;
    long long area = 0;
    for (const SDL_Rect& r : *rects) area += static_cast<long long>(r.w) * r.h;
    // Most of the output: one whole drawing costs less than the clipped ones.
    if (area * 10 > static_cast<long long>(output_.w) * output_.h * 9) return std::nullopt;
    return rects;
}

void DrawListRenderer::TouchPictures(const DrawList& list) {
    const std::string* touched = nullptr;
    auto touch = [&](const std::string& picture) {
        if (picture.empty() || (touched && *touched == picture)) return;
        pictures_.Touch(picture);
        touched = &picture;
    };
    for (const eng::DrawQuad& q : list.world) touch(q.picture);
    for (const DrawUIItem& item : list.ui)
        if (item.kind == DrawUIItem::Kind::Quad) touch(item.quad.picture);
}

void DrawListRenderer::ClearLater(const SDL_Rect& area, const Color& color, bool whole) {
    pendingClear_ = PendingClear{area, ToSdl(color), whole};
    // Elsewhere the output is not known to be kept: cleared at once, as it always was.
    if (!keepsOutput_) SettleClear();
}

void DrawListRenderer::SettleClear() {
    if (!pendingClear_) return;
    const PendingClear c = *pendingClear_;
    pendingClear_.reset();
    Flush();
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, 255);
    if (c.whole) {
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &c.area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool DrawListRenderer::HidesPendingClear(const SDL_Rect& dst) const {
    if (!pendingClear_) return false;
    SDL_Rect covered{};
    return SDL_IntersectRect(&dst, &pendingClear_->area, &covered) &&
           SDL_RectEquals(&covered, &pendingClear_->area);
}

void DrawListRenderer::ItemBounds(const DrawList& list) {
    itemBounds_.clear();
    itemBounds_.reserve(list.world.size() + list.ui.size());
    for (const eng::DrawQuad& q : list.world) itemBounds_.push_back(QuadBounds(q, map_));
    for (const DrawUIItem& item : list.ui)
        itemBounds_.push_back(item.kind == DrawUIItem::Kind::Quad ? QuadBounds(item.quad, map_)
                                                                  : TextBounds(item.text, map_));
}

void DrawListRenderer::DrawItems(const DrawList& list, const SDL_Rect* area) {
    size_t at = 0;
    auto shows = [&] {
        const size_t i = at++;
        return !area || (i < itemBounds_.size() && SDL_HasIntersection(&itemBounds_[i], area));
    };
    for (const eng::DrawQuad& q : list.world)
        if (shows()) DrawQuad(q);
    for (const DrawUIItem& item : list.ui) {
        if (!shows()) continue;
        if (item.kind == DrawUIItem::Kind::Quad)
            DrawQuad(item.quad);
        else
            DrawText(item.text);
    }
}

void DrawListRenderer::DrawQuad(const eng::DrawQuad& q) {
    SDL_FPoint pos[4], uv[4];
    CornersOf(q, pos, uv);
    if (auto upright = UprightRect(pos, uv)) {
        if (const SDL_FPoint* size = TurningSizeNear(q.picture, upright->rect)) {
            const SDL_Rect& r = upright->rect;
            TurnedRect unturned{{static_cast<float>(r.x), static_cast<float>(r.y),
                                 static_cast<float>(r.w), static_cast<float>(r.h)},
                                0,
                                upright->flipX,
                                upright->flipY};
            SettleClear();
            DrawTurned(q, unturned, *size);
            return;
        }
        CopyUpright(q, *upright);
        return;
    }
    SettleClear();
    if (auto turned = DrawnTurned(q, pos, uv)) {
        LearnTurningSize(q.picture, *turned);
        DrawTurned(q, *turned, {turned->rect.w, turned->rect.h});
        return;
    }
    SDL_Texture* texture = nullptr;
    if (!q.picture.empty()) {
        texture = pictures_.Get(q.picture, q.pixelWidth * map_.sx, q.pixelHeight * map_.sy);
        if (!texture) return;  // reported once by the cache
    }
    Push(texture, pos, uv, ToSdl(q.color));
}

void DrawListRenderer::DrawTurned(const eng::DrawQuad& q, const TurnedRect& t, SDL_FPoint size) {
    SDL_Texture* texture = pictures_.Get(q.picture, size.x, size.y);
    if (!texture) return;
    Flush();
    CopyTurned(texture, t, ToSdl(q.color));
}

void DrawListRenderer::CopyUpright(const eng::DrawQuad& q, const ScreenRect& r) {
    SDL_Color color = ToSdl(q.color);
    if (color.a == 0 || !SDL_HasIntersection(&r.rect, &output_)) return;  // nothing shows
    if (q.picture.empty()) {
        SettleClear();
        Flush();
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &r.rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // plain geometry blends
        return;
    }
    std::optional<DrawnPicture> drawn = pictures_.GetDrawn(q.picture, r, output_);
    // An opaque picture copied over all of the rectangle being drawn again leaves nothing of
    // its clear to show: the clear is skipped.
    if (drawn && drawn->opaque && color.a == 255 && HidesPendingClear(drawn->dst))
        pendingClear_.reset();
    SettleClear();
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
    Copy(drawn->texture, nullptr, drawn->dst, color, drawn->opaque);
}

void DrawListRenderer::CopyTurned(SDL_Texture* texture, const TurnedRect& t, SDL_Color color) {
    if (color.a == 0) return;
    // Only what the clip (the part drawn again) lets through is turned.
    SDL_Rect within = output_, clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_RectEmpty(&clip) && !SDL_IntersectRect(&output_, &clip, &within)) return;
    if (turned_.Copy(texture, t, color, within, OutputSurface())) return;
    // Nearest sampling, as the triangles it stands for.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int flip = (t.flipX ? SDL_FLIP_HORIZONTAL : 0) | (t.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &t.rect, t.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureScaleMode(texture, mode);
}

SDL_Surface* DrawListRenderer::OutputSurface() const {
    SDL_Surface* surface = outputSurface_;
    if (!surface)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_))
            surface = SDL_GetWindowSurface(window);
    return surface && surface->w == output_.w && surface->h == output_.h ? surface : nullptr;
}

void DrawListRenderer::CopyStretched(SDL_Texture* texture, const ScreenRect& r, SDL_Color color) {
    // Only what shows: the software renderer stretches into a buffer of the whole target.
    SDL_Rect dst;
    int tw = 0, th = 0;
    if (!SDL_IntersectRect(&r.rect, &output_, &dst) ||
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || r.rect.w <= 0 ||
        r.rect.h <= 0)
        return;
    double kx = static_cast<double>(tw) / r.rect.w, ky = static_cast<double>(th) / r.rect.h;
    int left = dst.x - r.rect.x, right = r.rect.x + r.rect.w - (dst.x + dst.w);
    int top = dst.y - r.rect.y, bottom = r.rect.y + r.rect.h - (dst.y + dst.h);
    auto span = [](int skip, int length, double k, int limit, int& from, int& size) {
        from = std::clamp(static_cast<int>(std::floor(skip * k)), 0, limit - 1);
        int to = std::clamp(static_cast<int>(std::ceil((skip + length) * k)), from + 1, limit);
        size = to - from;
    };
    SDL_Rect src;
    span(r.flipX ? right : left, dst.w, kx, tw, src.x, src.w);
    span(r.flipY ? bottom : top, dst.h, ky, th, src.y, src.h);
    // Nearest sampling: the software renderer's filtered stretch with blending costs tens of
    // nanoseconds a pixel, and this is a stand-in for a frame or two.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (!r.flipX && !r.flipY) {
        Copy(texture, &src, dst, color, pictures_.Opaque(texture));
    } else {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        int flip = (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetTextureScaleMode(texture, mode);
}

void DrawListRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst,
                            SDL_Color color, bool opaque) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    bool blend = !(opaque && color.a == 255);
    if (software_ && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (SDL_RectEmpty(&clip)) clip = output_;
        if (CopyUprightOnto(renderer_, texture, src ? *src : SDL_Rect{0, 0, w, h}, OutputSurface(),
                            dst, clip, blend))
            return;
    }
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, src, &dst);
    // Back to plain, for geometry with the same texture (its colour is in the vertices).
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::DrawText(const eng::DrawText& t) {
    if (!fonts_.available()) return;
    SettleClear();
    int raster = SdlFonts::RasterSize(t.fontSize);
    float lineH = static_cast<float>(fonts_.LineHeightPixels(raster));
    SDL_Color color = ToSdl(t.color);
    for (const DrawGlyph& g : t.glyphs) {
        const AtlasGlyph& a = glyphs_.Get(g.code, raster);
        if (!a.texture || a.place.advance <= 0 || lineH <= 0) continue;
        // The glyph's rectangle in its quad: s across the advance, v down from the line's top.
        float adv = static_cast<float>(a.place.advance);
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
            SDL_Rect src{a.x, a.y, a.w, a.h}, dst{upright->rect.x, upright->rect.y, a.w, a.h};
            Copy(a.texture, &src, dst, color, false);
            continue;
        }
        float inv = 1.0f / GlyphAtlas::kPageSize;
        float u0 = static_cast<float>(a.x) * inv, u1 = static_cast<float>(a.x + a.w) * inv;
        float t0 = static_cast<float>(a.y) * inv, t1 = static_cast<float>(a.y + a.h) * inv;
        SDL_FPoint uv[4] = {{u0, t1}, {u1, t1}, {u1, t0}, {u0, t0}};
        Push(a.texture, pos, uv, color);
    }
}

void DrawListRenderer::Push(SDL_Texture* texture, const SDL_FPoint (&pos)[4],
                            const SDL_FPoint (&uv)[4], SDL_Color color) {
    for (const SDL_FPoint& p : pos)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
    // SDL 2.26's software renderer crashes on geometry that covers a large area (about half a
    // megapixel): large quads go in pieces, their corners and UVs interpolated.
    float minX = pos[0].x, maxX = pos[0].x, minY = pos[0].y, maxY = pos[0].y;
    for (const SDL_FPoint& p : pos) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    constexpr float kPiece = 256;
    int nx = std::clamp(static_cast<int>(std::ceil((maxX - minX) / kPiece)), 1, 64);
    int ny = std::clamp(static_cast<int>(std::ceil((maxY - minY) / kPiece)), 1, 64);
    if ((maxX - minX) * (maxY - minY) < kPiece * kPiece * 2) nx = ny = 1;
    // Grid points: s across (corner 0 -> 1), t up (corner 0 -> 3).
    auto point = [&](const SDL_FPoint(&c)[4], float s, float t) {
        return Lerp(Lerp(c[0], c[1], s), Lerp(c[3], c[2], s), t);
    };
    int base = static_cast<int>(vertices_.size());
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            float s = static_cast<float>(i) / static_cast<float>(nx);
            float t = static_cast<float>(j) / static_cast<float>(ny);
            SDL_FPoint tex = point(uv, s, t);
            tex.x = Clamp01(tex.x), tex.y = Clamp01(tex.y);
            vertices_.push_back(SDL_Vertex{point(pos, s, t), color, tex});
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            int a = base + j * (nx + 1) + i, b = a + 1, c = b + nx + 1, d = a + nx + 1;
            for (int k : {a, b, c, c, d, a}) indices_.push_back(k);
        }
}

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
