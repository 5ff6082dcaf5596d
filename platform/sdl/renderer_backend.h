#pragma once
// What the desktop and browser backends share: an SDL renderer with its fonts and drawer,
// the preference store, the sound, the language, the input collector and the frame clock.
#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/event_input.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_backend.h"
#include "platform/sdl/window_frame.h"

namespace eng::sdl {

// Owns the SDL objects of its derived backends: they start the subsystems and hand over the
// window, renderer and offscreen target here, and everything goes in the right order with it.
class RendererBackend : public Backend {
public:
    // Draws the list, presents it (unless not a pixel changed) and keeps it for the pointer
    // mapping and screenshots. A frame that lacks pictures still being made is not presented
    // while a complete one is on show (for at most kLongestHoldMs and kLongestHoldFrames, half a
    // second at 60 Hz either way, so that an unpaced run holds as many frames as a paced one;
    // the browser presents it with stand-ins instead), and is not drawn again until one of
    // those pictures is made.
    void Render(const DrawList& list) override;
    static constexpr Uint64 kLongestHoldMs = 500;
    static constexpr int kLongestHoldFrames = 30;
    bool FrameIsStale() const override { return stale_ || (drawer_ && drawer_->improvable()); }
    // With `vsync` set and a window: waits for the display's next refresh (what the present
    // did not wait of it is slept to the display's rate). Unpaced otherwise.
    void AwaitNextFrame(bool presented) override;
    bool MakesPicturesAhead() const override { return drawer_ != nullptr; }
    void MakePicturesAhead(const std::vector<DrawList>& frames) override {
        if (drawer_) drawer_->MakeAhead(frames, last_);
    }
    ScreenSize screenSize() const override { return RendererOutputSize(renderer_.get()); }
    PreferenceStore& prefs() override { return *prefs_; }
    AudioOutput& audio() override {
        OpenSound();
        return *audio_;
    }
    const FontMetrics& fonts() const override { return *fonts_; }
    std::string systemLanguage() const override { return language_; }
    // What draws the frames and keeps the pictures (tests); nullptr until the renderer is made.
    [[nodiscard]] DrawListRenderer* drawer() { return drawer_.get(); }
    // Bots and scripts add to the same collector as the window's events.
    InputCollector* injectedInput() override { return &collector_; }

protected:
    explicit RendererBackend(const Options& o) : options_(o) {}

    // Once the renderer is made: blending, the fonts, the drawer, the store, the sound and the
    // language; restarts the clock. With `soundLater` the sound opens at its first use or
    // OpenSound(), whichever comes first.
    void AttachParts(std::unique_ptr<PreferenceStore> prefs, std::string language,
                     bool soundLater = false);
    // Opens the sound device and mixer unless they are open.
    void OpenSound();
    // Whether an incomplete frame may wait, unpresented, for its pictures (the desktop).
    bool holdIncomplete_ = true;
    // Whether AttachParts leaves ordering the pictures' previews to a later PreparePictures()
    // (the browser: once its first frame shows, which it then draws sooner).
    bool picturesLater_ = false;
    // Orders a preview of every picture the scenes use, made in the background, and lists
    // their sounds for LoadASound (once).
    void PreparePictures();
    // Between frames, once the sound is open: loads the next of the scenes' sounds (so that no
    // frame that plays one first waits for it).
    void LoadASound();
    // Between frames: hands a share of the pictures asked for ahead to the worker, and takes
    // those made by now, unless a frame on show waits for pictures (it takes them when it is
    // drawn again, and so sees that they came).
    void TakePicturesMadeAhead();
    static constexpr double kAheadOrdersMs = 3;
    // The window needs drawing again (exposed, resized, shown again).
    void MarkStale() { stale_ = true; }
    // Reads the display's refresh rate again (the window may have moved to another display).
    void ReadRefreshRate();

    // The SDL objects, owned here (nullptr until made); the accessors do not pass ownership.
    [[nodiscard]] bool StartSubsystems(Uint32 flags) { return subsystems_.Start(flags); }
    void SetTarget(SurfaceHandle target) { target_ = std::move(target); }
    void SetWindow(WindowHandle window) { window_ = std::move(window); }
    void SetRenderer(RendererHandle renderer) {
        targetTexture_.reset();
        renderer_ = std::move(renderer);
    }
    void SetTargetTexture(TextureHandle target) { targetTexture_ = std::move(target); }
    [[nodiscard]] SDL_Surface* target() const { return target_.get(); }
    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_.get(); }
    [[nodiscard]] SDL_Texture* targetTexture() const { return targetTexture_.get(); }

    Options options_;

private:
    // Destroyed bottom up: what draws (the drawer's textures, the fonts) and the sound
    // first, then the renderer, the window and the surface it draws into, the subsystems last
    // but for the store.
    std::unique_ptr<PreferenceStore> prefs_;
    SubsystemsHandle subsystems_;
    SurfaceHandle target_;  // offscreen: what the renderer draws into
    WindowHandle window_;
    RendererHandle renderer_;
    TextureHandle targetTexture_;  // offscreen with a GPU renderer: what it draws into

protected:
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::string language_;
    InputCollector collector_;
    EventInput events_;
    DrawList last_;
    FrameClock clock_;
    FramePacer pacer_;
    double refreshHz_ = 60;
    bool stale_ = false;
    bool picturesPrepared_ = false;
    std::deque<std::string> soundsToLoad_;
    bool shown_ = false;    // a complete frame (or the first) has been presented
    bool holding_ = false;  // the frame on show is older than the last drawn one
    Uint64 holdingSince_ = 0;
    int heldFrames_ = 0;  // frames rendered while holding
};

}  // namespace eng::sdl
