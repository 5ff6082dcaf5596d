#pragma once
// Rendered glyphs packed into atlas textures, one entry per code unit and raster size.
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_handles.h"

namespace eng::sdl {

struct AtlasGlyph {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (space, unknown glyph)
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas texture
    GlyphPlacement place;
};

class GlyphAtlas {
public:
    // A page holds a few hundred glyphs; more pages as needed.
    static constexpr int kPageSize = 512;
    GlyphAtlas(SDL_Renderer* renderer, const SdlFonts& fonts);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const AtlasGlyph& Get(char16_t code, int rasterSize);

private:
    struct Page {
        TextureHandle texture;
        int shelfY = 0, shelfH = 0, penX = 0;
    };
    bool Reserve(int w, int h, Page*& page, int& x, int& y);

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    std::vector<Page> pages_;
    std::map<std::pair<int, char16_t>, AtlasGlyph> glyphs_;
};

}  // namespace eng::sdl
