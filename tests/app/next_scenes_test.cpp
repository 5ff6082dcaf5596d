// Making pictures ahead rehearses the scenes to come and changes nothing of the game: a traced
// game is the same byte for byte with and without; and a rehearsal runs again exactly when
// what the next scenes would show may have changed.
#include "app/runner/next_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner/session.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace {

namespace fs = std::filesystem;

struct TracedGame {
    const char* name;
    int difficulty, level, width, height;
};

class RehearsedTrace : public ::testing::TestWithParam<TracedGame> {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        dir = fs::temp_directory_path() /
              ("rehearsed_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::create_directories(dir);
    }
    void TearDown() override {
        eng::SetLogToStderr(true);
        fs::remove_all(dir);
    }
    // The trace of a game of two levels with the bot ("Again" between them), and how many
    // rehearsals ran.
    std::string Trace(bool rehearse, long long& rehearsals) {
        eng::TypeRegistry::Instance().ResetAllStatics();
        const TracedGame& g = GetParam();
        runner::RunnerOptions o;
        o.headless = true;
        o.seed = 11;
        o.screen = std::make_pair(g.width, g.height);
        o.autoplay = true;
        o.difficulty = g.difficulty;
        o.level = g.level;
        o.levels = 2;
        o.rehearse = rehearse;
        const fs::path trace = dir / (rehearse ? "with.jsonl" : "without.jsonl");
        o.tracePath = trace.string();
        {
            runner::Session session(o);
            if (auto err = session.Start()) {
                ADD_FAILURE() << *err;
                return {};
            }
            while (session.Step()) {
            }
            EXPECT_EQ(session.exitCode(), 0);
            rehearsals = session.engine().rehearsals();
        }
        std::ifstream in(trace);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
};

TEST_P(RehearsedTrace, IsTheSameWithAndWithout) {
    long long without = 0, with = 0;
    const std::string plain = Trace(false, without);
    const std::string rehearsed = Trace(true, with);
    EXPECT_EQ(without, 0);
    // The start-up screen, the menu, the first level; "Again" keeps the guess.
    EXPECT_GE(with, 3);
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(plain == rehearsed) << "the traces differ";
}

INSTANTIATE_TEST_SUITE_P(Games, RehearsedTrace,
                         ::testing::Values(TracedGame{"easy_phone", 0, 0, 1080, 2340},
                                           TracedGame{"middle_tablet", 1, 3, 1536, 2048},
                                           TracedGame{"hard_landscape", 10, 1, 1920, 1080}),
                         [](const auto& game) { return std::string(game.param.name); });

// When a rehearsal runs: at the end of a scene's third frame, then only once what the next
// scenes would show may differ (a selection or the screen changed).
class RehearsalWhen : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TypeRegistry::Instance().ResetAllStatics();
        eng::SetLogToStderr(false);
        engine.SetOverlay(&ads);
        engine.SetNextScenes([this] { return runner::GuessNextScenes(engine); });
        ASSERT_TRUE(engine.LoadScene("Menu"));
    }
    void TearDown() override {
        eng::SetLogToStderr(true);
        eng::TypeRegistry::Instance().ResetAllStatics();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunOneFrame();
    }
    eng::HeadlessBackend backend{[] {
        eng::HeadlessOptions o;
        o.rehearses = true;
        return o;
    }()};
    eng::HouseAdService ads;
    eng::Engine engine{backend, ads};
};

TEST_F(RehearsalWhen, TheGuessOrTheScreenChanges) {
    Frames(2);
    EXPECT_EQ(engine.rehearsals(), 0);  // a scene's first frames come first
    Frames(1);
    ASSERT_EQ(engine.rehearsals(), 1);
    // What the overlay will draw, then the selected difficulty's game scene at each of its
    // levels (two frames each).
    EXPECT_EQ(backend.framesAhead().size(), 1u + 3u * 2u);
    Frames(30);
    EXPECT_EQ(engine.rehearsals(), 1);  // nothing changed

    MenuScript::SelDiff = 1;  // a difficulty chosen: four levels
    Frames(1);
    EXPECT_EQ(engine.rehearsals(), 2);
    EXPECT_EQ(backend.framesAhead().size(), 1u + 4u * 2u);

    backend.SetScreen(1920, 1080);  // the window resized: the next scene gets the new size
    Frames(1);
    EXPECT_EQ(engine.rehearsals(), 3);
    ASSERT_FALSE(backend.framesAhead().empty());
    EXPECT_EQ(backend.framesAhead()[1].screenWidth, 1920);
    EXPECT_EQ(backend.framesAhead()[1].screenHeight, 1080);
    Frames(5);
    EXPECT_EQ(engine.rehearsals(), 3);
}

TEST_F(RehearsalWhen, NotWithABackendThatMakesNoPictures) {
    eng::HeadlessBackend plain;
    eng::Engine other(plain, ads);
    other.SetNextScenes([&other] { return runner::GuessNextScenes(other); });
    ASSERT_TRUE(other.LoadScene("Menu"));
    for (int i = 0; i < 5; ++i) other.RunOneFrame();
    EXPECT_EQ(other.rehearsals(), 0);
}

}  // namespace
