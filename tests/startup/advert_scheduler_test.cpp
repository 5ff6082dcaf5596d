// The advert scheduler: one request flag per frame, in a fixed order, only when idle; the two
// waiting steps act after 0.1 s; the service's events reach the component events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/start_script.h"
#include "support/engine_fixture.h"

namespace {

// Counts the component events bound to it in the scene.
class AdListener : public eng::Component {
public:
    int loaded = 0, failed = 0, opening = 0, closed = 0;
    void Loaded() { ++loaded; }
    void Failed() { ++failed; }
    void Opening() { ++opening; }
    void Closed() { ++closed; }
    static void Describe(eng::TypeBuilder<AdListener>& t) {
        t.Handler("Loaded", &AdListener::Loaded)
            .Handler("Failed", &AdListener::Failed)
            .Handler("Opening", &AdListener::Opening)
            .Handler("Closed", &AdListener::Closed);
    }
};
ENG_COMPONENT(AdListener);

constexpr const char* kStartup = R"({"objects": [
  {"name": "Listener", "components": [{"type": "AdListener"}]},
  {"name": "StartObject", "components": [{"type": "StartScript",
    "OnAdLoadedEvent": [{"target": "Listener", "handler": "Loaded"}],
    "OnAdFailedToLoadEvent": [{"target": "Listener", "handler": "Failed"}],
    "OnAdOpeningEvent": [{"target": "Listener", "handler": "Opening"}],
    "OnAdClosedEvent": [{"target": "Listener", "handler": "Closed"}]}]}]})";

struct TimedCall {
    long long frame;
    double time;
    std::string call;
};

class Scheduler : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine->LoadSceneFromText("Startup", kStartup));
        start = engine->Find("StartObject")->GetComponent<StartScript>();
        listener = engine->Find("Listener")->GetComponent<AdListener>();
        start->StartTime = 1e9f;  // keep this scene; no menu here
        RunFrames(1);             // service set-up out of the way
        ads.onCall = [this](const eng::AdCall& c) {
            timeline.push_back({engine->frameCount(), engine->time(), c.call});
        };
    }
    // Frame and time of the first call of that name, or frame -1.
    TimedCall First(const std::string& call) const {
        for (const auto& t : timeline)
            if (t.call == call) return t;
        return {-1, 0, call};
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& t : timeline) n += t.call == call;
        return n;
    }

    StartScript* start = nullptr;
    AdListener* listener = nullptr;
    std::vector<TimedCall> timeline;
};

TEST_F(Scheduler, FlagsAreTakenOneAtATimeInOrderEachOnlyOnceTheSchedulerIsIdle) {
    StartScript::InterstitialShowFlag = true;
    StartScript::InterstitialReloadFlag = true;
    StartScript::BannerViewReloadFlag = true;
    StartScript::BannerViewCloseFlag = true;
    std::vector<int> steps;
    std::vector<long long> logFrames;
    for (int i = 0; i < 40; ++i) {
        size_t logsBefore = logLines.size();
        RunFrames(1);
        steps.push_back(start->StepCount);
        if (i == 1) {
            EXPECT_FALSE(StartScript::InterstitialReloadFlag);
            EXPECT_TRUE(StartScript::BannerViewReloadFlag);  // waits until the scheduler is idle
            EXPECT_TRUE(StartScript::BannerViewCloseFlag);
        }
        if (logLines.size() > logsBefore && logLines.back() == "Reload  Interstitial ")
            logFrames.push_back(engine->frameCount() - 1);
    }
    // Frame 1 shows (nothing loaded) and is idle again; frame 2 takes the reload.
    EXPECT_EQ(steps[0], 0);
    EXPECT_EQ(steps[1], StartScript::kLoadInterstitial);
    ASSERT_EQ(logFrames.size(), 1u);

    TimedCall inter = First("CreateInterstitial"), banner = First("CreateBanner"),
              close = First("DestroyBanner");
    ASSERT_GE(inter.frame, 0);
    ASSERT_GE(banner.frame, 0);
    ASSERT_GE(close.frame, 0);
    EXPECT_EQ(First("LoadInterstitial").frame, inter.frame);
    EXPECT_LT(inter.frame, banner.frame);
    EXPECT_LT(banner.frame, close.frame);
    // The banner reload is taken in the frame after the interstitial request, the close in the
    // frame after the banner request.
    EXPECT_EQ(close.frame, banner.frame + 1);
    EXPECT_FALSE(StartScript::BannerViewCloseFlag);
    EXPECT_EQ(Count("ShowInterstitial"), 0);  // nothing was loaded to show
}

