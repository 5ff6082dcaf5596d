// The SDL2 backend's entry point as built for the browser: the same drawing, text, input and
// sound, on the page's canvas. The canvas fills the viewport at the device pixel ratio (the
// page sizes it; the engine sees a new size at its next scene load), touches are fingers with
// no mouse copies, the store is the IndexedDB-backed file, the language is the browser's, the
// back key is Escape, and no game time passes while the page is hidden.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/event_input.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/window_frame.h"
#include "platform/web/browser_language.h"
#include "platform/web/page_events.h"
#include "platform/web/synced_preferences.h"

namespace eng::sdl {

namespace {

class WebBackend : public Backend {
public:
    explicit WebBackend(const Options& o) : options_(o) {}
    ~WebBackend() override;
    bool Start();

    bool BeginFrame(InputState& input, float& dt) override;
    void Render(const DrawList& list) override;
    ScreenSize screenSize() const override { return RendererOutputSize(renderer_); }
    PreferenceStore& prefs() override { return *prefs_; }
    AudioOutput& audio() override { return *audio_; }
    const FontMetrics& fonts() const override { return *fonts_; }
    std::string systemLanguage() const override { return language_; }
    InputCollector* injectedInput() override { return &collector_; }

private:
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
    int hidesSeen_ = 0;
    bool drawn_ = false;
};

WebBackend::~WebBackend() {
    drawer_.reset();  // textures before their renderer
    fonts_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

bool WebBackend::Start() {
    // A touch is a finger only: SDL makes no mouse events of it, and the page's canvas takes
    // touches without the browser's compatibility mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log(std::string("SDL: cannot start: ") + SDL_GetError());
        return false;
    }
    // A window at the canvas's CSS size, high-DPI and resizable, draws at device pixels and
    // follows the canvas when the page resizes it.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    window_ = SDL_CreateWindow("Orchard Pairs", 0, 0, std::max(1, static_cast<int>(cssWidth)),
                               std::max(1, static_cast<int>(cssHeight)),
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        Log(std::string("SDL: cannot draw on the canvas: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fonts_ = std::make_unique<SdlFonts>(FontFiles::FromBuildAndEnvironment());
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, *fonts_, options_.contentDir);
    prefs_ = std::make_unique<web::SyncedPreferenceStore>(
        options_.prefsPath.empty() ? web::kStoreFile : options_.prefsPath);
    audio_ = std::make_unique<MixerAudio>(options_.contentDir);
    language_ = options_.language.empty() ? web::BrowserLanguage() : options_.language;
    web::WatchPage();
    hidesSeen_ = web::HideCount();
    clock_.Restart();
    return true;
}

bool WebBackend::BeginFrame(InputState& input, float& dt) {
    SDL_Event e;
    const PointerSpace space = WindowPointerSpace(window_, screenSize(), last_);
    while (SDL_PollEvent(&e)) events_.Handle(e, space, collector_);
    for (int n = web::TakeBackPresses(); n > 0; --n) collector_.EscapeDown();
    if (web::HideCount() != hidesSeen_) {
        // A press that was down when the page went away never sees its release.
        hidesSeen_ = web::HideCount();
        events_.ReleaseAll(collector_);
    }
    // The time the page was hidden is not game time.
    clock_.RestartAt(web::ShownAtCounter());
    dt = clock_.Tick();
    input = collector_.TakeFrame();
    return true;
}

void WebBackend::Render(const DrawList& list) {
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
    last_ = list;
    if (!drawn_) {
        drawn_ = true;
        // The page hides its loading screen and notes the time.
        EM_ASM({
            if (window.webFirstFrameDrawn) window.webFirstFrameDrawn();
        });
    }
}

}  // namespace

std::unique_ptr<Backend> CreateBackend(const Options& options) {
    auto backend = std::make_unique<WebBackend>(options);
    if (!backend->Start()) return nullptr;
    return backend;
}

}  // namespace eng::sdl
