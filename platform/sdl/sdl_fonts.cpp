#include "platform/sdl/sdl_fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/log.h"

namespace eng::sdl {

namespace {

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

FontFiles FontFiles::FromBuildAndEnvironment() {
    FontFiles f{GAME_FONT_LATIN, GAME_FONT_CJK, GAME_FONT_CJK_INDEX};
    if (const char* v = std::getenv("GAME_FONT_LATIN"); v && *v) f.latin = v;
    if (const char* v = std::getenv("GAME_FONT_CJK"); v && *v) {
        f.cjk = v;
        f.cjkIndex = 0;
    }
    if (const char* v = std::getenv("GAME_FONT_CJK_INDEX"); v && *v)
        f.cjkIndex = std::clamp(std::atoi(v), 0, 64);
    return f;
}

SdlFonts::SdlFonts(FontFiles files) : files_(std::move(files)) {
    if (TTF_Init() != 0) {
        Log(std::string("Fonts: SDL_ttf cannot start: ") + TTF_GetError() + "; text is not drawn");
        return;
    }
    std::error_code ec;
    ok_ = !files_.latin.empty() && std::filesystem::is_regular_file(files_.latin, ec);
    if (!ok_) {
        Log("Fonts: Latin font \"" + files_.latin +
            "\" not found (install fonts-dejavu-core or set GAME_FONT_LATIN); text is not drawn");
        return;
    }
    cjkOk_ = !files_.cjk.empty() && std::filesystem::is_regular_file(files_.cjk, ec);
    if (!cjkOk_)
        Log("Fonts: CJK font \"" + files_.cjk +
            "\" not found (install fonts-wqy-microhei or set GAME_FONT_CJK); Chinese, Japanese "
            "and Korean text shows boxes");
    // Open one size now, so a broken file is reported at start-up.
    if (!At(32).latin) ok_ = false;
}

SdlFonts::~SdlFonts() {
    for (auto& [size, f] : faces_) {
        if (f.latin) TTF_CloseFont(f.latin);
        if (f.cjk) TTF_CloseFont(f.cjk);
    }
    if (TTF_WasInit()) TTF_Quit();
}

int SdlFonts::RasterSize(float size) {
    if (!(size > 0)) return 1;
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

SdlFonts::Faces& SdlFonts::At(int rasterSize) const {
    auto it = faces_.find(rasterSize);
    if (it != faces_.end()) return it->second;
    Faces f;
    if (ok_) {
        f.latin = TTF_OpenFont(files_.latin.c_str(), rasterSize);
        if (!f.latin) Log("Fonts: cannot open \"" + files_.latin + "\": " + TTF_GetError());
        // Glyphs are placed one by one: no kerning between them.
        if (f.latin) TTF_SetFontKerning(f.latin, 0);
    }
    return faces_.emplace(rasterSize, f).first->second;
}

TTF_Font* SdlFonts::FontFor(char16_t code, int rasterSize) const {
    Faces& f = At(rasterSize);
    if (f.latin && TTF_GlyphIsProvided32(f.latin, code)) return f.latin;
    // The CJK font opens at a size when a text first needs it there: a text in Latin letters
    // only never holds its faces.
    if (ok_ && cjkOk_ && !f.cjkTried) {
        f.cjkTried = true;
        f.cjk = TTF_OpenFontIndex(files_.cjk.c_str(), rasterSize, files_.cjkIndex);
        if (f.cjk) {
            TTF_SetFontKerning(f.cjk, 0);
        } else {
            Log("Fonts: cannot open \"" + files_.cjk + "\": " + TTF_GetError());
            cjkOk_ = false;
        }
    }
    if (f.cjk && TTF_GlyphIsProvided32(f.cjk, code)) return f.cjk;
    return f.latin;
}

GlyphPlacement SdlFonts::Place(char16_t code, int rasterSize) const {
    auto key = std::make_pair(rasterSize, code);
    auto it = placements_.find(key);
    if (it != placements_.end()) return it->second;
    GlyphPlacement p;
    if (code != u'\n' && !IsSurrogate(code)) p.font = FontFor(code, rasterSize);
    if (p.font) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(p.font, code, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            p.advance = advance;
            p.offsetX = std::min(0, minx);
            // Baselines line up: the line's baseline is the Latin font's ascent below its top.
            p.top = TTF_FontAscent(At(rasterSize).latin) - TTF_FontAscent(p.font);
        } else {
            p.font = nullptr;
        }
    }
    return placements_.emplace(key, p).first->second;
}

int SdlFonts::LineHeightPixels(int rasterSize) const {
    const Faces& f = At(rasterSize);
    return f.latin ? TTF_FontHeight(f.latin)
                   : static_cast<int>(std::lround(static_cast<float>(rasterSize) * 1.2f));
}

float SdlFonts::Advance(char16_t code, float size) const {
    if (!ok_) return FixedFontMetrics().Advance(code, size);
    int raster = RasterSize(size);
    return static_cast<float>(Place(code, raster).advance) * size / static_cast<float>(raster);
}

float SdlFonts::LineHeight(float size) const {
    if (!ok_) return size * 1.2f;
    int raster = RasterSize(size);
    return static_cast<float>(LineHeightPixels(raster)) * size / static_cast<float>(raster);
}

}  // namespace eng::sdl
