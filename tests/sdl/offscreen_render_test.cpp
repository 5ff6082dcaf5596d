// The desktop backend drawing real scenes offscreen: sprites where the camera puts them, text
// drawn as the fonts lay it out, glyphs following the mesh effects that move them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/builtins.h"
#include "platform/digest.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/sdl/renderer_backend.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/window_backend.h"
#include "platform/type_registry.h"
#include "support/log_capture.h"

// Moves every glyph of its label by `shift` pixels.
class GlyphShift : public eng::MeshEffect {
public:
    static inline eng::Vector2 shift{150, 0};
    void ModifyMesh(eng::MeshBuilder& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            eng::MeshVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += shift.x;
            v.position.y += shift.y;
            vh.SetUIVertex(v, i);
        }
    }
    void AddDrawInputs(eng::Digest& d) const override { d.Add(shift); }
    static void Describe(eng::TypeBuilder<GlyphShift>&) {}
};
ENG_COMPONENT(GlyphShift);

namespace {

constexpr int kW = 540, kH = 960;

std::string Scene(const std::string& labelText, bool shifted) {
    return R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0, 0, 0.5, 1]}]},
      {"name": "Kiwi", "position": [-2, 2, 0],
       "components": [{"type": "SpriteRenderer", "sprite": "CellsSprite/Fruit0/fc_kiwi", "size": [1.5, 1.5]}]},
      {"name": "Card", "position": [2, -2, 0],
       "components": [{"type": "SpriteRenderer", "sprite": "Genal/Fc1/tile_card", "size": [1.5, 1.5]}]},
      {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[-3, -4, 0], [3, -4, 0]],
         "startWidth": 0.3, "endWidth": 0.3, "color": [0, 1, 0, 1]}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceWidth": 540, "referenceHeight": 960}],
       "children": [
        {"name": "Label", "components": [
          {"type": "UILayout", "anchor": [0.5, 1], "offset": [0, -100], "size": [500, 80]},
          {"type": "Text", "text": ")" +
           labelText + R"(", "fontSize": 40, "color": [1, 1, 1, 1]})" +
           (shifted ? R"(, {"type": "GlyphShift"})" : "") + R"(]},
        {"name": "Swatch", "components": [
          {"type": "UILayout", "anchor": [0, 0], "pivot": [0, 0], "offset": [10, 10], "size": [60, 40]},
          {"type": "Image", "color": [1, 0, 0, 1]}]}
      ]}
    ]})";
}

