// A level that follows a rotation: started upright, turned after 10 removals and back after
// 10 more, and finished by the bot. After each turn the next layout shows the whole board on
// the screen and clear of the HUD, and the board and the game's state go exactly as in the
// same game never turned (frame numbers aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/layout_checks.h"
#include "app/runner/session.h"
#include "game/play_script.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;
using layout_checks::json;

struct Turn {
    int removals;  // after this many removals
    int width, height;
};

// Its implicit moves move JSON values, which do not throw.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct Played {
    std::vector<std::string> boardAndState;  // the events without their frame numbers
    std::vector<json> layoutsAfterTurns;     // the first layout written after each turn
    json layoutBeforeTurns;                  // the last one written before the first
    int exitCode = -1;
};

std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A headless run on a WIDTH x HEIGHT screen at 30 frames a second, traced to TRACE.
runner::RunnerOptions Traced(int width, int height, const fs::path& trace) {
    runner::RunnerOptions o;
    o.headless = true;
    o.seed = 29;
    o.screen = std::make_pair(width, height);
    o.fps = 30;
    o.tracePath = trace.string();
    return o;
}

Played Play(int difficulty, int level, const std::vector<Turn>& turns) {
    eng::TypeRegistry::Instance().ResetAllStatics();
    const fs::path trace = fs::temp_directory_path() / ("rotation_" + std::to_string(::getpid()) +
                                                        "_" + std::to_string(difficulty) + "_" +
                                                        std::to_string(turns.size()) + ".jsonl");
    runner::RunnerOptions o = Traced(1080, 2340, trace);
    o.autoplay = true;
    o.difficulty = difficulty;
    o.level = level;
    o.levels = 1;
    o.maxFrames = 30 * 60 * 8;
    Played played;
    {
        runner::Session session(o);
        if (auto err = session.Start()) {
            ADD_FAILURE() << *err;
            return played;
        }
        size_t next = 0;
        int dealt = 0;
        std::vector<size_t> turnedAt;  // trace lines written when each turn was made
        while (session.Step()) {
            if (session.engine().sceneName().rfind("MainGame", 0) != 0) continue;
            if (PlayScript::CardAmount > dealt) dealt = PlayScript::CardAmount;
            if (next < turns.size() && dealt - PlayScript::CardAmount >= 2 * turns[next].removals) {
                session.SetScreen(turns[next].width, turns[next].height);
                turnedAt.push_back(ReadLines(trace).size());
                ++next;
            }
        }
        played.exitCode = session.exitCode();
        EXPECT_EQ(next, turns.size()) << "the level ended before every turn";
        const std::vector<std::string> lines = ReadLines(trace);
        for (size_t i = 0; i < lines.size() && (turnedAt.empty() || i < turnedAt[0]); ++i)
            if (lines[i].find("\"ev\":\"layout\"") != std::string::npos)
                played.layoutBeforeTurns = json::parse(lines[i]);
        for (size_t at : turnedAt)
            for (size_t i = at; i < lines.size(); ++i)
                if (lines[i].find("\"ev\":\"layout\"") != std::string::npos) {
                    played.layoutsAfterTurns.push_back(json::parse(lines[i]));
                    break;
                }
        for (const std::string& line : lines) {
            const json e = json::parse(line);
            if (e["ev"] != "board" && e["ev"] != "state") continue;
            json rest = e;
            rest.erase("f");
            played.boardAndState.push_back(rest.dump());
        }
    }
    if (!std::getenv("LAYOUT_KEEP_TRACE")) fs::remove(trace);
    return played;
}

