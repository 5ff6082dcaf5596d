#pragma once
// The game scene controller: runs one level from start to finish.
#include <optional>
#include <string>

#include "common/deal_code.h"
#include "game/hud_fit.h"
#include "menu/saved_level.h"
#include "platform/builtins.h"
#include "platform/class_fields.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"
#include "ui/ui_kept_layout.h"

// Class-wide fields: the board reports through them (tiles left, removable pairs, end of
// level, end of the opening glide, sound requests) and draws on the allowances.
// ShuffleNoticeTime is the seconds left of the "No pairs" notice: the board sets it to its
// glide's length when it reshuffles by itself.
#define PLAY_SCRIPT_CLASS_FIELDS(X) \
    X(bool, FinalFlag, false)       \
    X(int, ReshuffleCount, 0)       \
    X(int, HintCount, 0)            \
    X(int, enPairAmounmt, 0)        \
    X(int, CardAmount, 0)           \
    X(bool, ReadyRunFlag, false)    \
    X(int, PlaySoundIdx, 0)         \
    X(float, ShuffleNoticeTime, 0)

class PlayScript : public eng::Component {
public:
    PLAY_SCRIPT_CLASS_FIELDS(ENG_CLASS_FIELD_DECLARE)
    // Puts the class-wide fields back to their process-start values.
    static void ResetStatics() { PLAY_SCRIPT_CLASS_FIELDS(ENG_CLASS_FIELD_RESET) }
    static std::function<void()> KeepStatics() { ENG_CLASS_FIELDS_KEEP(PLAY_SCRIPT_CLASS_FIELDS) }

    // Steps of the run-step machine.
    static constexpr int kStepBegin = 1000;
    static constexpr int kStepWaitBoard = 1006;
    static constexpr int kStepPause = 1007;
    static constexpr int kStepPlaying = 1008;
    static constexpr int kStepEnd = 10000;
    static constexpr int kStepOver = 10001;
    static constexpr int kGameOver = 2;          // GameOverType once the level is over
    static constexpr float kShortestRecord = 5;  // seconds; shorter times are never records

    // Touch constants.
    static constexpr float Touch2DefTime = 0.2f;
    static constexpr float zoomOutMin = 60;
    static constexpr float zoomOutMax = 130;

    // What the last counted tap ray hit (the object only while it lives).
    struct TapHit {
        eng::Ref<eng::SceneObject> object;
        eng::Vector3 point;
        float distance = 0;
    };

