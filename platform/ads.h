#pragma once
// The advertising service as the start-up object uses it: configuration, initialisation,
// a main-thread executor, banner views and interstitials. Events are always delivered on the
// main thread, at the start of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AdRequestConfiguration {
    int tagForChildDirectedTreatment = -1;  // -1: unspecified
    std::vector<std::string> testDeviceIds;
};

struct AdRequest {};

struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 320, height = 50;  // pixels
};

enum class AdPosition { Top, Bottom };

struct AdInitStatus {
    bool ready = true;
};

// The four events an advert raises. Arguments of the service are not passed on.
struct AdEvents {
    std::function<void()> onLoaded, onFailedToLoad, onOpening, onClosed;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
    // Takes the banner down; a second call has no effect.
    virtual void Destroy() = 0;
    AdEvents events;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    AdEvents events;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void SetPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& config) = 0;
    virtual void Initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;
    // Runs an action on the main thread during a later frame.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    // The anchored adaptive banner size for the current orientation at a width in pixels
    // (AdSize::kFullWidth for the whole screen).
    [[nodiscard]] virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};

}  // namespace eng
