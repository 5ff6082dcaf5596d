#include "game/play_script.h"

#include <iterator>

#include "common/level_rules.h"
#include "common/scene_names.h"
#include "menu/chosen_deal.h"
#include "menu/level_names.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_lookup.h"
#include "platform/strings.h"
#include "startup/start_script.h"

ENG_COMPONENT(PlayScript);

void PlayScript::Describe(eng::TypeBuilder<PlayScript>& t) {
    t.Field("audio_Start", &PlayScript::audio_Start)
        .Field("audio_Paired", &PlayScript::audio_Paired)
        .Field("audio_Final", &PlayScript::audio_Final)
        .Field("audio_Hint", &PlayScript::audio_Hint)
        .Field("audio_Reshuffle", &PlayScript::audio_Reshuffle)
        .Field("audio_Clicked", &PlayScript::audio_Clicked)
        .Field("audio_No", &PlayScript::audio_No)
        .Field("_camPlayer", &PlayScript::_camPlayer)
        .Handler("OnButtonPlay", &PlayScript::OnButtonPlay)
        .Handler("OnButtonHint", &PlayScript::OnButtonHint)
        .Handler("OnButtonReshuffle", &PlayScript::OnButtonReshuffle)
        .Handler("OnButtonExit", &PlayScript::OnButtonExit)
        .Handler("OnButtonNext", &PlayScript::OnButtonNext)
        .Handler("OnButtonShare", &PlayScript::OnButtonShare)
        .Handler("OnButtonResume", &PlayScript::OnButtonResume)
        .Handler("OnButtonRestart", &PlayScript::OnButtonRestart)
        .Handler("OnButtonPauseMenu", &PlayScript::OnButtonPauseMenu)
        .Handler("OnButtonPauseSound", &PlayScript::OnButtonPauseSound)
        .Statics(&PlayScript::ResetStatics, &PlayScript::KeepStatics);
}

void PlayScript::Awake() {
    const eng::ScreenSize screen = engine().screen();
    RateWH = screen.height != 0
                 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                 : 0.0f;
    StartScript::BannerViewCloseFlag = true;
    CubeManager = eng::FindObject(engine(), "PlayScript", "Scripts");
    SelSound = MenuScript::SelSound;
    SelLevel = MenuScript::SelLevel;
    SelDiff = MenuScript::SelDiff;
    Deal = menu::ChosenDeal();
    DailyDay = Deal ? MenuScript::SelDailyDay : 0;
    BeatTime = Deal ? MenuScript::SelBeatTime : 0;
    KeepSceneLayout();
    FitCamera();

    const common::LevelRules* rules = common::RulesOfLevel(SelLevel);
    LevelName = rules ? HudLevelName() : "";
    InitMenuPanel();
    InitFinalPanel();
    InitPausePanel();
    // A deal code's board keeps no level record: the daily board has its own, a link's
    // board none.
    if (DailyDay != 0)
        ReadDailyRecord();
    else if (!Deal)
        ReadRecord(SelDiff, SelLevel);
    HintCount = rules ? rules->hints : 0;
    ReshuffleCount = rules ? rules->reshuffles : 0;
    ResumeSavedLevel();

    GameOverType = 0;
    FinalFlag = false;
    ReadyRunFlag = false;
    ShuffleNoticeTime = 0;
    RunStep = kStepBegin;

    audioSource_ = sceneObject().GetRef<eng::AudioSource>();
    if (!audioSource_) eng::Log("PlayScript: \"" + sceneObject().name() + "\" has no AudioSource");
}

void PlayScript::Update(float dt) {
    RunPauseKeys();
    if (GameOverType == 0 && StartRunFlag && FinalFlag) {
        GameOverType = kGameOver;
        RunStep = kStepEnd;
        return;
    }
    CountDownTimers(dt);
    RunSteps();
    if (StartRunFlag && GameOverType == 0 && !Paused) CheckTouch();
    KeepLevelSaved(dt);
}

