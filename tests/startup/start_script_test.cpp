// Start-up: the object persists, detects a Chinese system language, configures the
// advertising service and opens the menu once after 1.5 s of frame time.
#include "startup/start_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStartup = R"({"objects": [
  {"name": "StartObject", "components": [{"type": "StartScript"}]}]})";

class SceneCounter : public eng::EngineObserver {
public:
    void OnSceneLoaded(const std::string& name) override { loaded.push_back(name); }
    std::vector<std::string> loaded;
};

// An engine over a content folder of its own, whose "Menu" holds one marker object.
class StartUp : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content_ = fs::temp_directory_path() /
                   ("startup_test_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(content_ / "scenes");
        std::ofstream(content_ / "scenes" / "Menu.json")
            << R"({"objects": [{"name": "MenuMarker"}]})";
        engine.reset();
        eng::EngineOptions options;
        options.contentDir = content_.string();
        engine = std::make_unique<eng::Engine>(backend, ads, options);
        engine->SetOverlay(&ads);
        engine->SetObserver(&scenes);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(content_);
        EngineFixture::TearDown();
    }
    StartScript* Boot() {
        EXPECT_TRUE(engine->LoadSceneFromText("Startup", kStartup));
        auto* o = engine->Find("StartObject");
        return o ? o->GetComponent<StartScript>() : nullptr;
    }
    long MenuLoads() const {
        return std::count(scenes.loaded.begin(), scenes.loaded.end(), "Menu");
    }

    SceneCounter scenes;

private:
    fs::path content_;
};

TEST_F(StartUp, OnlyTheTwoChineseScriptsSetTheLanguageFlag) {
    const std::pair<const char*, bool> cases[] = {
        {"ChineseSimplified", true}, {"ChineseTraditional", true}, {"Chinese", false},
        {"English", false},          {"Japanese", false},          {"", false},
    };
    for (const auto& [language, chinese] : cases) {
        SCOPED_TRACE(language);
        StartScript::LangZhFlag = !chinese;  // a stale value from before is overwritten
        backend.SetLanguage(language);
        Boot();
        EXPECT_EQ(StartScript::LangZhFlag, chinese);
    }
}

TEST_F(StartUp, TheMenuOpensOnceAfterOneAndAHalfSecondsAndTheObjectSurvivesIt) {
    Boot();
    RunFrames(5, 0.25f);
    EXPECT_EQ(MenuLoads(), 0);
    RunFrames(1, 0.25f);  // 1.5 s
    EXPECT_EQ(MenuLoads(), 1);
    EXPECT_EQ(engine->sceneName(), "Menu");
    EXPECT_NE(engine->Find("StartObject"), nullptr);
    RunFrames(20, 0.25f);
    EXPECT_EQ(MenuLoads(), 1);
}

TEST_F(StartUp, AFirstFrameLongerThanTheCountdownOpensTheMenuInThatFrame) {
    Boot();
    RunFrames(1, 2.0f);
    EXPECT_EQ(MenuLoads(), 1);
    RunFrames(3, 2.0f);
    EXPECT_EQ(MenuLoads(), 1);
}

TEST_F(StartUp, TheServiceIsConfiguredWithTwoTestDevicesAndStartedBeforeTheFirstFrame) {
    Boot();
    EXPECT_TRUE(ads.calls().empty());  // nothing at creation
    RunFrames(1);
    ASSERT_GE(ads.calls().size(), 3u);
    EXPECT_EQ(ads.calls()[0].call, "SetPauseOnBackground");
    EXPECT_EQ(ads.calls()[0].detail, "true");
    EXPECT_EQ(ads.calls()[1].call, "SetRequestConfiguration");
    EXPECT_EQ(ads.calls()[2].call, "Initialize");
    EXPECT_EQ(ads.requestConfiguration().testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", StartScript::TEST_ID}));
    EXPECT_EQ(ads.requestConfiguration().tagForChildDirectedTreatment, -1);
    EXPECT_TRUE(ads.pauseOnBackground());
}

TEST_F(StartUp, CompletionQueuesOneEmptyActionAndTheMenuDoesNotWaitForIt) {
    ads.settings().latency = 10;  // initialisation completes long after the menu opens
    Boot();
    RunFrames(6, 0.25f);
    EXPECT_EQ(MenuLoads(), 1);
    auto mainThreadCalls = [&] {
        return std::count_if(ads.calls().begin(), ads.calls().end(),
                             [](const eng::AdCall& c) { return c.call == "RunOnMainThread"; });
    };
    EXPECT_EQ(mainThreadCalls(), 0);
    RunFrames(40, 0.25f);
    EXPECT_EQ(mainThreadCalls(), 1);
}

TEST(StartScriptSettings, TheTestDeviceIdentifierIsThirtyTwoUpperCaseHexDigits) {
    const std::string& id = StartScript::TEST_ID;
    EXPECT_EQ(id.size(), 32u);
    for (char c : id)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << id;
}

TEST(StartScriptSettings, TheUnitIdentifiersComeFromTheBuild) {
    StartScript s;
    EXPECT_EQ(s.AD_BANNER_ID, GAME_AD_BANNER_ID);
    EXPECT_EQ(s.AD_INTER_ID, GAME_AD_INTER_ID);
    EXPECT_FALSE(s.AD_BANNER_ID.empty());
}

}  // namespace
