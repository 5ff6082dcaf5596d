// Pictures and outputs past what the renderer handles: an SVG or PNG too large in bytes or
// pixels is refused with one log line, and an output larger than the renderer supports is
// made smaller with its shape kept, its pictures drawn scaled instead of failing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/sdl/window_backend.h"
#include "platform/type_registry.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// A scene whose camera sees PICTURE as a sprite SIZE metres wide, over a blue background.
std::string SpriteScene(const std::string& picture, float size) {
    return R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0, 0, 0.5, 1]}]},
      {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": ")" +
           picture + R"(", "size": [)" + std::to_string(size) + ", " + std::to_string(size) +
           "]}]}]}";
}

class PictureBounds : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TypeRegistry::Instance().ResetAllStatics();
        content = fs::temp_directory_path() /
                  ("picture_bounds_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(content / "resources" / "Big");
        fs::copy_file(fs::path(GAME_CONTENT_DIR) / "resources/Genal/Fc1/tile_card.svg",
                      content / "resources" / "Big" / "card.svg");
    }
    void TearDown() override {
        engine.reset();
        backend.reset();
        fs::remove_all(content);
    }
    void Start(int width, int height) {
        eng::sdl::Options o;
        o.offscreen = true;
        o.width = width;
        o.height = height;
        o.prefsPath = (content / "prefs.sqlite").string();
        o.contentDir = content.string();
        backend = eng::sdl::CreateBackend(o);
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<eng::Engine>(*backend, ads);
    }
    void Show(const std::string& picture, float size) {
        ASSERT_TRUE(engine->LoadSceneFromText("S", SpriteScene(picture, size)));
        for (int i = 0; i < 3; ++i) engine->RunOneFrame();
    }
    // The colour at the middle of the last frame.
    SDL_Color Middle() {
        const std::string file = (content / "shot.png").string();
        EXPECT_TRUE(backend->SaveScreenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        SDL_Color c{};
        if (!raw) return c;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        const Uint8* p =
            static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch + s->w / 2 * 4;
        c = {p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }
    int LinesWith(const std::string& needle) const {
        int n = 0;
        for (const auto& l : log.lines) n += l.find(needle) != std::string::npos;
        return n;
    }

    fs::path content;
    std::unique_ptr<eng::Backend> backend;
    eng::HouseAdService ads;
    std::unique_ptr<eng::Engine> engine;
    LogCapture log;
};

// Refused by its file's size, before it is read: one line, naming the bytes.
TEST_F(PictureBounds, AFiftyMegabyteSvgIsRefusedByItsSizeWithOneLine) {
    {
        std::ofstream svg(content / "resources/Big/huge.svg", std::ios::binary);
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
        const std::string rect = R"(<rect x="1" y="1" width="98" height="98" fill="#f80"/>)";
        for (std::size_t written = 0; written < 50u << 20; written += rect.size()) svg << rect;
        svg << "</svg>";
    }
    Start(540, 960);
    Show("Big/huge", 4);
    engine->RunOneFrame();
    EXPECT_EQ(LinesWith("Big/huge"), 1);
    EXPECT_EQ(LinesWith("bytes"), 1);
}

TEST_F(PictureBounds, APngOfTooManyPixelsIsRefusedBeforeItIsDecoded) {
    // A valid PNG header that promises 100000 x 100000 pixels (40 GB once decoded).
    const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,
                                    13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0,    1,
                                    0x86, 0xa0, 8,   6,   0,    0,    0,    0xa8, 0x52, 0x0b, 0xc8};
    std::ofstream(content / "resources/Big/wide.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
    Start(540, 960);
    Show("Big/wide", 4);
    engine->RunOneFrame();
    EXPECT_EQ(LinesWith("Big/wide"), 1);
    EXPECT_EQ(LinesWith("100000x100000"), 1);
}

TEST_F(PictureBounds, AnOutputPastTheRendererIsMadeSmallerAndStillDrawn) {
    Start(16384, 2048);
    const eng::ScreenSize s = backend->screenSize();
    EXPECT_LE(s.width, 8192);
    EXPECT_EQ(s.width, s.height * 8);  // the same shape
    EXPECT_EQ(LinesWith("16384x2048"), 1);
    Show("Big/card", 40);  // covers the whole output
    const SDL_Color c = Middle();
    EXPECT_GT(c.r, 150) << "the picture was not drawn";
}

}  // namespace
