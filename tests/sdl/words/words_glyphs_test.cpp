// Every text of every strings table draws without a missing-glyph box: each character's font
// has a glyph for it, and the glyph's picture is not the font's box for a missing one. Both
// with the desktop's fonts and with the browser's fonts cut to the tables' characters.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/builtins.h"
#include "platform/languages.h"
#include "platform/sdl/sdl_fonts.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSize = 40;

// The table's texts by id.
std::vector<std::pair<std::string, std::string>> TableOf(const eng::Language& l) {
    std::ifstream in(fs::path(GAME_CONTENT_DIR) / "strings" / (std::string(l.code) + ".json"));
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::pair<std::string, std::string>> out;
    const nlohmann::json doc = nlohmann::json::parse(s.str());
    for (const auto& [id, text] : doc.items()) out.emplace_back(id, text.get<std::string>());
    return out;
}

// The pixels of one glyph as SDL_ttf draws it alone, row by row (alpha only).
std::vector<Uint8> Picture(TTF_Font* font, Uint32 code) {
    std::vector<Uint8> alpha;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!s) return alpha;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return alpha;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            alpha.push_back(static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]);
    alpha.push_back(static_cast<Uint8>(rgba->w));
    SDL_FreeSurface(rgba);
    return alpha;
}

struct FontSet {
    const char* what;
    eng::sdl::FontFiles files;
};

std::vector<FontSet> FontSets() {
    const fs::path cut = CUT_FONTS_DIR;
    return {{"desktop", eng::sdl::FontFiles::FromBuildAndEnvironment()},
            {"browser", {(cut / "DejaVuSans.ttf").string(), (cut / "cjk.ttf").string(), 0}}};
}

class WordsGlyphs : public ::testing::TestWithParam<eng::Language> {};

TEST_P(WordsGlyphs, EveryTextDrawsWithoutAMissingGlyphBox) {
    for (const FontSet& set : FontSets()) {
        SCOPED_TRACE(set.what);
        ASSERT_TRUE(fs::exists(set.files.latin)) << set.files.latin;
        ASSERT_TRUE(fs::exists(set.files.cjk)) << set.files.cjk;
        eng::sdl::SdlFonts fonts(set.files);
        ASSERT_TRUE(fonts.available());
        std::set<char16_t> checked;
        for (const auto& [id, text] : TableOf(GetParam()))
            for (char16_t code : eng::Utf8ToUtf16(text)) {
                if (code == u'\n' || !checked.insert(code).second) continue;
                TTF_Font* font = fonts.FontFor(code, kSize);
                ASSERT_NE(font, nullptr);
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, code))
                    << id << ": no font has U+" << std::hex << static_cast<int>(code);
                // A code no font has draws the font's box: the glyph must look otherwise.
                if (code != u' ' && code != u'\u00a0') {
                    EXPECT_NE(Picture(font, code), Picture(font, 0xFFFF))
                        << id << ": U+" << std::hex << static_cast<int>(code) << " draws a box";
                }
            }
        EXPECT_FALSE(checked.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, WordsGlyphs,
                         ::testing::ValuesIn(eng::Languages().begin(), eng::Languages().end()),
                         [](const ::testing::TestParamInfo<eng::Language>& paramInfo) {
                             std::string code(paramInfo.param.code);
                             std::replace(code.begin(), code.end(), '-', '_');
                             return code;
                         });

}  // namespace