    // The six clips (resource paths), set in the scene, and the soft "no" of a tile that makes
    // no pair (sound 7).
    std::string audio_Start, audio_Paired, audio_Final, audio_Hint, audio_Reshuffle, audio_Clicked;
    std::string audio_No;
    static constexpr int kSoundClick = 2;
    static constexpr int kSoundNo = 7;
    eng::Ref<eng::SceneObject> CubeManager;
    float RateWH = 0;
    std::string LevelName;
    eng::Ref<eng::Button> HintButton, ReshuffleButton;
    eng::Ref<eng::Text> HintText, ReshuffleText;
    eng::Ref<eng::Text> LevelText, TileText, BestText, TimeText;
    eng::Ref<eng::Text> FinalTimeText;
    // The icons before the tiles-left count and the best time (optional, "Icon" below each).
    eng::Ref<eng::SceneObject> TileIcon, BestIcon;
    // Optional "MenuPanel/Canvas/NoticeText": shown only while the notice runs.
    eng::Ref<eng::SceneObject> NoticeObject;
    eng::Ref<eng::Text> NoticeText;
    eng::Ref<eng::SceneObject> FinalPanelObject;
    // The final panel's record line and next step (optional; play_script_final_panel.cpp).
    eng::Ref<eng::Text> FinalBestText;
    eng::Ref<eng::SceneObject> NewBestObject, NextButtonObject;
    bool RecordStored = false;  // this run's time was stored as the new best
    float StoredRunTime = 0;    // that time, while RecordStored
    double FinalShownAt = 0;    // game time the final panel opened
    // The pause panel (optional "PausePanel"; play_script_pause.cpp).
    eng::Ref<eng::SceneObject> PausePanelObject, PauseSoundOnObject, PauseSoundOffObject;
    bool Paused = false;
    int PauseCount = 0;          // times the panel opened in this level
    float PauseBusyTime = 0;     // the panel's button lock, on the frames' own time
    int DealtAmount = 0;         // tiles at the start: fewer now means a pair has gone
    bool StartSoundDue = false;  // the start sound waits for a full-screen advert to close
    float ViewPointWidth2 = 0, ViewPointHeight2 = 0;
    float KeyBusyTime = 0.5f;
    int GameOverType = 0;
    double StartRunTime = 0;  // game time, as precise as the engine keeps it
    bool StartRunFlag = false;
    float CurrentRunTime = 0;
    std::string FinalTimeFormatted;
    std::string BestTimeFormatted;
    int SelLevel = 0, SelDiff = 0;
    bool SelSound = false;
    float StepCount = 0;
    int RunStep = 0;
    eng::Ref<eng::Camera> _camPlayer;
    eng::Ray _ray;
    TapHit _rayhit;
    float _fDistance = 120;
    float CheckRayTime = 0;
    float RecordTime = 0;
    int RecordCount = 0;
    // What the last WriteRecord did: Stored when the store took a new best time (then, and
    // only then, the level set a record), Held when it is kept in memory until the store can
    // take it, NotBetter otherwise.
    eng::RecordOutcome LastRecordOutcome = eng::RecordOutcome::NotBetter;
    int TouchCountO = 0;
    float TouchCountChangeTime = 0;
    float Touch2Time = 0;
    eng::Ref<eng::SceneObject> SeledExpFinal;
    int ScrMoveFlag = 0;
    eng::Vector3 touchStart;
    // Continue: this level is a saved one, its clock going on from ResumedRunTime.
    bool Resumed = false;
    float ResumedRunTime = 0;
    // The board's deal code, when it deals from one (the daily board, a link, a command
    // line's); the daily's day (0: not the daily board); a link's claimed time (0: none).
    std::optional<common::DealCode> Deal;
    int DailyDay = 0;
    float BeatTime = 0;
    // Share on the final panel (optional "FinalPanel/Canvas/PbShare").
    eng::Ref<eng::SceneObject> ShareButtonObject;
    // Seconds of play until the level in progress is saved again (when it changed).
    float SaveCountdown = 0;
    static constexpr float kSaveEvery = 3;

    void Awake() override;
    void Update(float dt) override;
    void OnDrawUI() override;
    // Going to the background or closing: the level in progress is saved as it stands.
    void OnGoingAway(eng::AwayReason why) override;
    void OnScreenChanged() override;

    // Button handlers.
    void OnButtonPlay();
    void OnButtonHint();
    void OnButtonReshuffle();
    void OnButtonExit();
    void OnButtonNext();
    // The board's link with this run's time, handed to the platform to share.
    void OnButtonShare();
    void OnButtonResume();
    void OnButtonRestart();
    void OnButtonPauseMenu();
    void OnButtonPauseSound(bool on);
    void PauseLevel();
    void ResumeLevel();
    // At least one pair has gone in a level still in play.
    [[nodiscard]] bool LevelHasProgress() const;

