// The advert scheduler: turns the class-wide request flags, one per frame, into the steps that
// request, show and remove the banner and the interstitial.
#include "platform/engine.h"
#include "platform/log.h"
#include "startup/start_script.h"

void StartScript::TakeRequestFlag() {
    struct Request {
        bool& flag;
        int step;
    };
    const Request order[] = {{InterstitialShowFlag, kShowInterstitial},
                             {InterstitialReloadFlag, kReloadInterstitial},
                             {BannerViewReloadFlag, kReloadBanner},
                             {BannerViewCloseFlag, kCloseBanner}};
    for (const Request& r : order) {
        if (!r.flag) continue;
        StepCount = r.step;
        r.flag = false;
        return;
    }
}

void StartScript::RunAdScheduler(float dt) {
    if (StepCount == kIdle) TakeRequestFlag();
    if (StepTime >= 0) StepTime -= dt;
    const bool delayOver = StepTime <= 0;

    switch (StepCount) {
        case kShowInterstitial:
            ShowInterstitialAd();
            StepCount = kIdle;
            break;
        case kReloadInterstitial:
            StepTime = kStepDelay;
            StepCount = kLoadInterstitial;
            if (interstitialAd) interstitialAd->Destroy();
            eng::LogFlow("Reload  Interstitial ");
            break;
        case kLoadInterstitial:
            if (!delayOver) break;
            RequestAndLoadInterstitialAd();
            StepCount = kIdle;
            break;
        case kReloadBanner:
            StepTime = kStepDelay;
            StepCount = kLoadBanner;
            break;
        case kLoadBanner:
            if (!delayOver) break;
            StepCount = kIdle;
            RequestBannerAd();
            break;
        case kCloseBanner:
            if (bannerView) bannerView->Destroy();
            StepCount = kIdle;
            break;
        default:
            break;
    }
}

eng::AdEvents StartScript::ForwardedEvents() {
    eng::Ref<StartScript> self = sceneObject().GetRef<StartScript>();
    auto forward = [self](eng::ComponentEvent StartScript::*event) {
        return [self, event] {
            if (StartScript* s = self.get()) (s->*event).Invoke();
        };
    };
    eng::AdEvents events;
    events.onLoaded = forward(&StartScript::OnAdLoadedEvent);
    events.onFailedToLoad = forward(&StartScript::OnAdFailedToLoadEvent);
    events.onOpening = forward(&StartScript::OnAdOpeningEvent);
    events.onClosed = forward(&StartScript::OnAdClosedEvent);
    return events;
}

void StartScript::RequestBannerAd() {
    if (bannerView) bannerView->Destroy();
    eng::AdService& ads = engine().ads();
    eng::AdSize size = ads.AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth);
    bannerView = ads.CreateBanner(AD_BANNER_ID, size, eng::AdPosition::Top);
    if (!bannerView) return;
    bannerView->events = ForwardedEvents();
    bannerView->Load(CreateAdRequest());
}

void StartScript::RequestAndLoadInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = engine().ads().CreateInterstitial(AD_INTER_ID);
    if (!interstitialAd) return;
    interstitialAd->events = ForwardedEvents();
    interstitialAd->Load(CreateAdRequest());
}

void StartScript::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

eng::AdRequest StartScript::CreateAdRequest() {
    return eng::AdRequest{};
}

void StartScript::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
}

void StartScript::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
}
