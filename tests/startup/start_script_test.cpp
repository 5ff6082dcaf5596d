// Start-up: the object persists, detects a Chinese system language, configures the
// advertising service and opens the menu once after 1.5 s of frame time.
#include "startup/start_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/strings.h"
#include "support/content_fixture.h"

namespace {

constexpr const char* kStartup = R"({"objects": [
  {"name": "StartObject", "components": [{"type": "StartScript"}]}]})";

// The start-up scene loaded over a content folder whose "Menu" holds one marker object.
class StartUp : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        AddScene("Menu");
    }
    StartScript* Boot() {
        EXPECT_TRUE(engine->LoadSceneFromText("Startup", kStartup));
        auto* o = engine->Find("StartObject");
        return o ? o->GetComponent<StartScript>() : nullptr;
    }
    long MenuLoads() const { return Loads("Menu"); }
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

// The UI speaks the system's language unless the menu's choice is stored; a stored value the
// game does not speak is named in one line and the system's language kept.
TEST_F(StartUp, TheStoredLanguageWinsOverTheSystemsWhenTheGameSpeaksIt) {
    struct Case {
        const char* system;
        const char* stored;  // nullptr: none
        const char* chosen;
        bool logged;
    };
    // Nothing is stored before the first choice.
    const Case cases[] = {
        {"German", nullptr, "de", false},
        {"Italian", nullptr, "en", false},
        {"ChineseTraditional", nullptr, "zh-Hant", false},
        {"German", "ja", "ja", false},
        {"Japanese", "xx", "ja", true},
        {"ChineseSimplified", "../en", "zh-Hans", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " / " + (c.stored ? c.stored : "none"));
        backend.SetLanguage(c.system);
        if (c.stored) backend.prefs().SetString("Language", c.stored);
        logLines.clear();
        RestartEngine();
        Boot();
        EXPECT_EQ(engine->strings().language().code, c.chosen);
        EXPECT_EQ(Logged("no language the game speaks"), c.logged);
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

// Exact to the frame: at 64 frames a second (steps a float holds exactly) the menu comes with
// the 96th frame, 1.5 s, and not one frame before (a countdown of 1.4 s would open it at the
// 90th; the quarter-second steps above cannot tell the two apart).
TEST_F(StartUp, AtSixtyFourFramesASecondTheMenuComesWithTheNinetySixthFrame) {
    Boot();
    RunFrames(95, 1.0f / 64);
    EXPECT_EQ(MenuLoads(), 0);
    RunFrames(1, 1.0f / 64);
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
