#pragma once
// The narrow interface every backend (headless, desktop, web) implements. The entry point
// chooses one and hands it to the engine; game code never sees which.
#include <string>

#include "platform/audio.h"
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
    virtual void Render(const DrawList& list) = 0;
    [[nodiscard]] virtual ScreenSize screenSize() const = 0;
    virtual PreferenceStore& prefs() = 0;
    virtual AudioOutput& audio() = 0;
    [[nodiscard]] virtual const FontMetrics& fonts() const = 0;
    // A named language: "ChineseSimplified", "ChineseTraditional", "Chinese", "English", ...
    [[nodiscard]] virtual std::string systemLanguage() const = 0;
    // Saves the last drawn frame as PNG; a backend that cannot logs so and returns false.
    virtual bool SaveScreenshot(const std::string& path);
    // Where bots and scripts may add input events for the next frame (nullptr: nowhere).
    virtual InputCollector* injectedInput() { return nullptr; }
};

}  // namespace eng
