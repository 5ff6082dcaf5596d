// Every HUD and menu label reads at a glance: drawn by the desktop backend offscreen, each
// label's colour against the mean of the pixels just outside its glyphs is at least 4.5:1,
// or 3:1 for text 24 pixels or larger (the counts on their badges 4.5:1 whatever their size),
// on an upright phone, a tablet and a landscape screen. The link line's dark outline stands
// 3:1 off the board, the tiles and the margin around it, and its core 3:1 off the outline; the
// help page's close hint 4.5:1 off its paper.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/game_view.h"
#include "board/draw_line_proc.h"
#include "board/make_cube.h"
#include "game/first_play_guide.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/sdl/window_backend.h"
#include "platform/type_registry.h"
#include "platform/ui_layout.h"
#include "tests/sdl/helpers/fixed_step_backend.h"
#include "tests/sdl/helpers/offscreen_backend.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    int w, h;
};
constexpr Shape kShapes[] = {{1080, 2340}, {1536, 2048}, {1920, 1080}};

// Relative luminance of an sRGB colour with channels 0..1.
float Luminance(float r, float g, float b) {
    // The sRGB curve is linear near black and a power curve above it, so a channel must be made
    // linear before it is weighted: 0.5 becomes about 0.214, not 0.5.
    auto lin = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

// The order of the arguments does not matter, as the lighter one always goes on top. Equal
// luminances give 1, and white on black gives 1.05 / 0.05 = 21.
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

class LabelContrast : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        eng::TypeRegistry::Instance().ResetAllStatics();
        // The process id keeps test processes running at once apart. The shapes within one process
        // share the path, which works because TearDown removes the folder before the next shape
        // starts.
        dir_ = fs::temp_directory_path() / ("contrast_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        sdl_ = OffscreenBackend(GetParam().w, GetParam().h, dir_);
        ASSERT_NE(sdl_, nullptr);
        backend_ = std::make_unique<FixedStepBackend>(*sdl_);
        ads_.SetScreen(backend_->screenSize());
        engine_ = std::make_unique<eng::Engine>(*backend_, ads_);
        engine_->SetOverlay(&ads_);
        ASSERT_TRUE(engine_->LoadScene("Startup"));
    }
    // Goes in the reverse order of SetUp, since the engine was built on the backend and the
    // backend on sdl_. It also runs after a failed assertion in SetUp, when some of these pointers
    // are still null.
    void TearDown() override {
        engine_.reset();
        backend_.reset();
        sdl_.reset();
        fs::remove_all(dir_);
        eng::SetLogToStderr(true);
    }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame, and one met by the final frame still counts.
    template <class F>
    bool RunUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) engine_->RunOneFrame();
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunOneFrame();
    }

    // The last frame as RGBA pixels (null on failure, with a test failure).
    SDL_Surface* Shot() {
        const std::string file = (dir_ / "shot.png").string();
        EXPECT_TRUE(backend_->SaveScreenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Relative luminance of the pixel at screen point (x, y), origin bottom-left.
    static float LuminanceAt(SDL_Surface* s, float x, float y) {
        const int px = std::clamp(static_cast<int>(x), 0, s->w - 1);
        const int row = std::clamp(s->h - 1 - static_cast<int>(y), 0, s->h - 1);
        const auto* p = static_cast<const Uint8*>(s->pixels) + row * s->pitch + px * 4;
        return Luminance(static_cast<float>(p[0]) / 255.0f, static_cast<float>(p[1]) / 255.0f,
                         static_cast<float>(p[2]) / 255.0f);
    }

    // Checks every label of the last frame against the pixels around it.
    void CheckLabels(const std::string& what) {
        SCOPED_TRACE(what);
        SDL_Surface* s = Shot();
        ASSERT_NE(s, nullptr);
        int checked = 0;
        for (const eng::DrawUIItem& item : engine_->drawList().ui) {
            if (item.kind != eng::DrawUIItem::Kind::Text || item.text.glyphs.empty()) continue;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            std::string text;
            for (const eng::DrawGlyph& g : item.text.glyphs) {
                for (const eng::Vector2& c : g.corners) {
                    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
                    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
                }
                if (g.code < 128) text += static_cast<char>(g.code);
            }
            // The band of pixels 2 to 8 pixels outside the glyphs' box.
            double r = 0, gsum = 0, b = 0;
            int n = 0;
            for (int y = static_cast<int>(y0) - 8; y <= static_cast<int>(y1) + 8; ++y)
                for (int x = static_cast<int>(x0) - 8; x <= static_cast<int>(x1) + 8; ++x) {
                    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
                    const bool inner = fx >= x0 - 2 && fx <= x1 + 2 && fy >= y0 - 2 && fy <= y1 + 2;
                    const int row = s->h - 1 - y;
                    if (inner || x < 0 || x >= s->w || row < 0 || row >= s->h) continue;
                    const auto* p = static_cast<const Uint8*>(s->pixels) + row * s->pitch + x * 4;
                    r += p[0], gsum += p[1], b += p[2];
                    ++n;
                }
            if (n == 0) continue;
            const float background =
                Luminance(static_cast<float>(r / n / 255), static_cast<float>(gsum / n / 255),
                          static_cast<float>(b / n / 255));
            const eng::Color c = item.text.color;
            const float ratio = Contrast(Luminance(c.r, c.g, c.b), background);
            // The counts on the hint and reshuffle buttons' badges: single digits.
            const bool badge =
                text.size() <= 2 && !text.empty() && text[0] >= '0' && text[0] <= '9';
            const float needed = item.text.fontSize >= 24 && !badge ? 3.0f : 4.5f;
            EXPECT_GE(ratio, needed)
                << "\"" << text << "\" (" << item.text.fontSize << " px) at " << x0 << "," << y0;
            ++checked;
        }
        SDL_FreeSurface(s);
        EXPECT_GT(checked, 0) << "no label drawn";
    }

    fs::path dir_;
    std::unique_ptr<eng::Backend> sdl_;
    std::unique_ptr<FixedStepBackend> backend_;
    eng::HouseAdService ads_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST_P(LabelContrast, MenuPagesHudAndFinalPanel) {
    ASSERT_TRUE(RunUntil([&] { return engine_->sceneName() == "Menu"; }));
    Frames(60);
    CheckLabels("main page");
    runner::FindMenu(*engine_)->OnButtonDiff(1);
    Frames(2);
    CheckLabels("level page");

    MenuScript::SelDiff = 1;
    MenuScript::SelLevel = 0;  // hints and reshuffles left: their counts show
    engine_->LoadScene("MainGame");
    ASSERT_TRUE(RunUntil([&] { return runner::ReadPlay(*engine_).startRunFlag; }));
    Frames(30);  // a clock and the tiles' counts are up
    CheckLabels("heads-up display");

    // Set by hand to bring up the final panel without playing the level; the banner becoming
    // visible is the sign to wait for.
    PlayScript::FinalFlag = true;
    ASSERT_TRUE(RunUntil([&] { return ads_.bannerVisible(); }));
    Frames(90);
    CheckLabels("final panel");
}

TEST_P(LabelContrast, TheLinkLineStandsOffTheBoardTheTilesAndTheMargin) {
    FirstPlayGuide::Skipped = true;
    ASSERT_TRUE(RunUntil([&] { return engine_->sceneName() == "Menu"; }));
    MenuScript::SelDiff = 0;
    MenuScript::SelLevel = 0;
    engine_->LoadScene("MainGame");
    ASSERT_TRUE(RunUntil([&] { return runner::ReadPlay(*engine_).startRunFlag; }));
    Frames(10);
    MakeCube* board = runner::FindBoard(*engine_);
    ASSERT_NE(board, nullptr);
    // Along the first row over its tiles, up the right margin column and back over the top
    // margin row: every kind of ground the line crosses.
    const int right = MakeCube::DefMaxX, top = MakeCube::DefMaxY;
    const eng::Vector3 points[4] = {{board->CaleLocPointX(1), board->CaleLocPointY(1), 0},
                                    {board->CaleLocPointX(right), board->CaleLocPointY(1), 0},
                                    {board->CaleLocPointX(right), board->CaleLocPointY(top), 0},
                                    {board->CaleLocPointX(1), board->CaleLocPointY(top), 0}};
    eng::SceneObject* scripts = engine_->Find("Scripts");
    ASSERT_NE(scripts, nullptr);
    // The widest, as a removal starts it; the pixels of its first frame.
    scripts->Send("SetLine0", points[0]);
    scripts->Send("SetLine1", points[1]);
    scripts->Send("SetLine2", points[2]);
    scripts->Send("SetLine3", points[3]);
    scripts->Send("StartLine", 0.45f);
    Frames(1);
    const float core = scripts->GetComponent<DrawLineProc>()->LineWidth;
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    eng::Camera* cam = engine_->mainCamera();
    int checked = 0;
    for (int seg = 0; seg < 3; ++seg) {
        const eng::Vector3 a = points[seg], b = points[seg + 1];
        const eng::Vector3 along = (b - a) / std::max((b - a).Magnitude(), 1e-6f);
        const eng::Vector3 normal{-along.y, along.x, 0};
        for (float t = 0.1f; t < 0.95f; t += 0.1f) {
            const eng::Vector3 p = a + (b - a) * t;
            auto at = [&](float w) {
                const eng::Vector3 q = cam->WorldToScreenPoint(p + normal * w);
                return LuminanceAt(s, q.x, q.y);
            };
            const float outline = core * DrawLineProc::kOutlineWidth / 2;
            const float centre = at(0), rim = at((core / 2 + outline) / 2);
            // The ground on either side: the mean of the pixels 2 to 8 pixels beyond the
            // outline, as the labels' check takes it.
            const eng::Vector3 o = cam->WorldToScreenPoint(p),
                               n1 = cam->WorldToScreenPoint(p + normal);
            eng::Vector2 dir{n1.x - o.x, n1.y - o.y};
            const float perWorld = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            dir = {dir.x / perWorld, dir.y / perWorld};
            const float edge = outline * perWorld;
            for (float side : {-1.0f, 1.0f}) {
                double r = 0, g = 0, bl = 0;
                int n = 0;
                for (float d = 2; d <= 8; d += 1) {
                    const float x = o.x + side * dir.x * (edge + d),
                                y = o.y + side * dir.y * (edge + d);
                    const int px = std::clamp(static_cast<int>(x), 0, s->w - 1);
                    const int row = std::clamp(s->h - 1 - static_cast<int>(y), 0, s->h - 1);
                    const auto* q = static_cast<const Uint8*>(s->pixels) + row * s->pitch + px * 4;
                    r += q[0], g += q[1], bl += q[2];
                    ++n;
                }
                const float ground =
                    Luminance(static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
                              static_cast<float>(bl / n / 255));
                // The dark outline reads on light ground, the bright core on dark ground.
                EXPECT_GE(std::max(Contrast(rim, ground), Contrast(centre, ground)), 3.0f)
                    << "segment " << seg << " at " << t;
            }
            EXPECT_GE(Contrast(centre, rim), 3.0f) << "core, segment " << seg << " at " << t;
            ++checked;
        }
    }
    SDL_FreeSurface(s);
    EXPECT_GT(checked, 20);
}

TEST_P(LabelContrast, TheHelpPagesCloseHintReadsOffItsPaper) {
    ASSERT_TRUE(RunUntil([&] { return engine_->sceneName() == "Menu"; }));
    Frames(40);
    runner::FindMenu(*engine_)->OnButtonHelp();
    Frames(3);
    // The hint's line across its box, less a tenth at its top and foot.
    eng::SceneObject* hint = engine_->Find("MenuPanel/Canvas/HelpObject/help_close");
    ASSERT_NE(hint, nullptr);
    const eng::UIRect r = eng::RectOf(*hint);
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    std::vector<float> l;
    for (float y = -0.4f * r.height; y <= 0.4f * r.height; y += 1)
        for (float x = -r.width / 2; x <= r.width / 2; x += 1)
            l.push_back(LuminanceAt(s, r.cx + x, r.cy + y));
    SDL_FreeSurface(s);
    std::sort(l.begin(), l.end());
    // The darkest few per cent are the letters' cores, the median the paper.
    const float ink = l[l.size() / 50], paper = l[l.size() / 2];
    EXPECT_GE(Contrast(ink, paper), 4.5f) << "ink " << ink << ", paper " << paper;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LabelContrast, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite, hence "1080x2340".
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
