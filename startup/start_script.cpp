#include "startup/start_script.h"

#include <vector>

#include "common/scene_names.h"
#include "platform/engine.h"
#include "startup/language_choice.h"

ENG_COMPONENT(StartScript);

void StartScript::Describe(eng::TypeBuilder<StartScript>& t) {
    t.Field("OnAdLoadedEvent", &StartScript::OnAdLoadedEvent)
        .Field("OnAdFailedToLoadEvent", &StartScript::OnAdFailedToLoadEvent)
        .Field("OnAdOpeningEvent", &StartScript::OnAdOpeningEvent)
        .Field("OnAdClosedEvent", &StartScript::OnAdClosedEvent)
        .Handler("DestroyBannerAd", &StartScript::DestroyBannerAd)
        .Handler("DestroyInterstitialAd", &StartScript::DestroyInterstitialAd)
        .Statics(&StartScript::ResetStatics, &StartScript::KeepStatics);
}

StartScript::MainThreadDispatch& StartScript::MainThreadDispatch::Instance() {
    static MainThreadDispatch instance;
    return instance;
}

const std::function<void()>& StartScript::MainThreadDispatch::EmptyAction() {
    if (!emptyAction_) emptyAction_ = [] {};
    return *emptyAction_;
}

bool StartScript::IsChineseLanguage(const std::string& name) {
    return name == "ChineseTraditional" || name == "ChineseSimplified";
}

void StartScript::Awake() {
    engine().KeepAcrossScenes(&sceneObject());
    LangZhFlag = false;
    if (IsChineseLanguage(engine().systemLanguage())) LangZhFlag = true;
    startup::ApplyStoredLanguage(engine());
}

void StartScript::Start() {
    eng::AdService& ads = engine().ads();
    ads.SetPauseOnBackground(true);
    eng::AdRequestConfiguration config;
    config.tagForChildDirectedTreatment = -1;
    config.testDeviceIds = std::vector<std::string>{"SIMULATOR", TEST_ID};
    ads.SetRequestConfiguration(config);
    // The service may call back after this object has ended (tests); the reference guards it.
    eng::Ref<StartScript> self = sceneObject().GetRef<StartScript>();
    ads.Initialize([self](const eng::AdInitStatus& status) {
        if (StartScript* s = self.get()) s->HandleInitCompleteAction(status);
    });
}

void StartScript::HandleInitCompleteAction(const eng::AdInitStatus& /*initstatus*/) {
    engine().ads().RunOnMainThread(MainThreadDispatch::Instance().EmptyAction());
}

void StartScript::Start1() {
    engine().LoadScene(eng::SceneName(eng::Scene::Menu));
}

void StartScript::Update(float dt) {
    if (StartTime > 0) {
        StartTime -= dt;
        if (StartTime <= 0) Start1();
    }
    RunAdScheduler(dt);
}
