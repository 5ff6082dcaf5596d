// A level in progress across two runs of the game, through the real menu and taps: the bot
// plays 20 removals and closes the game; the next run offers Continue, resumes the same
// cells, counts and clock (the trace's board and state as they were before the close) and
// the bot finishes the level with a valid record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner/session.h"
#include "menu/saved_level.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> ReadTrace(const fs::path& path) {
    std::vector<json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    return events;
}

// The last event of a kind, or null.
json Last(const std::vector<json>& trace, const std::string& ev) {
    json found;
    for (const json& e : trace)
        if (e["ev"] == ev) found = e;
    return found;
}

json WithoutFrame(json e) {
    e.erase("f");
    return e;
}

class Resume : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        dir = fs::temp_directory_path() / ("resume_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        eng::SetLogToStderr(true);
        fs::remove_all(dir);
    }
    // One run as a separate start of the game would be; its bot's first level, if it played one.
    int Run(const runner::RunnerOptions& o, std::optional<runner::LevelSummary>* played = nullptr) {
        eng::TypeRegistry::Instance().ResetAllStatics();
        runner::Session session(o);
        if (auto err = session.Start()) {
            ADD_FAILURE() << *err;
            return -1;
        }
        while (session.Step()) {
        }
        if (played && session.bot() && !session.bot()->levels().empty())
            *played = session.bot()->levels()[0];
        return session.exitCode();
    }
    runner::RunnerOptions Options(const std::string& trace) const {
        runner::RunnerOptions o;
        o.headless = true;
        o.autoplay = true;
        o.difficulty = 1;
        o.level = 0;
        o.fps = 30;
        o.maxFrames = 30 * 60 * 8;
        o.checkInvariants = true;
        o.prefsPath = (dir / "prefs.txt").string();
        o.tracePath = (dir / trace).string();
        return o;
    }
    fs::path dir;
};

TEST_F(Resume, TwentyRemovalsCloseAndContinueWhereTheyWereToAFinishedLevel) {
    runner::RunnerOptions first = Options("first.jsonl");
    first.seed = 271;
    first.stopAfterRemovals = 20;
    first.useHints = true;
    ASSERT_EQ(Run(first), 0);
    const std::vector<json> before = ReadTrace(first.tracePath);
    const json away = Last(before, "away");
    ASSERT_FALSE(away.is_null());
    EXPECT_EQ(away["reason"], "close");
    const json saved = Last(before, "save");
    ASSERT_FALSE(saved.is_null());
    EXPECT_EQ(saved["cleared"], false);
    EXPECT_EQ(saved["tiles"], 140 - 40);
    EXPECT_EQ(saved["f"], away["f"]);  // saved at the close itself
    {
        eng::FilePreferenceStore store(first.prefsPath);
        EXPECT_TRUE(menu::LoadSavedLevel(store).has_value());
    }

    runner::RunnerOptions second = Options("second.jsonl");
    second.seed = 828;
    second.continueSaved = true;
    std::optional<runner::LevelSummary> played;
    ASSERT_EQ(Run(second, &played), 0);
    const std::vector<json> after = ReadTrace(second.tracePath);

    // The board and the state as they stood at the close, once play has begun again.
    const json resume = Last(after, "resume");
    ASSERT_FALSE(resume.is_null());
    EXPECT_EQ(resume["tiles"], saved["tiles"]);
    EXPECT_EQ(resume["time"], saved["time"]);
    EXPECT_EQ(resume["HintCount"], saved["HintCount"]);
    EXPECT_EQ(resume["ReshuffleCount"], saved["ReshuffleCount"]);
    json boardAfter, stateAfter;
    for (const json& e : after) {
        if (e["f"] < resume["f"]) continue;
        if (boardAfter.is_null() && e["ev"] == "board") boardAfter = e;
        if (stateAfter.is_null() && e["ev"] == "state" && e["RunStep"] == 1008) stateAfter = e;
    }
    EXPECT_EQ(WithoutFrame(boardAfter), WithoutFrame(Last(before, "board")));
    EXPECT_EQ(WithoutFrame(stateAfter), WithoutFrame(Last(before, "state")));

    // The level is finished from there, with a valid record that counts the time before.
    ASSERT_TRUE(played.has_value());
    EXPECT_GE(played->seconds, saved["time"].get<float>());
    eng::FilePreferenceStore store(second.prefsPath);
    EXPECT_FLOAT_EQ(store.GetFloat("RecordTime1_0"), played->seconds);
    EXPECT_EQ(store.GetInt("RecordCount1_0"), 1);
    EXPECT_FALSE(menu::HasSavedLevel(store));
}

TEST_F(Resume, ContinueIsNotOfferedAfterAFinishedLevel) {
    runner::RunnerOptions o = Options("done.jsonl");
    o.seed = 5;
    ASSERT_EQ(Run(o), 0);
    o.continueSaved = true;
    o.tracePath = (dir / "again.jsonl").string();
    EXPECT_EQ(Run(o), 1);  // the bot finds no Continue to press
}

}  // namespace
