// An advertising service that fails every load, or delivers its events late, leaves the game
// flow as it is: the same scenes in the same order, the same levels finished, the same values
// stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/session.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::vector<std::string> scenes;
    std::map<std::string, std::string> storedKinds;  // key -> "int 3" or "float"
    int levelsFinished = 0;
    int interstitialsShown = 0;
};

struct AdvertFault {
    const char* name;
    float fill, eventDelay;
};
constexpr AdvertFault kFaults[] = {
    {"no_fill", 0.0f, 0.0f}, {"events_2s_late", 1.0f, 2.0f}, {"no_fill_and_late", 0.0f, 2.0f}};

Outcome Play(const fs::path& dir, float fill, float eventDelay) {
    eng::TypeRegistry::Instance().ResetAllStatics();
    runner::RunnerOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 31;
    o.fps = 30;
    o.levels = 2;
    o.difficulty = 1;
    o.level = 1;
    o.fruit = 2;
    o.maxFrames = 30 * 60 * 8;
    o.adFill = fill;
    o.adEventDelay = eventDelay;
    o.prefsPath = (dir / "prefs.json").string();
    o.tracePath = (dir / "trace.jsonl").string();
    // A player who has finished a level before: full-screen adverts have begun.
    eng::FilePreferenceStore(o.prefsPath).SetInt("FirstLevelDone", 1);
    Outcome out;
    {
        runner::Session s(o);
        if (auto err = s.Start()) {
            ADD_FAILURE() << *err;
            return out;
        }
        while (s.Step()) {
        }
        out.exitCode = s.exitCode();
    }
    std::ifstream trace(o.tracePath);
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.value("ev", "") == "scene") out.scenes.push_back(j.value("name", ""));
        out.interstitialsShown += j.value("call", "") == "ShowInterstitial";
    }
    for (const auto& [key, v] : eng::FilePreferenceStore(o.prefsPath).All()) {
        if (key.rfind("RecordCount", 0) == 0) out.levelsFinished += std::get<int>(v) > 0;
        out.storedKinds[key] = std::holds_alternative<int>(v) && key.rfind("RecordCount", 0) != 0
                                   ? "int " + std::to_string(std::get<int>(v))
                               : std::holds_alternative<float>(v) ? "float"
                                                                  : "other";
    }
    return out;
}

class AdvertFaults : public ::testing::TestWithParam<AdvertFault> {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        base = fs::temp_directory_path() / ("adfaults_" + std::to_string(::getpid()));
        fs::create_directories(base / "healthy");
        fs::create_directories(base / "faulty");
    }
    void TearDown() override {
        eng::SetLogToStderr(true);
        fs::remove_all(base);
    }
    fs::path base;
};

TEST_P(AdvertFaults, LeaveTheGameFlowAndTheStoreAsTheyAre) {
    const Outcome healthy = Play(base / "healthy", 1.0f, 0.0f);
    const Outcome faulty = Play(base / "faulty", GetParam().fill, GetParam().eventDelay);
    ASSERT_EQ(healthy.exitCode, 0);
    EXPECT_EQ(faulty.exitCode, 0);
    EXPECT_EQ(faulty.scenes, healthy.scenes);
    EXPECT_EQ(faulty.storedKinds, healthy.storedKinds);
    EXPECT_EQ(healthy.levelsFinished, 1);  // one selection, played twice
    EXPECT_EQ(faulty.levelsFinished, healthy.levelsFinished);
    // The fault was there: nothing to show without a fill.
    EXPECT_GT(healthy.interstitialsShown, 0);
    if (GetParam().fill == 0) {
        EXPECT_EQ(faulty.interstitialsShown, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, AdvertFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
