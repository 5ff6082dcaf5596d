#include "platform/sdl/renderer_backend.h"

#include <utility>

namespace eng::sdl {

RendererBackend::~RendererBackend() {
    ReleaseDrawing();
}

void RendererBackend::AttachParts(std::unique_ptr<PreferenceStore> prefs, std::string language,
                                  Uint32 outputFormat) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fonts_ = std::make_unique<SdlFonts>(FontFiles::FromBuildAndEnvironment());
    drawer_ =
        std::make_unique<DrawListRenderer>(renderer_, *fonts_, options_.contentDir, outputFormat);
    prefs_ = std::move(prefs);
    audio_ = std::make_unique<MixerAudio>(options_.contentDir);
    language_ = std::move(language);
    ReadRefreshRate();
    clock_.Restart();
}

void RendererBackend::ReadRefreshRate() {
    SDL_DisplayMode mode{};
    refreshHz_ = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
}

void RendererBackend::ReleaseDrawing() {
    drawer_.reset();  // textures before their renderer
    fonts_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void RendererBackend::Render(const DrawList& list) {
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
    last_ = list;
    stale_ = false;
}

void RendererBackend::AwaitNextFrame(bool /*presented*/) {
    if (!options_.vsync || !window_) return;  // benchmarks and offscreen targets run flat out
    // A present that waited for the refresh leaves nothing to sleep; one that did not (the
    // software renderer claims vsync but has none) or none at all leaves the rest.
    pacer_.Wait(refreshHz_);
}

}  // namespace eng::sdl
