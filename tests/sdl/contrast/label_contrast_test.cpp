// Every HUD and menu label reads at a glance: drawn by the desktop backend offscreen, each
// label's colour against the mean of the pixels just outside its glyphs is at least 4.5:1,
// or 3:1 for text 24 pixels or larger, on an upright phone, a tablet and a landscape screen.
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
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/sdl/window_backend.h"
#include "platform/type_registry.h"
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

    // Checks every label of the last frame against the pixels around it.
    void CheckLabels(const std::string& what) {
        SCOPED_TRACE(what);
        const std::string file = (dir_ / "shot.png").string();
        ASSERT_TRUE(backend_->SaveScreenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        ASSERT_NE(raw, nullptr);
        // RGBA32 puts the bytes in memory as R, G, B, A on any byte order, which the p[0] to p[2]
        // reads below rely on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        int checked = 0;
        for (const eng::DrawUIItem& item : engine_->drawList().ui) {
            if (item.kind != eng::DrawUIItem::Kind::Text || item.text.glyphs.empty()) continue;
            // The box starts inside out, so the first corner sets all four sides.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            std::string text;
            for (const eng::DrawGlyph& g : item.text.glyphs) {
                for (const eng::Vector2& c : g.corners) {
                    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
                    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
                }
                // Only ASCII goes into the failure message; other glyphs still widen the box.
                if (g.code < 128) text += static_cast<char>(g.code);
            }
            // The band of pixels 2 to 8 pixels outside the glyphs' box.
            double r = 0, gsum = 0, b = 0;
            int n = 0;
            for (int y = static_cast<int>(y0) - 8; y <= static_cast<int>(y1) + 8; ++y)
                for (int x = static_cast<int>(x0) - 8; x <= static_cast<int>(x1) + 8; ++x) {
                    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
                    // For a box from x 100 to 150, columns 92 to 158 are scanned and 98 to 152
                    // skipped on the rows beside the text, leaving six columns on each side.
                    const bool inner = fx >= x0 - 2 && fx <= x1 + 2 && fy >= y0 - 2 && fy <= y1 + 2;
                    // The draw list's y runs up and the image's rows run down: on a 2340 pixel
                    // high screen, y 0 is row 2339.
                    const int row = s->h - 1 - y;
                    if (inner || x < 0 || x >= s->w || row < 0 || row >= s->h) continue;
                    const auto* p = static_cast<const Uint8*>(s->pixels) + row * s->pitch + x * 4;
                    r += p[0], gsum += p[1], b += p[2];
                    ++n;
                }
            // A label whose whole band lies off the screen has no background to compare with and
            // is not counted as checked.
            if (n == 0) continue;
            const float background =
                Luminance(static_cast<float>(r / n / 255), static_cast<float>(gsum / n / 255),
                          static_cast<float>(b / n / 255));
            const eng::Color c = item.text.color;
            const float ratio = Contrast(Luminance(c.r, c.g, c.b), background);
            const float needed = item.text.fontSize >= 24 ? 3.0f : 4.5f;
            EXPECT_GE(ratio, needed)
                << "\"" << text << "\" (" << item.text.fontSize << " px) at " << x0 << "," << y0;
            ++checked;
        }
        SDL_FreeSurface(s);
        // Without this, a page that drew no labels would pass.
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

INSTANTIATE_TEST_SUITE_P(Shapes, LabelContrast, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite, hence "1080x2340".
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
