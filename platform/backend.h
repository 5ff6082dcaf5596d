#pragma once
// The narrow interface every backend (headless, desktop, web) implements. The entry point
// chooses one and hands it to the engine; game code never sees which.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/fonts.h"
#include "platform/input.h"
#include "platform/preferences.h"

namespace eng {

struct ScreenSize {
    int width = 0, height = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Starts a frame: collects input into `input` and the elapsed seconds into `dt`.
    // Returns false when the application should end (window closed).
    [[nodiscard]] virtual bool BeginFrame(InputState& input, float& dt) = 0;
    // Draws the list and presents it. The engine calls it only for a list that differs from
    // the one last presented, or when FrameIsStale().
    virtual void Render(const DrawList& list) = 0;
    // True when the frame on show must be drawn again though its list is the same (the window
    // was exposed or resized, a picture it lacked is ready now).
    [[nodiscard]] virtual bool FrameIsStale() const { return false; }
    // Called at the end of every frame: a backend with a display waits for its next refresh
    // (PRESENTED: whether this frame was presented). Headless: returns at once.
    virtual void AwaitNextFrame(bool /*presented*/) {}
    // Whether it makes pictures ahead of need (a drawing backend): only then does the engine
    // rehearse the scenes to come and hand over what their first frames draw.
    [[nodiscard]] virtual bool MakesPicturesAhead() const { return false; }
    // The frames of scenes to come, nearest first, as a rehearsal drew them: their pictures are
    // made ahead, in the background, so that those scenes' first frames find them. A later
    // call replaces what an earlier one asked for.
    virtual void MakePicturesAhead(const std::vector<DrawList>& /*frames*/) {}
    [[nodiscard]] virtual ScreenSize screenSize() const = 0;
    virtual PreferenceStore& prefs() = 0;
    virtual AudioOutput& audio() = 0;
    [[nodiscard]] virtual const FontMetrics& fonts() const = 0;
    // A named language: "ChineseSimplified", "ChineseTraditional", "Chinese", "English", ...
    [[nodiscard]] virtual std::string systemLanguage() const = 0;
    // Saves the last drawn frame as PNG; a backend that cannot logs so and returns false.
    virtual bool SaveScreenshot(const std::string& path);
    // Offers a link to the player's way of sharing (the browser's share sheet or clipboard,
    // the desktop's clipboard): FRAGMENT is what follows the page address's '#', TEXT the
    // words that go with it. False where there is no way.
    virtual bool ShareLink(const std::string& /*text*/, const std::string& /*fragment*/) {
        return false;
    }
    // Where bots and scripts may add input events for the next frame (nullptr: nowhere).
    virtual InputCollector* injectedInput() { return nullptr; }
    // Called by the backend, between frames, when the app goes to the background or closes
    // (the engine lets the game store what it must); set by the engine.
    void SetAwayHandler(std::function<void(AwayReason)> handler) { away_ = std::move(handler); }

protected:
    void GoingAway(AwayReason why) {
        if (away_) away_(why);
    }

private:
    std::function<void(AwayReason)> away_;
};

}  // namespace eng