// One card (or kiwi) sprite at the origin, turned TURN degrees about the view axis.
std::string SpriteScene(const char* picture, float size, float turn, bool flipX) {
    return std::string(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0, 0, 0.5, 1]}]},
      {"name": "Card", "rotation": [0, 0, )") +
           std::to_string(turn) + R"(],
       "components": [{"type": "SpriteRenderer", "sprite": ")" +
           picture + R"(", "size": [)" + std::to_string(size) + ", " + std::to_string(size) +
           R"(], "flipX": )" + (flipX ? "true" : "false") + "}]}]}";
}

bool IsCream(SDL_Color c) {
    return c.r > 200 && c.g > 190 && c.b > 150;
}

struct Shot {
    SDL_Surface* s = nullptr;
    ~Shot() {
        if (s) SDL_FreeSurface(s);
    }
    // The pixel at engine coordinates (origin bottom-left).
    SDL_Color At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    bool IsBackground(int x, int y) const {
        SDL_Color c = At(x, y);
        return c.r < 8 && c.g < 8 && c.b > 120 && c.b < 136;
    }
    [[nodiscard]] bool SamePixels(const Shot& o) const {
        for (int y = 0; y < s->h; ++y)
            if (std::memcmp(static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                            static_cast<const Uint8*>(o.s->pixels) + y * o.s->pitch,
                            static_cast<size_t>(s->w) * 4) != 0)
                return false;
        return true;
    }
    // Columns [x0, x1) of rows [y0, y1) that hold a bright (text) pixel.
    std::pair<int, int> InkColumns(int y0, int y1) const {
        int lo = s->w, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Color c = At(x, y);
                if (c.r > 100 && c.g > 100) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        return {lo, hi + 1};
    }
};

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TypeRegistry::Instance().ResetAllStatics();
        dir_ =
            std::filesystem::temp_directory_path() / ("sdl_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::sdl::Options o;
        o.offscreen = true;
        o.width = kW;
        o.height = kH;
        o.prefsPath = (dir_ / "prefs.sqlite").string();
        backend = eng::sdl::CreateBackend(o);
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<eng::Engine>(*backend, ads);
        engine->SetOverlay(&ads);
    }
    void TearDown() override {
        engine.reset();
        backend.reset();
        std::filesystem::remove_all(dir_);
    }
    void Load(const std::string& label, bool shifted = false) {
        ASSERT_TRUE(engine->LoadSceneFromText("T", Scene(label, shifted)));
        for (int i = 0; i < 3; ++i) engine->RunOneFrame();
    }
    void Capture(Shot& shot) {
        std::string file = (dir_ / "shot.png").string();
        ASSERT_TRUE(backend->SaveScreenshot(file));
        if (const char* keep = std::getenv("SDL_TEST_SHOTS_DIR")) {  // to look at them
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::filesystem::copy_file(
                file, std::string(keep) + "/" + name + std::to_string(++shots_) + ".png",
                std::filesystem::copy_options::overwrite_existing);
        }
        SDL_Surface* raw = IMG_Load(file.c_str());
        ASSERT_NE(raw, nullptr);
        shot.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_EQ(shot.s->w, kW);
        ASSERT_EQ(shot.s->h, kH);
    }
    void LoadSprite(const char* picture, float size, float turn = 0, bool flipX = false) {
        ASSERT_TRUE(engine->LoadSceneFromText("S", SpriteScene(picture, size, turn, flipX)));
        for (int i = 0; i < 3; ++i) engine->RunOneFrame();
    }
    eng::Vector2 ScreenOf(const char* object) {
        eng::Vector3 p =
            engine->mainCamera()->WorldToScreenPoint(engine->Find(object)->transform().position());
        return {p.x, p.y};
    }

    std::unique_ptr<eng::Backend> backend;
    eng::HouseAdService ads;
    std::unique_ptr<eng::Engine> engine;
    LogCapture log;
    std::filesystem::path dir_;

private:
    int shots_ = 0;
};

TEST_F(OffscreenRender, SpritesUiAndTextLandWhereTheEnginePutsThem) {
    Load("Orchard");
    EXPECT_EQ(engine->screen().width, kW);
    EXPECT_EQ(engine->screen().height, kH);
    Shot shot;
    Capture(shot);

    // Each sprite covers its projected centre; the corners of the screen show the background.
    for (const char* name : {"Kiwi", "Card"}) {
        eng::Vector2 c = ScreenOf(name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(shot.IsBackground(static_cast<int>(c.x), static_cast<int>(c.y)));
    }
    EXPECT_TRUE(shot.IsBackground(2, kH - 3));
    EXPECT_TRUE(shot.IsBackground(kW - 3, kH / 2));
    // The card is cream; the line is a plain green quad.
    eng::Vector2 card = ScreenOf("Card");
    SDL_Color centre = shot.At(static_cast<int>(card.x), static_cast<int>(card.y));
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 190);
    eng::Vector3 mid = engine->mainCamera()->WorldToScreenPoint({1, -4, 0});
    SDL_Color line = shot.At(static_cast<int>(mid.x), static_cast<int>(mid.y));
    EXPECT_EQ(line.g, 255);
    EXPECT_EQ(line.r, 0);
    EXPECT_TRUE(shot.IsBackground(static_cast<int>(mid.x), static_cast<int>(mid.y) + 30));
    // The red swatch at the bottom left, with y up.
    SDL_Color swatch = shot.At(40, 30);
    EXPECT_EQ(swatch.r, 255);
    EXPECT_EQ(swatch.g, 0);
    EXPECT_TRUE(shot.IsBackground(40, kH - 30));
    // Text ink inside the label's rows.
    auto [lo, hi] = shot.InkColumns(kH - 140, kH - 60);
    EXPECT_LT(lo, kW / 2);
    EXPECT_GT(hi, kW / 2);
    EXPECT_TRUE(log.lines.empty()) << log.first();
}

TEST_F(OffscreenRender, TextInkIsAsWideAsSdlTtfDrawsTheSameString) {
    const std::string label = "Orchard Pairs 1234";
    Load(label);
    Shot shot;
    Capture(shot);
    auto [lo, hi] = shot.InkColumns(kH - 140, kH - 60);

    const auto& ui = engine->drawList().ui;
    auto text = std::find_if(ui.begin(), ui.end(), [](const eng::DrawUIItem& i) {
        return i.kind == eng::DrawUIItem::Kind::Text;
    });
    ASSERT_NE(text, ui.end());
    TTF_Font* font =
        TTF_OpenFont(GAME_FONT_LATIN, eng::sdl::SdlFonts::RasterSize(text->text.fontSize));
    ASSERT_NE(font, nullptr);
    TTF_SetFontKerning(font, 0);
    SDL_Surface* ref = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(ref, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(ref, SDL_PIXELFORMAT_RGBA32, 0);
    int refLo = rgba->w, refHi = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] > 100) {
                refLo = std::min(refLo, x);
                refHi = std::max(refHi, x);
            }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(ref);
    TTF_CloseFont(font);
    EXPECT_NEAR(hi - lo, refHi + 1 - refLo, 2);
    // Laid out centred, so the ink is centred too.
    EXPECT_NEAR((lo + hi) / 2.0, kW / 2.0, 3);
}

