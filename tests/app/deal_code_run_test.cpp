// Boards of a deal code in the game program: the same code deals the same board in two
// processes whatever their seed, a refused code ends the run with its line before anything
// is written, and the daily board is the date's, its best under its own keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "common/deal_code.h"
#include "platform/preferences.h"
#include "support/program_run.h"
#include "support/store_troubles.h"

namespace {

namespace fs = std::filesystem;

program_run::Result Game(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--headless", "--screen", "540x1170", "--no-tutorial"};
    all.insert(all.end(), args.begin(), args.end());
    return program_run::Run(GAME_PROGRAM, all);
}

struct Traced {
    std::optional<nlohmann::json> gameScene;  // the first game scene's event
    std::string cells;                        // its first board's cells, as written
};

Traced ReadTrace(const std::string& path) {
    Traced t;
    std::ifstream in(path);
    bool inGame = false;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["ev"] == "scene" && !inGame && e["name"].get<std::string>().starts_with("MainGame")) {
            inGame = true;
            t.gameScene = e;
        }
        if (inGame && e["ev"] == "board") {
            t.cells = e["cells"].dump();
            break;
        }
    }
    return t;
}

class DealCodeRun : public ::testing::Test {
protected:
    store_troubles::TestFolder folder{"deal_code_run"};
    void SetUp() override { fs::create_directories(folder.path()); }
    std::string File(const std::string& name) const { return folder.path() + "/" + name; }

    // The board a run of ARGS deals first, traced to NAME (a bot's run lasts its level).
    Traced Board(const std::string& name, std::vector<std::string> args) {
        args.insert(args.end(), {"--trace", File(name)});
        if (std::find(args.begin(), args.end(), "--autoplay") == args.end())
            args.insert(args.end(), {"--max-frames", "200"});
        const program_run::Result run = Game(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadTrace(File(name));
    }
};

TEST_F(DealCodeRun, TheSameCodeDealsTheSameBoardInTwoProcesses) {
    const std::string codes[] = {"R1-0000001", "C2-3ZZZZZZ", "X3-0KQ9XM4", "c4-1abcdef"};
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const Traced a = Board("a.jsonl", {"--board", code, "--seed", "1"});
        const Traced b = Board("b.jsonl", {"--board", code, "--seed", "99"});
        ASSERT_FALSE(a.cells.empty());
        ASSERT_TRUE(a.gameScene);
        EXPECT_EQ(a.cells, b.cells);
        // The scenes to come rehearsed meanwhile (as a window does) change nothing of it.
        EXPECT_EQ(Board("c.jsonl", {"--board", code, "--seed", "1", "--rehearse"}).cells, a.cells);
        const auto read = common::ParseDealCode(code);
        EXPECT_EQ(a.gameScene->at("deal"), common::FormatDealCode(*read.code));
        EXPECT_EQ(a.gameScene->at("name"), read.code->difficulty == 10 ? "MainGame1" : "MainGame");
    }
    // Another seed of the same level: another board.
    EXPECT_NE(Board("c.jsonl", {"--board", "C2-0000001"}).cells,
              Board("d.jsonl", {"--board", "C2-0000002"}).cells);
    // A link's claimed time comes with it.
    const Traced link = Board("e.jsonl", {"--board", "#board=C2-0000001&t=83.4"});
    ASSERT_TRUE(link.gameScene);
    EXPECT_FLOAT_EQ(link.gameScene->at("beat").get<float>(), 83.4f);
}

TEST_F(DealCodeRun, AnOrdinaryLevelNamesNoCode) {
    const Traced t = Board("o.jsonl", {"--autoplay", "--seed", "5", "--difficulty", "1",
                                       "--stop-after-removals", "1"});
    ASSERT_TRUE(t.gameScene);
    EXPECT_FALSE(t.gameScene->contains("deal"));
}

