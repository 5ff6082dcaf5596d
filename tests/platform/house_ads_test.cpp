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

namespace {

// The banner's and the interstitial's pictures keep their shapes on every screen, the banner
// filling its strip's height or width, the interstitial the screen's; a full-width banner
// follows a screen that turns under it.
struct AdShape {
    int w, h;
};
constexpr AdShape kAdShapes[] = {{1080, 2340}, {1170, 2532}, {1536, 2048}, {1024, 1024},
                                 {1920, 1080}, {2340, 1080}, {2532, 1170}, {300, 2000},
                                 {2000, 300},  {16384, 64}};

struct Drawn {
    float x0, y0, x1, y1;
};

std::vector<Drawn> DrawnPictures(const eng::DrawList& list, const std::string& picture) {
    std::vector<Drawn> out;
    for (const auto& item : list.ui)
        if (item.quad.picture == picture)
            out.push_back({item.quad.corners[0].x, item.quad.corners[0].y, item.quad.corners[2].x,
                           item.quad.corners[2].y});
    return out;
}

void ExpectInProportion(const Drawn& d, float aspect, float w, float h, const std::string& what) {
    SCOPED_TRACE(what);
    const float dw = d.x1 - d.x0, dh = d.y1 - d.y0;
    ASSERT_GT(dh, 0);
    EXPECT_NEAR(dw / dh / aspect, 1, 0.01) << dw << " x " << dh;
    EXPECT_GE(d.x0, -0.5f);
    EXPECT_GE(d.y0, -0.5f);
    EXPECT_LE(d.x1, w + 0.5f);
    EXPECT_LE(d.y1, h + 0.5f);
}

TEST_F(HouseAds, TheirPicturesKeepTheirShapesOnEveryScreen) {
    ads.settings().latency = 0;
    ads.SetScreen(engine->screen());
    auto banner = ads.CreateBanner("unit", ads.AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth),
                                   eng::AdPosition::Top);
    banner->Load({});
    RunFrames(1);
    auto inter = ShowInterstitial();
    for (const AdShape& s : kAdShapes) {
        const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
        const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
        backend.SetScreen(s.w, s.h);
        RunFrames(1);
        const eng::DrawList& list = backend.lastDrawList();
        const std::vector<Drawn> banners = DrawnPictures(list, "Ads/banner");
        const std::vector<Drawn> inters = DrawnPictures(list, "Ads/interstitial");
        ASSERT_EQ(banners.size(), 1u) << what;
        ASSERT_EQ(inters.size(), 1u) << what;
        ExpectInProportion(banners[0], 640.0f / 100.0f, w, h, what + " banner");
        ExpectInProportion(inters[0], 900.0f / 1600.0f, w, h, what + " interstitial");
        // The banner's strip spans the screen's width, at its top; the picture fills the
        // strip one way and is centred the other.
        float stripHeight = 0;
        for (const auto& part : ads.ShownParts(engine->screen()))
            if (part.name == "ad:banner") {
                EXPECT_EQ(part.x0, 0) << what;
                EXPECT_EQ(part.x1, w) << what;
                EXPECT_EQ(part.y1, h) << what;
                stripHeight = part.y1 - part.y0;
            }
        const Drawn& b = banners[0];
        EXPECT_TRUE(std::abs(b.y1 - b.y0 - stripHeight) < 0.5f || std::abs(b.x1 - b.x0 - w) < 0.5f)
            << what << ": the banner fills neither its strip's height nor its width";
        EXPECT_NEAR(b.x0 + b.x1, w, 0.5f) << what;
        const Drawn& i = inters[0];
        EXPECT_TRUE(std::abs(i.y1 - i.y0 - h) < 0.5f || std::abs(i.x1 - i.x0 - w) < 0.5f)
            << what << ": the interstitial fills neither the height nor the width";
    }
}

}  // namespace