TEST_F(OffscreenRender, GlyphsFollowTheMeshEffectThatMovesThem) {
    Load("WWW");
    Shot plain;
    Capture(plain);
    auto before = plain.InkColumns(kH - 140, kH - 60);
    Load("WWW", /*shifted=*/true);
    Shot moved;
    Capture(moved);
    auto after = moved.InkColumns(kH - 140, kH - 60);
    EXPECT_NEAR(after.first - before.first, 150, 1);
    EXPECT_NEAR(after.second - before.second, 150, 1);
}

TEST_F(OffscreenRender, ChineseTextIsDrawnWithTheCjkFont) {
    Load("果园配对");
    Shot shot;
    Capture(shot);
    auto [lo, hi] = shot.InkColumns(kH - 140, kH - 60);
    // Four full-width glyphs at 40 px: about 160 px of ink, not four narrow boxes.
    EXPECT_GT(hi - lo, 140);
    EXPECT_NEAR(engine->fonts().Advance(u'果', 40), 40, 2);
}

TEST_F(OffscreenRender, AMissingPictureIsReportedOnceAndNothingElseBreaks) {
    ASSERT_TRUE(engine->LoadSceneFromText("T", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Nowhere/none"}]},
      {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "../../etc/passwd"}]}]})"));
    for (int i = 0; i < 5; ++i) engine->RunOneFrame();
    int reports = 0;
    for (const auto& l : log.lines) reports += l.find("Pictures:") != std::string::npos;
    EXPECT_EQ(reports, 2);
}

// The test command runs these tests again with SDL_RENDER_DRIVER=opengl: they must then draw
// with it, not fall back to the software renderer unseen.
TEST_F(OffscreenRender, DrawsWithTheRendererTheEnvironmentNames) {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    const bool software = !driver || !*driver || std::string(driver) == "software";
    auto* sdl = dynamic_cast<eng::sdl::RendererBackend*>(backend.get());
    ASSERT_NE(sdl, nullptr);
    ASSERT_NE(sdl->drawer(), nullptr);
    EXPECT_EQ(sdl->drawer()->software(), software);
}

TEST_F(OffscreenRender, AMirroredSpriteIsTheMirrorImageOfThePlainOne) {
    LoadSprite("CellsSprite/Fruit0/fc_kiwi", 3);
    Shot plain;
    Capture(plain);
    const eng::DrawQuad& q = engine->drawList().world.at(0);
    float minX = std::min(q.corners[0].x, q.corners[1].x);
    float maxX = std::max(q.corners[0].x, q.corners[1].x);
    int x0 = static_cast<int>(std::lround(minX)), w = static_cast<int>(std::lround(maxX - minX));
    LoadSprite("CellsSprite/Fruit0/fc_kiwi", 3, 0, /*flipX=*/true);
    Shot mirrored;
    Capture(mirrored);

    int differing = 0, inked = 0;
    for (int y = kH / 2 - 60; y < kH / 2 + 60; y += 3)
        for (int x = x0; x < x0 + w; ++x) {
            SDL_Color a = plain.At(x, y), b = mirrored.At(2 * x0 + w - 1 - x, y);
            inked += !plain.IsBackground(x, y);
            differing +=
                std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
        }
    EXPECT_GT(inked, 1000);  // the picture is there, not only background
    EXPECT_EQ(differing, 0);
    // And the kiwi is not symmetric, so the comparison means something.
    int asymmetric = 0;
    for (int x = x0; x < x0 + w; ++x) {
        SDL_Color a = plain.At(x, kH / 2), b = plain.At(2 * x0 + w - 1 - x, kH / 2);
        asymmetric += std::abs(a.g - b.g) > 10;
    }
    EXPECT_GT(asymmetric, 5);
}

