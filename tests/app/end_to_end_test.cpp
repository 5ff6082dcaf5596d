// The whole game on the headless backend, driven by the autoplay player through the real
// menu and taps: every difficulty and level the menu offers, on a wide, a middle and a
// narrow screen, with the best time stored and read back on the next start.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/game_view.h"
#include "app/runner/session.h"
#include "game/play_script.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    int w, h;
};
constexpr Screen kScreens[] = {
    {"wide", 1536, 2048}, {"middle", 1080, 1920}, {"narrow", 1080, 2340}};

struct LevelCase {
    int difficulty, level;
    Screen screen;
};

std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> out;
    for (const Screen& s : kScreens) {
        for (int l = 0; l < 3; ++l) out.push_back({0, l, s});
        for (int l = 0; l < 4; ++l) out.push_back({1, l, s});
        for (int l = 0; l < 3; ++l) out.push_back({10, l, s});
    }
    return out;
}

// Runs one process-like session: class-wide fields start from their process-start values.
int RunSession(const runner::RunnerOptions& o, runner::Session** keep = nullptr) {
    eng::TypeRegistry::Instance().ResetAllStatics();
    static std::unique_ptr<runner::Session> last;
    last = std::make_unique<runner::Session>(o);
    if (auto err = last->Start()) {
        ADD_FAILURE() << *err;
        return -1;
    }
    while (last->Step()) {
    }
    if (keep) *keep = last.get();
    return last->exitCode();
}

class EndToEnd : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        dir = fs::temp_directory_path() /
              ("e2e_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(dir);
    }
    void TearDown() override {
        eng::SetLogToStderr(true);
        fs::remove_all(dir);
    }
    fs::path dir;
    static inline int counter = 0;
};

TEST_P(EndToEnd, StartUpThroughTheMenuToAFinishedLevel) {
    const LevelCase& c = GetParam();
    runner::RunnerOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 1000 + static_cast<unsigned>(c.difficulty * 10 + c.level);
    o.screen = std::make_pair(c.screen.w, c.screen.h);
    o.difficulty = c.difficulty;
    o.level = c.level;
    o.fps = 30;
    o.maxFrames = 30 * 60 * 8;  // eight minutes of play per level at most
    o.mistakes = 0.1f;
    o.useHints = true;
    o.prefsPath = (dir / "prefs.json").string();
    runner::Session* s = nullptr;
    ASSERT_EQ(RunSession(o, &s), 0);
    std::string key = "RecordTime" + std::to_string(c.difficulty) + "_" + std::to_string(c.level);
    eng::FilePreferenceStore stored(o.prefsPath);
    EXPECT_GE(stored.GetFloat(key), 5.0f) << key;
    EXPECT_EQ(stored.GetInt("RecordCount" + key.substr(10)), 1);
    // The hint and reshuffle flow was really played where the level allows it.
    ASSERT_TRUE(s->bot());
    ASSERT_EQ(s->bot()->levels().size(), 1u);
    const runner::LevelSummary& played = s->bot()->levels()[0];
    EXPECT_EQ(played.hints > 0, c.level <= 1) << played.hints << " hints";
    EXPECT_EQ(played.reshuffles > 0, c.level <= 1) << played.reshuffles << " reshuffles";
}

INSTANTIATE_TEST_SUITE_P(EveryMenuLevel, EndToEnd, ::testing::ValuesIn(AllLevels()),
                         [](const auto& paramInfo) {
                             return std::string(paramInfo.param.screen.name) + "_d" +
                                    std::to_string(paramInfo.param.difficulty) + "_l" +
                                    std::to_string(paramInfo.param.level);
                         });

TEST_F(EndToEnd, TheBestTimeIsReadBackOnTheNextStart) {
    runner::RunnerOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 77;
    o.fps = 30;
    o.maxFrames = 30 * 60 * 8;
    o.prefsPath = (dir / "prefs.json").string();
    ASSERT_EQ(RunSession(o), 0);
    float best = eng::FilePreferenceStore(o.prefsPath).GetFloat("RecordTime0_0");
    ASSERT_GE(best, 5.0f);

    // A new start: the game scene shows the stored best time.
    o.autoplay = false;
    o.maxFrames = 30 * 6;  // start-up, menu, nothing pressed
    runner::Session* s = nullptr;
    eng::TypeRegistry::Instance().ResetAllStatics();
    auto session = std::make_unique<runner::Session>(o);
    ASSERT_FALSE(session->Start());
    // Tap through the menu by hand: the menu is the bot's job elsewhere; here we only need
    // the record to be read, which the game scene does at creation.
    for (int i = 0; i < 60 && session->Step(); ++i) {
    }
    ASSERT_EQ(session->engine().sceneName(), "Menu");
    session->engine().LoadScene("MainGame");
    session->Step();
    PlayScript* play = runner::FindController(session->engine());
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->RecordTime, best);
    EXPECT_FALSE(play->BestTimeFormatted.empty());
    (void)s;
}

}  // namespace
