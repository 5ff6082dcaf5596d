#include "platform/sdl/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "platform/log.h"

namespace eng::sdl {

namespace {
constexpr int kPad = 1;  // transparent border between glyphs, so filtering never bleeds
}

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, const SdlFonts& fonts)
    : renderer_(renderer), fonts_(fonts) {}

bool GlyphAtlas::Reserve(int w, int h, Page*& page, int& x, int& y) {
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    Page* p = pages_.empty() ? nullptr : &pages_.back();
    if (p && p->penX + w + kPad > kPageSize) {  // next shelf
        p->shelfY += p->shelfH;
        p->shelfH = 0;
        p->penX = 0;
    }
    if (!p || p->shelfY + h + kPad > kPageSize) {
        TextureHandle t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize));
        if (!t) {
            Log(std::string("Text: cannot create a glyph atlas: ") + SDL_GetError());
            return false;
        }
        std::vector<Uint32> clear(static_cast<size_t>(kPageSize) * kPageSize, 0);
        SDL_UpdateTexture(t.get(), nullptr, clear.data(), kPageSize * 4);
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        pages_.push_back(Page{std::move(t), 0, 0, 0});
        p = &pages_.back();
    }
    x = p->penX;
    y = p->shelfY;
    p->penX += w + kPad;
    p->shelfH = std::max(p->shelfH, h + kPad);
    page = p;
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(char16_t code, int rasterSize) {
    auto key = std::make_pair(rasterSize, code);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    g.place = fonts_.Place(code, rasterSize);
    if (g.place.font && code != u' ') {
        SurfaceHandle s(
            TTF_RenderGlyph32_Blended(g.place.font, code, SDL_Color{255, 255, 255, 255}));
        SurfaceHandle argb(s ? SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                             : nullptr);
        Page* page = nullptr;
        if (argb && argb->w > 0 && argb->h > 0 && Reserve(argb->w, argb->h, page, g.x, g.y)) {
            SDL_Rect r{g.x, g.y, argb->w, argb->h};
            SDL_UpdateTexture(page->texture.get(), &r, argb->pixels, argb->pitch);
            g.texture = page->texture.get();
            g.w = argb->w;
            g.h = argb->h;
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng::sdl