void PlayScript::CountDownTimers(float dt) {
    if (CheckRayTime >= 0) CheckRayTime -= dt;
    if (KeyBusyTime >= 0) KeyBusyTime -= dt;
    if (PlaySoundIdx >= 1) {
        PlaySound(PlaySoundIdx);
        PlaySoundIdx = 0;
    }
    if (StartSoundDue && !engine().gameTimeHeld()) {
        StartSoundDue = false;
        PlaySound(1);
    }
    if (Touch2Time > 0) Touch2Time -= dt;
    if (TouchCountChangeTime > 0) TouchCountChangeTime -= dt;
    if (StepCount > 0) StepCount -= dt;
    if (ShuffleNoticeTime > 0) ShuffleNoticeTime -= dt;
}

void PlayScript::RunSteps() {
    switch (RunStep) {
        case kStepBegin:
            DealtAmount = CardAmount;
            // Under a full-screen advert the start sound waits until it has closed.
            if (engine().gameTimeHeld())
                StartSoundDue = true;
            else
                PlaySound(1);
            GameOverType = 0;
            StepCount = 3.4f;
            RunStep = kStepWaitBoard;
            break;
        case kStepWaitBoard:
            if (ReadyRunFlag || StepCount <= 0) {
                StepCount = 0.2f;
                RunStep = kStepPause;
            }
            break;
        case kStepPause:
            if (StepCount <= 0) {
                eng::LogFlow("Start");
                StartRunFlag = true;
                StepCount = -1;
                GameOverType = 0;
                RunStep = kStepPlaying;
            }
            break;
        case kStepEnd:
            RunStep = kStepOver;
            GameOverType = kGameOver;
            DropSavedLevel();
            StartScript::BannerViewReloadFlag = true;
            if (DailyDay != 0)
                WriteDailyRecord(CurrentRunTime);
            else if (!Deal)
                WriteRecord(SelDiff, SelLevel, CurrentRunTime);
            // From now on full-screen adverts may come (none before the first finished level).
            MenuScript::MarkLevelFinished(engine().prefs());
            CreateExpFinal();
            ShowFinalPanel(CurrentRunTime);
            PlaySound(6);
            StartRunFlag = true;
            StepCount = -1;
            break;
        default:
            break;
    }
}

void PlayScript::PlaySound(int idx) {
    if (!SelSound) return;
    const std::string* clips[] = {&audio_Start,     &audio_Clicked, &audio_Paired, &audio_Hint,
                                  &audio_Reshuffle, &audio_Final,   &audio_No};
    if (idx < 1 || idx > static_cast<int>(std::size(clips))) return;
    if (eng::AudioSource* source = audioSource_.get()) source->PlayClip(*clips[idx - 1]);
}

void PlayScript::SendToBoard(const char* message) {
    if (eng::SceneObject* board = CubeManager.get()) board->Send(message, 0);
}

void PlayScript::OnButtonPlay() {
    if (KeyBusyTime > 0) return;
    KeyBusyTime = 0.5f;
    PlaySound(kSoundClick);
    PlayLevelAgain();
}

void PlayScript::PlayLevelAgain() {
    eng::LogFlow("GUI Run to menu");
    DropSavedLevel();
    MenuScript::SelResume = false;
    engine().LoadScene(eng::SceneName(eng::GameSceneFor(SelDiff)));
}

void PlayScript::OnButtonHint() {
    if (GameOverType != 0 || KeyBusyTime > 0) return;
    KeyBusyTime = 0.5f;
    PlaySound(kSoundClick);
    if (HintCount != 0) SendToBoard("SetHint");
}

void PlayScript::OnButtonReshuffle() {
    if (GameOverType != 0 || KeyBusyTime > 0) return;
    KeyBusyTime = 0.5f;
    PlaySound(kSoundClick);
    if (ReshuffleCount != 0) SendToBoard("SetReshuffle");
}

void PlayScript::OnButtonExit() {
    if (KeyBusyTime > 0) return;
    KeyBusyTime = 0.5f;
    PlaySound(kSoundClick);
    // With progress to lose, the home button asks first: the pause panel.
    if (LevelHasProgress() && PausePanelObject) {
        PauseLevel();
        return;
    }
    DropSavedLevel();
    engine().LoadScene(eng::SceneName(eng::Scene::Menu));
}