    void InitMenuPanel();
    void InitFinalPanel();
    void ReadRecord(int red, int rel);
    void WriteRecord(int red, int rel, float val);
    // The daily board's best of its day, under its own keys (play_script_daily.cpp).
    void ReadDailyRecord();
    void WriteDailyRecord(float val);
    // The level's name in the HUD: the daily board's is its day's ("Daily 4 Jan").
    [[nodiscard]] std::string HudLevelName() const;
    // "Beat 01:23" for a link's claimed time; empty without one.
    [[nodiscard]] std::string BeatLine() const;
    void PlaySound(int idx);
    void CreateExpFinal();
    void ShowFinalPanel(float val);
    void InitFinalRecordLine();
    void ShowFinalRecordLine(float val);
    // "Best 00:19" after a run of `val` seconds; empty without a best time.
    [[nodiscard]] std::string FinalBestLine(float val) const;
    void PopNewBest();
    // A store that settles its writes later (the browser's) may find a better time another
    // game stored meanwhile: the final panel then shows that one, without "New best!".
    void FollowStoredRecord();

    // Camera and touch (play_script_camera_touch.cpp).
    void FitCamera();
    void CheckTouch();
    void zoom(float increment);
    void MoveCam(eng::Vector3 red);

    // The saved level (play_script_saving.cpp): taken at creation when the menu chose
    // Continue; saved while the level is in play; dropped when it ends or is left.
    void ResumeSavedLevel();
    void KeepLevelSaved(float dt);
    // FORCE: also when only the clock moved since the last save.
    void SaveLevel(bool force);
    void DropSavedLevel();
    [[nodiscard]] bool LevelInProgress() const;

    // Store keys of the best time and its count: "RecordTime0_0", "RecordCount10_2".
    static std::string RecordTimeKey(int red, int rel);
    static std::string RecordCountKey(int red, int rel);

    static void Describe(eng::TypeBuilder<PlayScript>& t);

private:
    void InitPausePanel();
    // Escape opens or closes the pause panel.
    void RunPauseKeys();
    // The pause panel's gate: it is open and its lock is free; takes the lock.
    bool PausePressAccepted();
    void PlayLevelAgain();
    void RunSteps();
    void CountDownTimers(float dt);
    void SendToBoard(const char* message);
    void ShiftHudForTallScreens();
    // The board with its margin ring in world units; none without a board.
    [[nodiscard]] std::optional<game::Box> BoardRing() const;
    // The strips the tall-screen shift keeps free (none on other screens).
    [[nodiscard]] game::HudInsets TallScreenInsets() const;
    // Widens the view where the board and its margin would not clear the HUD, and plans it.
    void FitBoardIntoView(eng::Camera& cam);
    void LayOutHud();
    // The heads-up icons beside their texts (play_script_hud_labels.cpp).
    void FindHudIcons();
    void PlaceHudIcons();
    // What an icon was last placed beside (its text, the text's place and width) and where.
    struct IconPlace {
        std::string text;
        eng::Vector3 at;
        float width = 0;
        eng::Vector3 placed;
    };
    void PlaceIcon(eng::Text* label, eng::SceneObject* icon, IconPlace& last);
    void FitFinalPanel();
    // Scales a panel's canvas up where its smallest button (reference pixels tall) would be
    // under a finger's width.
    void FitPanel(const char* canvasPath, float smallestButton);
    // The world point under the pointer at depth 10 in front of the main camera.
    eng::Vector3 PointerWorldPoint() const;

    eng::Ref<eng::AudioSource> audioSource_;
    std::optional<menu::SavedLevel> lastSaved_;  // what this level last stored
    bool leaving_ = false;                       // Again or Menu pressed: nothing more is saved
    // What the scene built, kept for a fit to a new screen size (play_script_refit.cpp).
    void KeepSceneLayout();
    struct SceneCamera {
        eng::Vector3 position;
        float fieldOfView = 0;
    };
    std::optional<SceneCamera> sceneCamera_;
    ui::KeptLayout sceneHud_, sceneFinalPanel_, scenePausePanel_;

    std::optional<game::HudPlan> hudPlan_;  // set by the fit when there is a board
    IconPlace tileIconPlace_, bestIconPlace_;
    float widestZoom_ = zoomOutMax;  // the zoom's limit: wider where a shape needs it
};
