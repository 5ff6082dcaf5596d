#include "game/first_play_guide.h"

#include <algorithm>
#include <cmath>

#include "common/level_rules.h"
#include "game/play_script.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/ui_layout.h"

ENG_COMPONENT(FirstPlayGuide);

namespace {

constexpr const char* kPanel = "GuidePanel";
constexpr const char* kHand = "GuidePanel/Canvas/Hand";
constexpr const char* kRing = "GuidePanel/Canvas/Ring";
constexpr const char* kCaption = "GuidePanel/Canvas/Caption";
constexpr float kPreviewLine = 0.8f;  // seconds the preview line shows
// Moments of a cycle: the hand reaches the first tile, taps it, reaches the second, taps it.
constexpr float kAtFirst = 0.7f, kFirstTapped = 1.1f, kAtSecond = 1.8f, kSecondTapped = 2.2f;

eng::Ref<eng::SceneObject> Optional(eng::Engine& engine, const char* path) {
    eng::SceneObject* o = engine.Find(path);
    return o ? o->ref() : eng::Ref<eng::SceneObject>{};
}

void Show(const eng::Ref<eng::SceneObject>& o, bool shown) {
    if (eng::SceneObject* g = o.get()) g->SetActive(shown);
}

// The caption's box in screen pixels, its laid-out size too: the layout runs again only
// when the screen changes.
void SizeCaption(eng::SceneObject& caption, eng::Vector2 size) {
    auto* l = caption.GetComponent<eng::UILayout>();
    const float scale = eng::CanvasScaleOf(caption);
    if (!l || scale <= 0 || size.x <= 0) return;
    l->size = {size.x / scale, size.y / scale};
    l->width = size.x;
    l->height = size.y;
}

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

eng::Vector2 Lerp(eng::Vector2 a, eng::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

bool PressBegan(const eng::Input& in) {
    if (in.GetMouseButtonDown(0)) return true;
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.GetTouch(i).phase == eng::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void FirstPlayGuide::Describe(eng::TypeBuilder<FirstPlayGuide>& t) {
    t.Statics(&FirstPlayGuide::ResetStatics, &FirstPlayGuide::KeepStatics);
}

bool FirstPlayGuide::FirstPlay(const eng::PreferenceStore& prefs) {
    if (prefs.GetInt(kDoneKey) != 0) return false;
    for (const common::DifficultyLevels& d : common::kDifficulties)
        for (int level = 0; level < d.levels; ++level) {
            const float best = prefs.GetFloat(PlayScript::RecordTimeKey(d.difficulty, level), 0);
            if (std::isfinite(best) && best >= PlayScript::kShortestRecord) return false;
        }
    return true;
}

void FirstPlayGuide::Awake() {
    panel_ = Optional(engine(), kPanel);
    hand_ = Optional(engine(), kHand);
    ring_ = Optional(engine(), kRing);
    caption_ = Optional(engine(), kCaption);
    topBar_ = Optional(engine(), "MenuPanel/Canvas/TopBar");
    bottomBar_ = Optional(engine(), "MenuPanel/Canvas/BottomObjects");
    tileText_ = Optional(engine(), "MenuPanel/Canvas/TileText");
    levelText_ = Optional(engine(), "MenuPanel/Canvas/LevelText");
    if (eng::SceneObject* c = caption_.get())
        if (const auto* l = c->GetComponent<eng::UILayout>()) captionSize_ = l->size;
    Show(panel_, false);
    if (eng::SceneObject* scripts = engine().Find("Scripts"))
        board_ = scripts->GetComponent<game::BoardExtent>();
    phase = (!Skipped && panel_ && board_ && FirstPlay(engine().prefs())) ? Phase::kWaiting
                                                                          : Phase::kOff;
}

void FirstPlayGuide::Update(float dt) {
    if (dealt_ < 0) dealt_ = PlayScript::CardAmount;
    if (phase == Phase::kOff) return;
    if (phase == Phase::kWaiting) {
        if (PlayScript::ReadyRunFlag && PlayScript::ShuffleNoticeTime <= 0) Begin();
        return;
    }
    if (phase == Phase::kShowing) {
        if (PressBegan(engine().input()) || PlayScript::FinalFlag) {
            End();
            return;
        }
        // The board reshuffles by itself: its tiles move, so the pair is chosen again after.
        if (PlayScript::ShuffleNoticeTime > 0) {
            phase = Phase::kWaiting;
            Show(panel_, false);
            return;
        }
        const float before = showTime;
        showTime += dt;
        if (showTime >= kCycle) showTime -= kCycle;
        Animate(before);
        return;
    }
    // Ended: the first removal after it means the rule is learnt.
    if (!doneStored && PlayScript::CardAmount < dealt_) {
        doneStored = true;
        engine().prefs().SetInt(kDoneKey, 1);
    }
}

void FirstPlayGuide::Begin() {
    pair = board_->PairToShow();
    if (!pair) return;  // the board is still busy: the next frame asks again
    phase = Phase::kShowing;
    showTime = 0;
    Show(panel_, true);
    PlaceCaption();
    Animate(0);
}

void FirstPlayGuide::End() {
    phase = Phase::kEnded;
    Show(panel_, false);
    // The preview line goes with it (a removal's own line comes after this press).
    if (previewSent_)
        if (eng::SceneObject* scripts = engine().Find("Scripts")) scripts->Send("StartLine", 0.0f);
}

eng::Vector2 FirstPlayGuide::OnScreen(eng::Vector3 world) const {
    const eng::Camera* cam = engine().mainCamera();
    if (!cam) return {};
    const eng::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void FirstPlayGuide::Animate(float before) {
    if (!pair) return;
    PlaceCaption();  // again each frame: the screen may have turned
    const eng::Vector2 a = OnScreen(pair->first), b = OnScreen(pair->second);
    const eng::ScreenSize screen = engine().screen();
    const eng::Vector2 rest{a.x + static_cast<float>(screen.width) * 0.12f,
                            a.y - static_cast<float>(screen.height) * 0.06f};
    const float t = showTime;
    eng::Vector2 tip = t < kAtFirst       ? Lerp(rest, a, Ease(t / kAtFirst))
                       : t < kFirstTapped ? a
                       : t < kAtSecond
                           ? Lerp(a, b, Ease((t - kFirstTapped) / (kAtSecond - kFirstTapped)))
                           : b;
    const bool tapping =
        (t >= kAtFirst && t < kFirstTapped) || (t >= kAtSecond && t < kSecondTapped);
    if (eng::SceneObject* hand = hand_.get()) {
        // The finger's tip lies near the picture's top left: the picture hangs below it.
        const eng::UIRect r = eng::RectOf(*hand);
        const float k = tapping ? 0.9f : 1.0f;
        hand->transform().localScale = {k, k, 1};
        hand->transform().SetPosition({tip.x + r.width * 0.22f, tip.y - r.height * 0.44f, 0});
    }
    if (eng::SceneObject* ring = ring_.get()) {
        const bool onFirst = t >= kAtFirst && t < kAtSecond;
        const bool onSecond = t >= kAtSecond && t < kSecondTapped + 0.4f;
        ring->SetActive(onFirst || onSecond);
        const float since = onFirst ? t - kAtFirst : t - kAtSecond;
        const float k = 0.7f + 0.3f * Ease(since / 0.3f);
        ring->transform().localScale = {k, k, 1};
        const eng::Vector2 at = onFirst ? a : b;
        ring->transform().SetPosition({at.x, at.y, 0});
    }
    // The preview line, once a cycle, as the second tile is tapped.
    if (before < kSecondTapped && t >= kSecondTapped) {
        if (eng::SceneObject* scripts = engine().Find("Scripts")) {
            scripts->Send("SetLine0", pair->line[0]);
            scripts->Send("SetLine1", pair->line[1]);
            scripts->Send("SetLine2", pair->line[2]);
            scripts->Send("SetLine3", pair->line[3]);
            scripts->Send("StartLine", kPreviewLine);
            previewSent_ = true;
        }
    }
}

// Clear of the bars and of both tiles: below the top bar, above the bottom bar, or in the
// middle, whichever of them first leaves the two tiles free.
void FirstPlayGuide::PlaceCaption() {
    eng::SceneObject* caption = caption_.get();
    if (!caption || !pair) return;
    const eng::ScreenSize screen = engine().screen();
    const float h = static_cast<float>(screen.height), w = static_cast<float>(screen.width);
    float top = h, bottom = 0;
    const eng::SceneObject* bar = topBar_.get();
    const eng::SceneObject* low = bottomBar_.get();
    if (bar && low) {
        const eng::UIRect t = eng::RectOf(*bar), b = eng::RectOf(*low);
        if (t.height > t.width) {  // side panels: the board fills the height between them
            PlaceCaptionInPanel(*caption, t);
            return;
        }
        top = t.cy - t.height / 2;  // upright: bars above and below
        bottom = b.cy + b.height / 2;
    }
    SizeCaption(*caption, captionSize_ * eng::CanvasScaleOf(*caption));
    const eng::UIRect own = eng::RectOf(*caption);
    const float gap = own.height * 0.2f;
    // Half a tile's height on the screen, and a little more.
    const eng::Vector2 a = OnScreen(pair->first), b = OnScreen(pair->second);
    const eng::Vector3 up{0, pair->cellHeight / 2, 0};
    const float half = std::fabs(OnScreen(pair->first + up).y - a.y) * 1.2f + gap;
    const auto clear = [&](float y) {
        return std::fabs(y - a.y) > own.height / 2 + half &&
               std::fabs(y - b.y) > own.height / 2 + half;
    };
    const float candidates[] = {top - gap - own.height / 2, bottom + gap + own.height / 2,
                                (top + bottom) / 2};
    float y = candidates[0];
    for (float c : candidates)
        if (clear(c)) {
            y = c;
            break;
        }
    caption->transform().SetPosition({w / 2, y, 0});
}

void FirstPlayGuide::PlaceCaptionInPanel(eng::SceneObject& caption, const eng::UIRect& panel) {
    const float scale = eng::CanvasScaleOf(caption);
    if (scale <= 0 || captionSize_.y <= 0) return;
    // As wide as the panel allows and tall enough for the longest language's lines at the
    // caption's size; the text shrinks where it still does not fit.
    const float width = panel.width * 0.88f;
    const float height = std::fmin(captionSize_.y * 2.2f * scale, panel.height * 0.45f);
    SizeCaption(caption, {width, height});
    float below = panel.cy + panel.height / 2;  // under the panel's texts, else its top
    for (const eng::SceneObject* o : {tileText_.get(), levelText_.get()})
        if (o && o->activeSelf()) {
            const eng::UIRect r = eng::RectOf(*o);
            below = std::fmin(below, r.cy - r.height / 2);
        }
    const float gap = height * 0.12f;
    caption.transform().SetPosition({panel.cx, below - gap - height / 2, 0});
}
