// A scene's first frame finds every picture it draws made ahead: the pictures the rehearsal of
// the scenes to come ordered, once made, leave that frame nothing to make and nothing lacking.
// For the menu after the start-up screen, the level the menu loads, its final panel and
// "Again", on an upright phone, a tablet and a landscape screen, drawn by the desktop backend
// offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/runner/autoplay.h"
#include "app/runner/game_view.h"
#include "app/runner/next_scenes.h"
#include "common/scene_names.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sdl/renderer_backend.h"
#include "platform/type_registry.h"
#include "tests/sdl/helpers/fixed_step_backend.h"
#include "tests/sdl/helpers/offscreen_backend.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int w, h;
    int difficulty;
};

class SceneLoadAhead : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        eng::TypeRegistry::Instance().ResetAllStatics();
        eng::random::Seed(3);
        dir_ = fs::temp_directory_path() /
               ("ahead_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::create_directories(dir_);
        sdl_ = OffscreenBackend(GetParam().w, GetParam().h, dir_);
        ASSERT_NE(sdl_, nullptr);
        drawer_ = static_cast<eng::sdl::RendererBackend&>(*sdl_).drawer();
        ASSERT_NE(drawer_, nullptr);
        backend_ = std::make_unique<FixedStepBackend>(*sdl_);
        ads_.SetScreen(backend_->screenSize());
        engine_ = std::make_unique<eng::Engine>(*backend_, ads_);
        engine_->SetOverlay(&ads_);
        engine_->SetNextScenes([e = engine_.get()] { return runner::GuessNextScenes(*e); });
        runner::RunnerOptions ro;
        ro.autoplay = true;
        ro.difficulty = GetParam().difficulty;
        ro.levels = 2;
        bot_ = std::make_unique<runner::Autoplay>(ro, ads_, 3);
        ASSERT_TRUE(engine_->LoadScene("Startup"));
    }
    void TearDown() override {
        bot_.reset();
        engine_.reset();
        backend_.reset();
        sdl_.reset();
        fs::remove_all(dir_);
        eng::SetLogToStderr(true);
    }

    fs::path dir_;
    std::unique_ptr<eng::Backend> sdl_;
    eng::sdl::DrawListRenderer* drawer_ = nullptr;
    std::unique_ptr<FixedStepBackend> backend_;
    eng::HouseAdService ads_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<runner::Autoplay> bot_;
};

TEST_P(SceneLoadAhead, FirstFrameOfEachSceneIsCompleteAndMakesNothing) {
    eng::sdl::PictureCache& pictures = drawer_->pictures();
    long long loads = engine_->sceneLoads();
    int checked = 0, games = 0, ends = 0;
    bool over = false, overBefore = false;
    for (int frame = 0; frame < 20000 && games < 2 && !bot_->failure(); ++frame) {
        const bool first = engine_->sceneLoads() != loads;  // the frame after a load draws it
        loads = engine_->sceneLoads();
        // In play the worker has the frames' wall time; a scene's first frame has only what
        // was ordered before its load.
        if (!first) pictures.FinishPending();
        const long long made = pictures.madeAtOnce();
        bot_->Think(*engine_, *backend_->injectedInput());
        ASSERT_TRUE(engine_->RunOneFrame());
        if (first) {
            SCOPED_TRACE(engine_->sceneName());
            EXPECT_TRUE(engine_->lastFramePresented());
            EXPECT_EQ(pictures.madeAtOnce(), made) << "pictures were made in the first frame";
            EXPECT_FALSE(drawer_->incomplete()) << "a picture was lacking";
            EXPECT_FALSE(drawer_->improvable()) << "a picture was drawn from a stand-in";
            ++checked;
            games += eng::IsGameScene(engine_->sceneName());
        }
        // The frame after the one that ends a level shows its final panel: nothing of it is
        // lacking (its flying fruit take sizes of their own, small and made at once).
        if (overBefore) {
            SCOPED_TRACE("the final panel");
            EXPECT_FALSE(drawer_->incomplete()) << "a picture was lacking";
            ++ends;
        }
        const bool nowOver = runner::ReadPlay(*engine_).gameOverType != 0;
        overBefore = nowOver && !over && !first;
        over = nowOver;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(bot_->failure()) << *bot_->failure();
    EXPECT_EQ(checked, 3);  // the menu, the level and "Again"
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneLoadAhead,
                         ::testing::Values(Shape{"phone", 1080, 2340, 0},
                                           Shape{"tablet", 1536, 2048, 1},
                                           Shape{"landscape", 1920, 1080, 10}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
