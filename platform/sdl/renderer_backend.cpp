#include "platform/sdl/renderer_backend.h"

#include <utility>

#include "platform/sdl/content_pictures.h"

namespace eng::sdl {

void RendererBackend::AttachParts(std::unique_ptr<PreferenceStore> prefs, std::string language,
                                  bool soundLater) {
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_BLEND);
    fonts_ = std::make_unique<SdlFonts>(FontFiles::FromBuildAndEnvironment());
    drawer_ = std::make_unique<DrawListRenderer>(renderer(), *fonts_, options_.contentDir);
    if (!picturesLater_) PreparePictures();
    prefs_ = std::move(prefs);
    if (!soundLater) OpenSound();
    language_ = std::move(language);
    ReadRefreshRate();
    clock_.Restart();
}

void RendererBackend::PreparePictures() {
    if (picturesPrepared_ || !drawer_) return;
    picturesPrepared_ = true;
    // Previews of every picture the scenes use, made in the background while the start-up
    // screen shows (its own first): a scene's first frame then draws each one at once. Their
    // sounds are loaded then too, one a frame (a slow core decodes one in about a frame).
    ContentNames names = NamesInContent(options_.contentDir, options_.sceneOrder);
    for (const std::string& picture : names.pictures) drawer_->pictures().Prepare(picture);
    soundsToLoad_.assign(names.sounds.begin(), names.sounds.end());
}

void RendererBackend::LoadASound() {
    if (!audio_ || soundsToLoad_.empty()) return;
    audio_->Preload(soundsToLoad_.front());
    soundsToLoad_.pop_front();
}

void RendererBackend::OpenSound() {
    if (!audio_) audio_ = std::make_unique<MixerAudio>(options_.contentDir);
}

void RendererBackend::ReadRefreshRate() {
    SDL_DisplayMode mode{};
    refreshHz_ = window() && SDL_GetWindowDisplayMode(window(), &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
}

void RendererBackend::Render(const DrawList& list) {
    Uint64 now = SDL_GetTicks64();
    if (!holding_) holdingSince_ = now, heldFrames_ = 0;
    bool mayHold = holdIncomplete_ && shown_ && now - holdingSince_ < kLongestHoldMs &&
                   heldFrames_++ < kLongestHoldFrames;
    if (holding_ && mayHold) {
        // Held for pictures still being made: drawn again only once one of them is here.
        long long made = drawer_->pictures().loads();
        drawer_->pictures().TakeFinished();
        if (drawer_->pictures().loads() == made) {
            last_ = list;
            return;
        }
    }
    if (stale_) drawer_->DrawWholeNext();
    const bool changed = drawer_->Draw(list, !mayHold);
    const bool unshown = holding_ || stale_;  // the output holds more than the window shows
    last_ = list;
    stale_ = false;
    holding_ = mayHold && drawer_->incomplete();
    if (holding_) return;                        // the last complete frame stays on show
    if (!changed && !unshown && shown_) return;  // not a pixel of it differs
    SDL_RenderPresent(renderer());
    shown_ = true;
}

void RendererBackend::TakePicturesMadeAhead() {
    if (!drawer_) return;
    drawer_->pictures().OrderAhead(kAheadOrdersMs);
    if (!holding_ && !drawer_->improvable()) drawer_->pictures().TakeFinished();
}

void RendererBackend::AwaitNextFrame(bool /*presented*/) {
    TakePicturesMadeAhead();
    LoadASound();
    // Benchmarks and offscreen targets run flat out.
    if (!options_.vsync || !window() || options_.offscreen) return;
    // A present that waited for the refresh leaves nothing to sleep; one that did not (the
    // software renderer claims vsync but has none) or none at all leaves the rest.
    pacer_.Wait(refreshHz_);
}

}  // namespace eng::sdl
