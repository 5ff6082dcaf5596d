#pragma once
// What the desktop and browser backends share: an SDL renderer with its fonts and drawer,
// the preference store, the sound, the language, the input collector and the frame clock.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/event_input.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/window_frame.h"

namespace eng::sdl {

class RendererBackend : public Backend {
public:
    ~RendererBackend() override;

    // Draws the list, presents it and keeps it for the pointer mapping and screenshots. A frame
    // that lacks pictures still being made is not presented while a complete one is on show
    // (for at most kLongestHoldMs; the browser presents it with stand-ins instead).
    void Render(const DrawList& list) override;
    static constexpr Uint64 kLongestHoldMs = 500;
    bool FrameIsStale() const override { return stale_ || (drawer_ && drawer_->improvable()); }
    // With `vsync` set and a window: waits for the display's next refresh (what the present
    // did not wait of it is slept to the display's rate). Unpaced otherwise.
    void AwaitNextFrame(bool presented) override;
    ScreenSize screenSize() const override { return RendererOutputSize(renderer_); }
    PreferenceStore& prefs() override { return *prefs_; }
    AudioOutput& audio() override {
        OpenSound();
        return *audio_;
    }
    const FontMetrics& fonts() const override { return *fonts_; }
    std::string systemLanguage() const override { return language_; }
    // Bots and scripts add to the same collector as the window's events.
    InputCollector* injectedInput() override { return &collector_; }

protected:
    explicit RendererBackend(const Options& o) : options_(o) {}

    // Once renderer_ is made: blending, the fonts, the drawer (its layer of steady items in
    // outputFormat; unknown: none), the store, the sound and the language; restarts the clock.
    // With `soundLater` the sound opens at its first use or OpenSound(), whichever comes first.
    void AttachParts(std::unique_ptr<PreferenceStore> prefs, std::string language,
                     Uint32 outputFormat = SDL_PIXELFORMAT_UNKNOWN, bool soundLater = false);
    // Opens the sound device and mixer unless they are open.
    void OpenSound();
    // Whether an incomplete frame may wait, unpresented, for its pictures (the desktop).
    bool holdIncomplete_ = true;
    // The window needs drawing again (exposed, resized, shown again).
    void MarkStale() { stale_ = true; }
    // Reads the display's refresh rate again (the window may have moved to another display).
    void ReadRefreshRate();
    // The drawer, fonts and sound, then the renderer and the window. A derived backend calls
    // it first in its destructor, before what the renderer draws into goes.
    void ReleaseDrawing();

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<MixerAudio> audio_;
    std::string language_;
    InputCollector collector_;
    EventInput events_;
    DrawList last_;
    FrameClock clock_;
    FramePacer pacer_;
    double refreshHz_ = 60;
    bool stale_ = false;
    bool shown_ = false;    // a complete frame (or the first) has been presented
    bool holding_ = false;  // the frame on show is older than the last drawn one
    Uint64 holdingSince_ = 0;
};

}  // namespace eng::sdl