// Turned sprites go through the triangle rasteriser, growing ones are drawn scaled while
// their size is new, and a turned one far larger than the output is drawn in pieces (the
// software renderer crashes on a single triangle that large).
TEST_F(OffscreenRender, TurnedGrowingAndHugeSpritesCoverWhereTheyAre) {
    struct Case {
        const char* name;
        float size, turn, growth;  // world units, degrees, world units per frame
    };
    const Case cases[] = {
        {"upright", 2, 0, 0},
        {"turned", 2, 30, 0},
        {"growing", 1.5f, 0, 0.07f},
        {"huge and turned", 40, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSprite("Genal/Fc1/tile_card", c.size, c.turn);
        auto* sprite = engine->Find("Card")->GetComponent<eng::SpriteRenderer>();
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            float size = c.size + c.growth * static_cast<float>(frame);
            sprite->size = {size, size};
            engine->RunOneFrame();
            Shot shot;
            Capture(shot);
            eng::Vector2 at = ScreenOf("Card");
            int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
            EXPECT_TRUE(IsCream(shot.At(cx, cy)));
            if (c.size > 10) {
                for (auto [x, y] : {std::pair{2, 2}, {kW - 3, 2}, {2, kH - 3}, {kW - 3, kH - 3}})
                    EXPECT_TRUE(IsCream(shot.At(x, y))) << x << "," << y;
                continue;
            }
            float left = 1e9f, right = -1e9f, top = -1e9f;
            for (const eng::Vector2& p : engine->drawList().world.at(0).corners)
                left = std::min(left, p.x), right = std::max(right, p.x), top = std::max(top, p.y);
            int r = static_cast<int>(right), l = static_cast<int>(left), t = static_cast<int>(top);
            if (c.turn == 0) {  // just inside the right edge the card, just beyond it background
                EXPECT_FALSE(shot.IsBackground(r - 8, cy));
                EXPECT_TRUE(shot.IsBackground(r + 3, cy));
            } else {  // the corners of its bounding box are outside a turned quad
                EXPECT_TRUE(shot.IsBackground(l + 6, t - 6));
                EXPECT_TRUE(shot.IsBackground(r - 6, t - 6));
            }
        }
    }
    EXPECT_TRUE(log.lines.empty()) << log.first();
}

// The software renderer keeps the last frame in its output and draws only what changed: a
// frame drawn that way looks exactly like one drawn whole, and a change shows at once.
TEST_F(OffscreenRender, AFrameDrawnOverTheLastOneMatchesAWholeDrawAndShowsChanges) {
    ASSERT_TRUE(engine->LoadSceneFromText("T", Scene("Orchard", false)));
    engine->RunOneFrame();  // the first frame of the scene: nothing kept yet
    Shot whole;
    Capture(whole);
    engine->RunOneFrame();
    engine->RunOneFrame();
    Shot kept;
    Capture(kept);
    EXPECT_TRUE(kept.SamePixels(whole));

    eng::Vector2 before = ScreenOf("Kiwi");
    engine->Find("Kiwi")->transform().SetPosition({2, 2, 0});  // to an empty place
    engine->RunOneFrame();
    Shot moved;
    Capture(moved);
    eng::Vector2 after = ScreenOf("Kiwi");
    EXPECT_TRUE(moved.IsBackground(static_cast<int>(before.x), static_cast<int>(before.y)));
    EXPECT_FALSE(moved.IsBackground(static_cast<int>(after.x), static_cast<int>(after.y)));
    engine->RunOneFrame();
    engine->RunOneFrame();
    Shot keptAgain;
    Capture(keptAgain);
    EXPECT_TRUE(keptAgain.SamePixels(moved));
}

}  // namespace