TEST_F(DealCodeRun, ARefusedCodeEndsTheRunWithItsLineAndWritesNothing) {
    struct Case {
        const char* option;
        const char* value;
        const char* line;
    };
    const Case cases[] = {
        {"--board", "Q2-0000000", "--board: board code \"Q2-0000000\": unknown mode letter"},
        {"--board", "R4-0000000", "mode R has levels 1 to 3"},
        {"--board", "R2-0000O00", "'O' is not a base-32 digit"},
        {"--board", "R2-4000000", "larger than 32 bits"},
        {"--board", "board=R2-0000000&t=soon", "the time \"soon\" is not seconds"},
        {"--board", "#t=5", "names no board"},
        {"--daily", "2027-02-29", "--daily needs a date YYYY-MM-DD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string trace = File("refused.jsonl"), prefs = File("refused.prefs");
        const program_run::Result run =
            Game({c.option, c.value, "--trace", trace, "--prefs", prefs});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(trace));
        EXPECT_FALSE(fs::exists(prefs));
    }
}

TEST_F(DealCodeRun, TheDailyBoardIsTheDatesAndKeepsItsBestApart) {
    const std::string prefs = File("daily.prefs");
    {
        eng::FilePreferenceStore store(prefs);
        store.SetFloat("RecordTime1_1", 600);
        store.SetInt("RecordCount1_1", 3);
    }
    auto daily = [&](const std::string& name, const char* date, const char* seed) {
        return Board(name, {"--daily", date, "--autoplay", "--seed", seed, "--prefs", prefs});
    };
    const Traced a = daily("d1.jsonl", "2027-01-04", "1");
    const Traced b = daily("d2.jsonl", "2027-01-04", "2");
    const Traced next = daily("d3.jsonl", "2027-01-05", "1");
    ASSERT_TRUE(a.gameScene && b.gameScene && next.gameScene);
    EXPECT_EQ(a.gameScene->at("daily"), "2027-01-04");
    EXPECT_EQ(a.gameScene->at("deal"), b.gameScene->at("deal"));
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_NE(a.cells, next.cells);
    EXPECT_EQ(next.gameScene->at("daily"), "2027-01-05");

    eng::FilePreferenceStore store(prefs);
    EXPECT_FLOAT_EQ(store.GetFloat("RecordTime1_1"), 600);
    EXPECT_EQ(store.GetInt("RecordCount1_1"), 3);
    EXPECT_EQ(store.GetString("DailyDate"), "2027-01-05");
    EXPECT_GT(store.GetFloat("DailyBest"), 5);
    EXPECT_EQ(store.GetInt("DailyDays"), 2);
    for (const auto& [key, value] : store.All())
        EXPECT_FALSE(key.starts_with("RecordTime") && key != "RecordTime1_1") << key;
}

// Closed midway, the daily board goes on by Continue as the daily board: its day, its board,
// its own record.
TEST_F(DealCodeRun, TheDailyBoardClosedMidwayGoesOnAsTheDailyBoard) {
    const std::string prefs = File("resume.prefs");
    const std::vector<std::string> daily = {"--daily", "2027-01-04", "--autoplay", "--prefs",
                                            prefs};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), daily.begin(), daily.end());
        return more;
    };
    const Traced first = Board("r1.jsonl", with({"--stop-after-removals", "10"}));
    const Traced second = Board("r2.jsonl", with({"--continue"}));
    ASSERT_TRUE(first.gameScene && second.gameScene);
    EXPECT_EQ(second.gameScene->at("deal"), first.gameScene->at("deal"));
    EXPECT_EQ(second.gameScene->at("daily"), "2027-01-04");
    eng::FilePreferenceStore store(prefs);
    EXPECT_GT(store.GetFloat("DailyBest"), 5);
    EXPECT_FALSE(store.HasKey("RecordTime1_1"));
    EXPECT_EQ(store.GetString("SavedLevel"), "");
}

}  // namespace
