// The heads-up display, the final panel and the end-of-level effect of the game scene.
#include <vector>

#include "common/screen_band.h"
#include "common/time_format.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/scene_lookup.h"
#include "platform/strings.h"

namespace {

constexpr const char* kHudCanvas = "MenuPanel/Canvas/";
constexpr const char* kFinalEffect = "MyParticles/MyFruits";
constexpr eng::TextId kShuffleNotice{"hud.no_pairs"};

// An empty reference is skipped, so callers can pass a label the scene lacks without checking it
// first.
void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) t->SetText(text);
}

eng::Ref<eng::Text> FindText(eng::Engine& engine, const std::string& path) {
    return eng::FindComponent<eng::Text>(engine, "PlayScript", path, "Text");
}

}  // namespace

void PlayScript::InitMenuPanel() {
    const std::string canvas = kHudCanvas;
    LevelText = FindText(engine(), canvas + "LevelText");
    TileText = FindText(engine(), canvas + "TileText");
    TimeText = FindText(engine(), canvas + "TimeText");
    BestText = FindText(engine(), canvas + "BestText");
    for (const auto* label : {&LevelText, &TileText, &TimeText, &BestText}) SetText(*label, "");

    const std::string bottom = canvas + "BottomObjects/";
    HintButton =
        eng::FindComponent<eng::Button>(engine(), "PlayScript", bottom + "PbHint", "Button");
    ReshuffleButton =
        eng::FindComponent<eng::Button>(engine(), "PlayScript", bottom + "PbReshuffle", "Button");
    HintText = FindText(engine(), bottom + "PbHint/Text");
    ReshuffleText = FindText(engine(), bottom + "PbReshuffle/Text");
    SetText(HintText, "");
    SetText(ReshuffleText, "");
    // Looks below TileText and BestText, so it has to follow their lookup above.
    FindHudIcons();
    // A scene may go without the notice; the game runs the same.
    if (eng::SceneObject* o = engine().Find(canvas + "NoticeText")) {
        NoticeObject = o->ref();
        NoticeText = o->GetRef<eng::Text>();
        if (eng::Text* t = NoticeText.get()) t->SetTextId(std::string(kShuffleNotice.id));
        o->SetActive(false);
    }

    // The layout comes before the shift: LayOutHud places the bars past the screen's edges by the
    // distance the shift then moves them, so the two steps together leave them meeting the edges.
    LayOutHud();
    if (eng::IsTallScreen(RateWH)) ShiftHudForTallScreens();
}

// On tall screens the bottom bar moves up and every other top-level element down, each by a
// fixed share of the screen height.
void PlayScript::ShiftHudForTallScreens() {
    // The shift is added to the current positions, so a second run without laying out again would
    // move everything twice; OnScreenChanged restores the scene's layout first.
    eng::Ref<eng::SceneObject> canvas = eng::FindObject(engine(), "PlayScript", kHudCanvas);
    if (!canvas) return;
    const float h = static_cast<float>(engine().screen().height);
    const std::vector<eng::SceneObject*> children = canvas->transform().children();
    for (eng::SceneObject* child : children) {
        // At a height of 2436 the bottom bar rises 102 and the others drop 104; at 1218 it is 51
        // and 52. TallScreenInsets uses the same shares, so change both together.
        eng::Vector3 p = child->transform().position();
        if (child->name() == "BottomObjects")
            p.y = p.y + (h / 2436.0f) * 102.0f;
        else
            p.y = p.y + (h / -2436.0f) * 104.0f;
        child->transform().SetPosition(p);
    }
}

void PlayScript::InitFinalPanel() {
    FitFinalPanel();
    FinalTimeText = FindText(engine(), "FinalPanel/Canvas/FinalTimeText");
    SetText(FinalTimeText, "");
    InitFinalRecordLine();
    // Hidden last, after the lookups inside the panel have run.
    FinalPanelObject = eng::FindObject(engine(), "PlayScript", "FinalPanel");
    if (eng::SceneObject* panel = FinalPanelObject.get()) panel->SetActive(false);
}

void PlayScript::OnDrawUI() {
    // Until StartRunFlag is set the start keeps sliding along with the clock, so the elapsed time
    // stays at ResumedRunTime: at 50 with 30 already played the start is 20, which gives 30.
    const double now = engine().time();
    // A resumed level's clock goes on from its saved time.
    if (!StartRunFlag) StartRunTime = now - static_cast<double>(ResumedRunTime);
    // Once the game is over neither CurrentRunTime nor its text changes, so the label keeps the
    // finishing time.
    if (GameOverType == 0) {
        float t = static_cast<float>(now - StartRunTime);
        // From 6000 on, the last value below it is kept and shown.
        if (t < 6000)
            CurrentRunTime = t;
        else
            t = CurrentRunTime;
        FinalTimeFormatted = common::FormatTime(t);
    }
    SetText(LevelText, LevelName);
    SetText(TileText, std::to_string(CardAmount) + "(" + std::to_string(enPairAmounmt) + ")");
    SetText(TimeText, FinalTimeFormatted);
    // A shared board's claimed time takes the place of the player's own best.
    SetText(BestText, BeatTime > 0 ? BeatLine() : BestTimeFormatted);
    if (eng::SceneObject* notice = NoticeObject.get()) notice->SetActive(ShuffleNoticeTime > 0);
    if (eng::Button* b = HintButton.get()) b->interactable = HintCount != 0;
    if (eng::Button* b = ReshuffleButton.get()) b->interactable = ReshuffleCount != 0;
    SetText(HintText, std::to_string(HintCount));
    SetText(ReshuffleText, std::to_string(ReshuffleCount));
    // Runs after the labels are set, because the icons are placed from the letters of the new
    // text.
    PlaceHudIcons();
    // May hide "New best!" when the store now holds a faster time; PopNewBest then finds it
    // inactive and does nothing.
    FollowStoredRecord();
    PopNewBest();
}

void PlayScript::CreateExpFinal() {
    const eng::Template* effect = engine().LoadTemplate(kFinalEffect);
    if (!effect) return;  // logged by the loader
    eng::SceneObject* clone = engine().Instantiate(*effect, {0, 1.3f, 0}, eng::Quaternion{});
    if (!clone) return;
    SeledExpFinal = clone->ref();
    engine().Destroy(clone, 5.0f);
}

// The record must be offered before this call: the record line and "New best!" depend on
// RecordStored. The pop is timed from here too.
void PlayScript::ShowFinalPanel(float val) {
    if (eng::SceneObject* panel = FinalPanelObject.get()) panel->SetActive(true);
    SetText(FinalTimeText, common::FormatTime(val));
    ShowFinalRecordLine(val);
}
