#pragma once
// The first-play guidance: on a device where no level was ever won and no pair ever removed
// under it, once the deal has settled a hand shows a removable pair of the real board (the
// one the board's own search joins), taps the first tile, then the second, and the link line
// is drawn along their path as a preview, with one short caption. The player's first press
// ends it (the press then acts as usual); the first removal after it stores "TutorialDone",
// and it never shows again. It touches neither the clock nor the board.
#include <optional>

#include "game/board_extent.h"
#include "platform/builtins.h"
#include "platform/class_fields.h"
#include "platform/component.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"
#include "platform/ui_layout.h"

// Skipped: set by the runner's --no-tutorial for runs that need the old start.
#define FIRST_PLAY_GUIDE_CLASS_FIELDS(X) X(bool, Skipped, false)

class FirstPlayGuide : public eng::Component {
public:
    FIRST_PLAY_GUIDE_CLASS_FIELDS(ENG_CLASS_FIELD_DECLARE)
    static void ResetStatics() { FIRST_PLAY_GUIDE_CLASS_FIELDS(ENG_CLASS_FIELD_RESET) }
    static std::function<void()> KeepStatics() {
        ENG_CLASS_FIELDS_KEEP(FIRST_PLAY_GUIDE_CLASS_FIELDS)
    }

    enum class Phase { kOff, kWaiting, kShowing, kEnded };
    static constexpr const char* kDoneKey = "TutorialDone";
    static constexpr float kCycle = 3.2f;  // seconds of one showing: first tap, second, line

    Phase phase = Phase::kOff;
    std::optional<game::BoardExtent::JoinedPair> pair;  // the pair on show
    float showTime = 0;                                 // seconds into the current cycle
    bool doneStored = false;

    void Awake() override;
    void Update(float dt) override;

    // Whether this device has never won a level and never finished the guidance.
    static bool FirstPlay(const eng::PreferenceStore& prefs);
    static void Describe(eng::TypeBuilder<FirstPlayGuide>& t);

private:
    void Begin();
    void End();
    void Animate(float before);
    void PlaceCaption();
    // Beside the board: in the left side panel, under the tile count, wrapped to its width.
    void PlaceCaptionInPanel(eng::SceneObject& caption, const eng::UIRect& panel);
    // The screen point of a world point through the main camera.
    [[nodiscard]] eng::Vector2 OnScreen(eng::Vector3 world) const;

    game::BoardExtent* board_ = nullptr;
    eng::Ref<eng::SceneObject> panel_, hand_, ring_, caption_;
    // The HUD the caption keeps clear of: both bars, and the left panel's texts beside a board.
    eng::Ref<eng::SceneObject> topBar_, bottomBar_, tileText_, levelText_;
    eng::Vector2 captionSize_;  // the scene's size of the caption, for upright screens
    int dealt_ = -1;
    bool previewSent_ = false;
};
