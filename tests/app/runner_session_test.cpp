// The runner's promises to the tests and the soak: a bot that cannot go on says so at once,
// the frame budget holds in every scene, a screenshot is written in every mode, and the debug
// lines stay in the log and the trace unless --verbose asks for them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/session.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"

namespace {

namespace fs = std::filesystem;

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        dir = fs::temp_directory_path() /
              ("runner_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        session.reset();
        eng::SetLogToStderr(true);
        fs::remove_all(dir);
    }
    runner::RunnerOptions Headless() const {
        runner::RunnerOptions o;
        o.headless = true;
        o.seed = 5;
        o.screen = std::make_pair(540, 1170);
        o.prefsPath = (dir / "prefs.json").string();
        return o;
    }
    // Runs a session to its end, or `limit` frames; the number of frames it ran.
    long long Run(const runner::RunnerOptions& o, long long limit = 3000) {
        eng::TypeRegistry::Instance().ResetAllStatics();
        session = std::make_unique<runner::Session>(o);
        if (auto err = session->Start()) {
            ADD_FAILURE() << *err;
            return -1;
        }
        long long frames = 0;
        while (frames < limit && session->Step()) ++frames;
        return frames;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
    std::unique_ptr<runner::Session> session;
};

TEST_F(Runner, ABotThatCannotFindWhatItMustPressFailsAtOnceNamingIt) {
    eng::FilePreferenceStore(Headless().prefsPath).SetInt("SelFruit", 5);  // no such style
    runner::RunnerOptions o = Headless();
    o.autoplay = true;
    o.fruit = 1;
    const long long frames = Run(o);
    EXPECT_LT(frames, 300);
    EXPECT_EQ(session->exitCode(), 1);
    ASSERT_TRUE(session->bot() && session->bot()->failure());
    EXPECT_NE(session->bot()->failure()->find("PbFruit5"), std::string::npos)
        << *session->bot()->failure();
}

TEST_F(Runner, TheFrameBudgetHoldsInEveryScene) {
    struct Case {
        long long budget;
        const char* scene;  // where the bot still is when the budget runs out
    };
    // At 60 fps the menu opens after 90 frames and a level is chosen after about 175.
    const Case cases[] = {{30, "Startup"}, {150, "Menu"}, {400, "MainGame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        runner::RunnerOptions o = Headless();
        o.autoplay = true;
        o.maxFrames = c.budget;
        const long long frames = Run(o);
        EXPECT_LE(frames, c.budget + 1);
        EXPECT_EQ(session->exitCode(), 1);
        EXPECT_EQ(session->engine().sceneName(), c.scene);
        ASSERT_TRUE(session->bot()->failure());
        EXPECT_NE(session->bot()->failure()->find(std::to_string(c.budget) + " frames"),
                  std::string::npos)
            << *session->bot()->failure();
    }
}

bool IsPngOfSize(const std::string& bytes, unsigned w, unsigned h) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    auto be32 = [&](size_t at) {
        unsigned v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return be32(16) == w && be32(20) == h;
}

TEST_F(Runner, AScreenshotIsWrittenAtTheEndOfEveryKindOfRunOrAtTheAskedFrame) {
    struct Case {
        const char* what;
        bool autoplay;
        long long maxFrames, at;
    };
    const Case cases[] = {{"headless to its frame limit", false, 100, -1},
                          {"a bot that ran out of frames", true, 150, -1},
                          {"frame 100 of a longer run", false, 200, 100}};
    std::string shots[3];
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        runner::RunnerOptions o = Headless();
        o.autoplay = c.autoplay;
        o.maxFrames = c.maxFrames;
        o.screenshotPath = (dir / ("shot" + std::to_string(i) + ".png")).string();
        o.screenshotAt = c.at;
        Run(o);
        shots[i] = Read(o.screenshotPath);
        EXPECT_TRUE(IsPngOfSize(shots[i], 540, 1170)) << shots[i].size() << " bytes";
    }
    EXPECT_EQ(shots[2], shots[0]);  // frame 100 of either run
    EXPECT_NE(shots[1], shots[0]);  // the menu, not the start-up splash
}

std::string RunProgram(const std::string& args) {
    std::string out;
    FILE* p = ::popen((std::string(GAME_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

TEST_F(Runner, DebugLinesStayInTheTraceAndReachTheTerminalOnlyWithVerbose) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        const fs::path trace = dir / "trace.jsonl";
        const std::string out = RunProgram("--headless --max-frames 150 --seed 3 --trace " +
                                           trace.string() + (verbose ? " --verbose" : ""));
        EXPECT_EQ(out.find("Reload  Interstitial ") != std::string::npos, verbose) << out;
        EXPECT_NE(Read(trace).find(R"("ev":"log","line":"Reload  Interstitial ")"),
                  std::string::npos);
    }
    // Error lines still reach the terminal without --verbose.
    const fs::path damaged = dir / "damaged.json";
    std::ofstream(damaged) << "not a store";
    EXPECT_NE(RunProgram("--headless --max-frames 5 --prefs " + damaged.string())
                  .find("Preferences: damaged store"),
              std::string::npos);
}

}  // namespace

// With --check-invariants every frame builds its draw list, and one that would have kept the
// last frame's (nothing it is built from changed) must draw the same: played games with hints,
// reshuffles, mistakes, full-screen adverts and final panels never keep a stale one.
TEST_F(Runner, AFrameThatKeepsItsDrawListDrawsWhatItWouldBuild) {
    for (int difficulty : {0, 1, 10}) {
        runner::RunnerOptions o = Headless();
        o.autoplay = true;
        o.checkInvariants = true;
        o.difficulty = difficulty;
        o.levels = 2;
        o.useHints = true;
        o.mistakes = 0.2f;
        o.adWatch = 0.5;
        Run(o, 40000);
        EXPECT_EQ(session->exitCode(), 0) << "difficulty " << difficulty;
        EXPECT_EQ(session->engine().keptDrawListsWrong(), 0) << "difficulty " << difficulty;
        // Even with a tap every few frames, many draw nothing new.
        EXPECT_GT(session->engine().keptDrawLists() * 5, session->engine().frameCount())
            << "difficulty " << difficulty;
    }
}
