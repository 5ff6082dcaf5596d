#pragma once
// The fonts text is drawn with (a Latin font and a CJK font, picked per glyph) and the metrics
// that lay text out exactly as it is drawn: the pen advances by each glyph's advance, the line
// is the Latin font's height.
#include <map>
#include <string>

#include "platform/fonts.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

namespace eng::sdl {

struct FontFiles {
    std::string latin, cjk;
    int cjkIndex = 0;
    // The build's fonts, overridden by GAME_FONT_LATIN, GAME_FONT_CJK, GAME_FONT_CJK_INDEX.
    static FontFiles FromBuildAndEnvironment();
};

// Where a glyph's picture sits in its quad, in raster pixels at the raster size.
struct GlyphPlacement {
    TTF_Font* font = nullptr;
    int advance = 0;
    int offsetX = 0;  // left edge of the rendered glyph from the pen (min(0, minx))
    int top = 0;      // top edge of the rendered glyph below the line's top
};

class SdlFonts : public FontMetrics {
public:
    explicit SdlFonts(FontFiles files);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    float Advance(char16_t code, float size) const override;
    float LineHeight(float size) const override;

    [[nodiscard]] bool available() const { return ok_; }
    // Glyphs are rasterised at whole pixel sizes; layout at other sizes scales from them.
    static int RasterSize(float size);
    // The font that draws the code unit at a raster size (Latin unless only the CJK font has it).
    TTF_Font* FontFor(char16_t code, int rasterSize) const;
    [[nodiscard]] GlyphPlacement Place(char16_t code, int rasterSize) const;
    [[nodiscard]] int LineHeightPixels(int rasterSize) const;

private:
    struct Faces {
        TTF_Font* latin = nullptr;
        TTF_Font* cjk = nullptr;  // opened when first needed
        bool cjkTried = false;
    };
    Faces& At(int rasterSize) const;

    FontFiles files_;
    bool ok_ = false;
    mutable bool cjkOk_ = false;  // cleared when the file turns out unreadable
    mutable std::map<int, Faces> faces_;
    mutable std::map<std::pair<int, char16_t>, GlyphPlacement> placements_;
};

}  // namespace eng::sdl
