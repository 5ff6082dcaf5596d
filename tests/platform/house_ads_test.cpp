// The house advert service: loads finish after the latency with the fill rate, events reach
// the game at the start of a frame, and an interstitial takes the input until it is closed.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class HouseAds : public EngineFixture {
protected:
    // A loaded interstitial, shown and opened.
    std::shared_ptr<eng::InterstitialAd> ShowInterstitial() {
        ads.settings().latency = 0;
        auto inter = ads.CreateInterstitial("unit");
        inter->Load({});
        RunFrames(1);
        inter->Show();
        RunFrames(1);
        return inter;
    }
    void PressClose() {
        eng::Vector2 close = ads.closeButtonCentre(engine->screen());
        backend.input().PointerDown(-1, close);
        RunFrames(1);
        backend.input().PointerUp(-1, close);
    }
};

TEST_F(HouseAds, ABannerLoadsAfterTheLatencyOnTheMainThread) {
    ads.settings().latency = 0.25f;
    int loaded = 0;
    auto banner = ads.CreateBanner("unit", ads.AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth),
                                   eng::AdPosition::Top);
    banner->events.onLoaded = [&] { ++loaded; };
    banner->Load({});
    EXPECT_EQ(loaded, 0);  // never inside the call
    RunFrames(1, 0.125f);
    EXPECT_EQ(loaded, 0);
    RunFrames(1, 0.125f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ads.bannerVisible());
    RunFrames(1);
    bool drawn = false;
    for (const auto& item : backend.lastDrawList().ui) drawn |= item.quad.picture == "Ads/banner";
    EXPECT_TRUE(drawn);
    banner->Destroy();
    banner->Destroy();  // twice is harmless
    EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(HouseAds, WithNoFillEveryLoadFailsAndNothingIsShown) {
    ads.settings().fillRate = 0;
    int failed = 0;
    auto inter = ads.CreateInterstitial("unit");
    inter->events.onFailedToLoad = [&] { ++failed; };
    inter->Load({});
    RunFrames(30);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(inter->IsLoaded());
    inter->Show();
    EXPECT_FALSE(ads.interstitialShowing());
}

TEST_F(HouseAds, AShownInterstitialTakesTheInputUntilItsCloseButton) {
    ads.settings().latency = 0;
    int opened = 0, closed = 0;
    auto inter = ads.CreateInterstitial("unit");
    inter->events.onOpening = [&] { ++opened; };
    inter->events.onClosed = [&] { ++closed; };
    inter->Load({});
    RunFrames(1);
    ASSERT_TRUE(inter->IsLoaded());
    inter->Show();
    RunFrames(1);
    EXPECT_EQ(opened, 1);
    backend.input().PointerDown(-1, {100, 100});
    RunFrames(1);
    EXPECT_FALSE(engine->input().GetMouseButtonDown(0));  // the game saw nothing
    backend.input().PointerUp(-1, {100, 100});
    RunFrames(1);
    EXPECT_TRUE(ads.interstitialShowing());
    eng::Vector2 close = ads.closeButtonCentre(engine->screen());
    backend.input().PointerDown(-1, close);
    RunFrames(1);
    backend.input().PointerUp(-1, close);
    RunFrames(2);
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_EQ(closed, 1);
}

TEST_F(HouseAds, GameTimeStopsUnderAShownInterstitialOnlyWhenThePauseIsAsked) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause);
        ads.SetPauseOnBackground(pause);
        auto inter = ShowInterstitial();
        ASSERT_TRUE(ads.interstitialShowing());
        const double before = engine->time();
        RunFrames(600);  // ten seconds of frames under the advert
        EXPECT_EQ(engine->deltaTime(), pause ? 0.0f : 1.0f / 60);
        EXPECT_EQ(engine->time() == before, pause);
        PressClose();
        RunFrames(1);  // the frame that closes it runs on game time again
        EXPECT_FALSE(ads.interstitialShowing());
        EXPECT_EQ(engine->deltaTime(), 1.0f / 60);
        inter->Destroy();
    }
}

TEST_F(HouseAds, ADestroyedAdvertRaisesNoLateEvents) {
    ads.settings().latency = 0.5f;
    int loaded = 0;
    auto inter = ads.CreateInterstitial("unit");
    inter->events.onLoaded = [&] { ++loaded; };
    inter->Load({});
    inter->Destroy();
    RunFrames(60);
    EXPECT_EQ(loaded, 0);
}

}  // namespace
