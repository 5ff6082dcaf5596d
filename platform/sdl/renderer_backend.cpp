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
    clock_.Restart();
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
}

}  // namespace eng::sdl
