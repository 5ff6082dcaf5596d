#pragma once
// The persistent start-up object: language detection, the advertising service, the switch to
// the menu and the advert scheduler.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"
#include "platform/class_fields.h"
#include "platform/component.h"
#include "platform/component_event.h"
#include "platform/type_registry.h"

// The language, and the advert requests: set to true by requesters, cleared by the scheduler.
#define START_SCRIPT_CLASS_FIELDS(X)       \
    X(bool, LangZhFlag, false)             \
    X(bool, InterstitialShowFlag, false)   \
    X(bool, InterstitialReloadFlag, false) \
    X(bool, BannerViewReloadFlag, false)   \
    X(bool, BannerViewCloseFlag, false)

class StartScript : public eng::Component {
public:
    START_SCRIPT_CLASS_FIELDS(ENG_CLASS_FIELD_DECLARE)
    static void ResetStatics() { START_SCRIPT_CLASS_FIELDS(ENG_CLASS_FIELD_RESET) }
    static std::function<void()> KeepStatics() { ENG_CLASS_FIELDS_KEEP(START_SCRIPT_CLASS_FIELDS) }
    // Registered with the advertising service as a test device (a build setting).
    static inline const std::string TEST_ID = GAME_AD_TEST_ID;

    // Step codes of the advert scheduler.
    static constexpr int kIdle = 0;
    static constexpr int kShowInterstitial = 2000;
    static constexpr int kReloadInterstitial = 2100;
    static constexpr int kLoadInterstitial = 2101;
    static constexpr int kReloadBanner = 3100;
    static constexpr int kLoadBanner = 3101;
    static constexpr int kCloseBanner = 3200;
    static constexpr float kStepDelay = 0.1f;

    // Holds the one empty action handed to the service's main-thread executor when its
    // initialisation completes; created on first use, kept for the process.
    class MainThreadDispatch {
    public:
        static MainThreadDispatch& Instance();
        const std::function<void()>& EmptyAction();

    private:
        std::optional<std::function<void()>> emptyAction_;
    };

    // Advert unit identifiers (build settings).
    const std::string AD_BANNER_ID = GAME_AD_BANNER_ID;
    const std::string AD_INTER_ID = GAME_AD_INTER_ID;
    // Time left until the menu is loaded.
    float StartTime = 1.5f;

    // Advert scheduler state.
    std::shared_ptr<eng::BannerView> bannerView;
    std::shared_ptr<eng::InterstitialAd> interstitialAd;
    eng::ComponentEvent OnAdLoadedEvent;
    eng::ComponentEvent OnAdFailedToLoadEvent;
    eng::ComponentEvent OnAdOpeningEvent;
    eng::ComponentEvent OnAdClosedEvent;
    float StepTime = 0;
    int StepCount = 0;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    void HandleInitCompleteAction(const eng::AdInitStatus& initstatus);
    void Start1();

    // Advert scheduler (advert_scheduler.cpp).
    void RunAdScheduler(float dt);
    void RequestBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    eng::AdRequest CreateAdRequest();
    void DestroyBannerAd();
    void DestroyInterstitialAd();

    // True for the system language names that mean Chinese in either script.
    static bool IsChineseLanguage(const std::string& name);

    static void Describe(eng::TypeBuilder<StartScript>& t);

private:
    void TakeRequestFlag();
    // Routes the service's four events of an advert to this component's events.
    eng::AdEvents ForwardedEvents();
};
