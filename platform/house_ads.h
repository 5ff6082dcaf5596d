#pragma once
// Our own offline advertising service: house adverts for the game itself. A banner at the
// top of the screen and a full-screen interstitial with a close button, drawn from pictures in
// content/. Loads complete after a latency and succeed with a fill rate; every event reaches
// the game on the main thread, at the start of a frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace eng {

struct HouseAdSettings {
    float latency = 0.3f;     // seconds from Load to its event
    float fillRate = 1.0f;    // share of loads that succeed, 0..1
    float eventDelay = 0.0f;  // extra delay before any event is delivered (fault tests)
    unsigned long long seed = 7;
};

struct AdCall {
    std::string call;    // "Initialize", "CreateBanner", "LoadBanner", ...
    std::string detail;  // unit id or other argument
};

class HouseAdService : public AdService, public Engine::Overlay {
public:
    explicit HouseAdService(HouseAdSettings settings = {});
    ~HouseAdService() override;

    // AdService
    void SetPauseOnBackground(bool pause) override;
    void SetRequestConfiguration(const AdRequestConfiguration& config) override;
    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    void RunOnMainThread(std::function<void()> action) override;
    AdSize AnchoredAdaptiveBannerSize(int width) const override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

    // Overlay
    bool HandleInput(const InputState& input, ScreenSize screen) override;
    void Draw(DrawList& list, ScreenSize screen) override;
    // A full-width banner at the top, as the game asks for one, and a loaded interstitial not
    // yet shown.
    void DrawAhead(DrawList& list, ScreenSize screen) const override;
    // That banner's height.
    [[nodiscard]] float ReservedTopAhead(ScreenSize screen) const override;
    void Tick(float dt) override;
    float ReservedTop(ScreenSize screen) const override;
    // With the pause-on-background option set, a shown interstitial holds the game's time.
    [[nodiscard]] bool HoldsGameTime() const override;

    void SetScreen(ScreenSize screen) { screen_ = screen; }
    HouseAdSettings& settings() { return settings_; }
    // The most recent calls (at most kKeptCalls), oldest first.
    const std::deque<AdCall>& calls() const { return calls_; }
    static constexpr size_t kKeptCalls = 1024;
    std::function<void(const AdCall&)> onCall;  // every call, as it is made
    const AdRequestConfiguration& requestConfiguration() const { return config_; }
    bool pauseOnBackground() const { return pauseOnBackground_; }
    // State for tests and bots.
    bool bannerVisible() const;
    bool interstitialShowing() const;
    // Where the interstitial's close button is, in screen pixels (centre and radius).
    Vector2 closeButtonCentre(ScreenSize screen) const;
    float closeButtonRadius(ScreenSize screen) const;
    // What is on screen now, in drawing order: "ad:banner", "ad:interstitial", "ad:close".
    struct ShownPart {
        std::string name;
        float x0, y0, x1, y1;  // screen pixels, origin bottom-left
    };
    std::vector<ShownPart> ShownParts(ScreenSize screen) const;

    class Banner;
    class Interstitial;

private:
    friend class Banner;
    friend class Interstitial;
    void Record(std::string call, std::string detail = {});
    // Queues `fn` to run on the main thread after `delay` seconds of frames.
    void Later(float delay, std::function<void()> fn);
    bool Fills();
    // Records the load call, then raises loaded or failed-to-load after the latency unless a
    // newer load or a destroy came first.
    template <class Ad>
    void LoadLater(Ad& ad, const char* call);

    HouseAdSettings settings_;
    random::LocalRandom rng_;
    AdRequestConfiguration config_;
    bool pauseOnBackground_ = false;
    struct Pending {
        float due;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
    float clock_ = 0;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::weak_ptr<Interstitial> showing_;
    std::vector<std::weak_ptr<Interstitial>> interstitials_;  // made, for DrawAhead
    std::deque<AdCall> calls_;
    ScreenSize screen_;
    bool closePressed_ = false;
};

}  // namespace eng