TEST_F(Scheduler, TheWaitingStepsActAfterATenthOfASecond) {
    for (float dt : {1.0f / 60, 1.0f / 30, 0.05f, 0.25f}) {
        SCOPED_TRACE(dt);
        timeline.clear();
        StartScript::InterstitialReloadFlag = true;
        RunFrames(1, dt);
        float armed = static_cast<float>(engine->time());
        RunFrames(20, dt);
        TimedCall inter = First("CreateInterstitial");
        ASSERT_GE(inter.frame, 0);
        EXPECT_GE(inter.time - armed, 0.1f - 1e-5f);
        EXPECT_LT(inter.time - armed, 0.1f + dt + 1e-5f);

        StartScript::BannerViewReloadFlag = true;
        RunFrames(1, dt);
        armed = static_cast<float>(engine->time());
        RunFrames(20, dt);
        TimedCall banner = First("CreateBanner");
        ASSERT_GE(banner.frame, 0);
        EXPECT_GE(banner.time - armed, 0.1f - 1e-5f);
        EXPECT_LT(banner.time - armed, 0.1f + dt + 1e-5f);
    }
}

TEST_F(Scheduler, EveryReloadLogsAndDestroysTheHeldInterstitialBeforeRequestingANewOne) {
    StartScript::InterstitialReloadFlag = true;
    RunFrames(20);
    EXPECT_EQ(Count("DestroyInterstitial"), 0);  // none held on the first entry
    EXPECT_EQ(Count("CreateInterstitial"), 1);
    StartScript::InterstitialReloadFlag = true;
    RunFrames(20);
    // Destroyed by the reload step, and once more (no effect) by the request itself.
    EXPECT_EQ(Count("DestroyInterstitial"), 2);
    EXPECT_EQ(Count("CreateInterstitial"), 2);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Reload  Interstitial "), 2);
}

TEST_F(Scheduler, ALoadedInterstitialIsShownAndOneStillLoadingIsNeverShown) {
    ads.settings().latency = 5;
    StartScript::InterstitialReloadFlag = true;
    RunFrames(20);
    StartScript::InterstitialShowFlag = true;  // a level chosen while the advert loads
    RunFrames(600);
    EXPECT_TRUE(start->interstitialAd->IsLoaded());
    EXPECT_EQ(Count("ShowInterstitial"), 0);  // no retry once it has loaded
    EXPECT_EQ(listener->loaded, 1);

    StartScript::InterstitialShowFlag = true;
    RunFrames(2);
    EXPECT_EQ(Count("ShowInterstitial"), 1);
    EXPECT_TRUE(ads.interstitialShowing());
    EXPECT_EQ(listener->opening, 1);
}

TEST_F(Scheduler, TheGameSceneTakesTheBannerDownAndTheEndOfALevelBringsItBack) {
    StartScript::BannerViewReloadFlag = true;
    RunFrames(40);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(listener->loaded, 1);
    StartScript::BannerViewCloseFlag = true;
    RunFrames(1);
    EXPECT_FALSE(ads.bannerVisible());
    StartScript::BannerViewReloadFlag = true;
    RunFrames(40);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(Count("CreateBanner"), 2);
}

TEST_F(Scheduler, AFailedLoadIsForwardedAndNotRetried) {
    ads.settings().fillRate = 0;
    StartScript::BannerViewReloadFlag = true;
    RunFrames(120);
    EXPECT_EQ(listener->failed, 1);
    EXPECT_EQ(Count("LoadBanner"), 1);
    EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(Scheduler, DestroyingTwiceHasNoFurtherEffect) {
    StartScript::BannerViewReloadFlag = true;
    RunFrames(40);
    start->DestroyBannerAd();
    start->DestroyBannerAd();
    EXPECT_FALSE(ads.bannerVisible());
    start->DestroyInterstitialAd();  // none held: nothing to do
    EXPECT_EQ(Count("DestroyInterstitial"), 0);
}

}  // namespace