// The ui of the last layout written by frame `until` of a run without a player, turned to
// each of `turns` at its frame.
json MenuUiAt(int width, int height, long long until,
              const std::vector<std::pair<long long, std::pair<int, int>>>& turns) {
    eng::TypeRegistry::Instance().ResetAllStatics();
    const fs::path trace =
        fs::temp_directory_path() / ("rotation_menu_" + std::to_string(::getpid()) + ".jsonl");
    runner::RunnerOptions o = Traced(width, height, trace);
    o.maxFrames = until + 10;
    json ui;
    {
        runner::Session session(o);
        if (auto err = session.Start()) {
            ADD_FAILURE() << *err;
            return ui;
        }
        for (long long f = 0; f < until; ++f) {
            for (const auto& [at, size] : turns)
                if (at == f) session.SetScreen(size.first, size.second);
            session.Step();
        }
        EXPECT_EQ(session.engine().sceneName(), "Menu");
    }
    for (const std::string& line : ReadLines(trace))
        if (line.find("\"ev\":\"layout\"") != std::string::npos) ui = json::parse(line)["ui"];
    fs::remove(trace);
    for (json& u : ui) u.erase("ink");
    return ui;
}

TEST(RotationOfTheMenu, TurnedItIsLaidOutAsOneStartedOnThatShape) {
    eng::SetLogToStderr(false);
    const json turned = MenuUiAt(1080, 2340, 150, {{120, {2340, 1080}}});
    const json landscape = MenuUiAt(2340, 1080, 150, {});
    EXPECT_EQ(turned, landscape);
    const json back = MenuUiAt(1080, 2340, 180, {{120, {2340, 1080}}, {150, {1080, 2340}}});
    const json upright = MenuUiAt(1080, 2340, 180, {});
    EXPECT_EQ(back, upright);
    EXPECT_NE(landscape, upright);
    eng::SetLogToStderr(true);
}

struct Selection {
    int difficulty, level;
};

class Rotation : public ::testing::TestWithParam<Selection> {
protected:
    void SetUp() override { eng::SetLogToStderr(false); }
    void TearDown() override { eng::SetLogToStderr(true); }
};

TEST_P(Rotation, TurnedTwiceMidLevelTheBoardStaysInViewAndPlaysAsNeverTurned) {
    const Selection s = GetParam();
    const std::vector<Turn> turns = {{10, 2340, 1080}, {20, 1080, 2340}};
    const Played still = Play(s.difficulty, s.level, {});
    const Played turned = Play(s.difficulty, s.level, turns);
    ASSERT_EQ(still.exitCode, 0);
    ASSERT_EQ(turned.exitCode, 0) << "the bot did not finish the turned level";
    ASSERT_EQ(turned.layoutsAfterTurns.size(), turns.size());
    for (size_t i = 0; i < turns.size(); ++i) {
        const json& layout = turned.layoutsAfterTurns[i];
        EXPECT_EQ(layout["screen"], json::array({turns[i].width, turns[i].height}));
        // Difficulty 10 opens upright screens with every column in view, for the player to
        // zoom out to the rest.
        const bool whole = s.difficulty != 10 || turns[i].width > turns[i].height;
        const std::string what = "after turn " + std::to_string(i + 1);
        layout_checks::ExpectBoardInView(layout, whole, what);
        // As large as it fits; the tile floors are for boards dealt on landscape screens.
        layout_checks::ExpectLandscapeBoardAsLargeAsItFits(layout, -1, -1, what);
    }
    // Turned back, the level is laid out as it was before it turned.
    const json& before = turned.layoutBeforeTurns;
    const json& back = turned.layoutsAfterTurns.back();
    for (const char* field : {"screen", "fov", "camera", "ring"})
        EXPECT_EQ(back[field], before[field]) << field;
    // Without what follows the texts' words: their ink, and the icons set beside it.
    auto placesOf = [](const json& ui) {
        json places = json::array();
        for (json u : ui) {
            const std::string name = u["name"];
            if (name.size() >= 5 && name.compare(name.size() - 5, 5, "/Icon") == 0) continue;
            u.erase("ink");
            places.push_back(u);
        }
        return places;
    };
    EXPECT_EQ(placesOf(back["ui"]), placesOf(before["ui"]));
    EXPECT_EQ(turned.boardAndState, still.boardAndState);
}

INSTANTIATE_TEST_SUITE_P(Levels, Rotation,
                         ::testing::Values(Selection{0, 0}, Selection{1, 3}, Selection{10, 1}),
                         [](const auto& paramInfo) {
                             return "d" + std::to_string(paramInfo.param.difficulty) + "_l" +
                                    std::to_string(paramInfo.param.level);
                         });

}  // namespace
