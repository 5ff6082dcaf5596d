#include "platform/sdl/renderer_backend.h"

#include <utility>

#include "platform/sdl/content_pictures.h"

namespace eng::sdl {

void RendererBackend::AttachParts(std::unique_ptr<PreferenceStore> prefs, std::string language,
                                  bool keepsOutput, bool soundLater) {
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_BLEND);
    fonts_ = std::make_unique<SdlFonts>(FontFiles::FromBuildAndEnvironment());
    drawer_ =
        std::make_unique<DrawListRenderer>(renderer(), *fonts_, options_.contentDir, keepsOutput);
    drawer_->SetOutputSurface(target());
    // A desktop software renderer's output is cleared once now (and a window's shown blank),
    // so that the first frame does not pay for mapping its pages here and in the window system.
    if (keepsOutput && holdIncomplete_) {
        Color blank = DrawList{}.clearColor;
        SDL_SetRenderDrawColor(renderer(), static_cast<Uint8>(blank.r * 255),
                               static_cast<Uint8>(blank.g * 255), static_cast<Uint8>(blank.b * 255),
                               255);
        SDL_RenderClear(renderer());
        if (window()) SDL_RenderPresent(renderer());
        SDL_RenderFlush(renderer());
    }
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
    // screen shows (its own first): a scene's first frame then draws each one at once.
    for (const std::string& picture : PicturesInContent(options_.contentDir, options_.sceneOrder))
        drawer_->pictures().Prepare(picture);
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
        drawer_->RedrawWhole();
    }
    if (stale_) drawer_->RedrawWhole();
    drawer_->Draw(list, !mayHold);
    last_ = list;
    stale_ = false;
    holding_ = mayHold && drawer_->incomplete();
    if (holding_) return;  // the last complete frame stays on show
    PresentDrawn();
    shown_ = true;
}

void RendererBackend::PresentDrawn() {
#if !defined(__EMSCRIPTEN__)
    // The software renderer draws into the window's own surface: only the rectangles this
    // frame drew again go to the window system (a whole 1080 x 2340 frame is 10 MB a present).
    SDL_RendererInfo info{};
    if (SDL_Window* w = window(); w && SDL_GetRendererInfo(renderer(), &info) == 0 &&
                                  (info.flags & SDL_RENDERER_SOFTWARE) &&
                                  !drawer_->drawnRects().empty()) {
        SDL_RenderFlush(renderer());
        const std::vector<SDL_Rect>& rects = drawer_->drawnRects();
        if (SDL_UpdateWindowSurfaceRects(w, rects.data(), static_cast<int>(rects.size())) == 0)
            return;
    }
#endif
    SDL_RenderPresent(renderer());
}

void RendererBackend::TakePicturesMadeAhead() {
    if (!drawer_) return;
    drawer_->pictures().OrderAhead(kAheadOrdersMs);
    if (!holding_ && !drawer_->improvable()) drawer_->pictures().TakeFinished();
}

void RendererBackend::AwaitNextFrame(bool /*presented*/) {
    TakePicturesMadeAhead();
    if (!options_.vsync || !window()) return;  // benchmarks and offscreen targets run flat out
    // A present that waited for the refresh leaves nothing to sleep; one that did not (the
    // software renderer claims vsync but has none) or none at all leaves the rest.
    pacer_.Wait(refreshHz_);
}

}  // namespace eng::sdl
