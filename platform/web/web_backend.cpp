// The window backend in the browser: the desktop's drawing, text, input and sound on the
// page's canvas. The canvas fills the viewport at the device pixel ratio (the page sizes it;
// the engine sees a new size at its next scene load), touches are fingers with no mouse
// copies, the store is a text in the page's IndexedDB written by transactions, the language is
// the browser's, the back key is Escape, and no game time passes while the page is hidden.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/sdl/renderer_backend.h"
#include "platform/sdl/window_backend.h"
#include "platform/web/browser_language.h"
#include "platform/web/page_events.h"
#include "platform/web/synced_preferences.h"

namespace eng::sdl {

namespace {

EM_JS(int, PageShareLink, (const char* text, const char* fragment), {
    return window.webShareLink ? window.webShareLink(UTF8ToString(text), UTF8ToString(fragment))
                               : 0;
});

class WebBackend : public RendererBackend {
public:
    // WebGL stretches a stand-in for nothing, and whatever is drawn in a frame shows: pictures
    // being made draw from stand-ins rather than hold the frame.
    // The start-up screen is drawn before the previews of the other scenes' pictures are
    // ordered.
    explicit WebBackend(const Options& o) : RendererBackend(o) {
        holdIncomplete_ = false;
        picturesLater_ = true;
    }
    bool Start();

    bool BeginFrame(InputState& input, float& dt) override;
    void Render(const DrawList& list) override;
    // The browser paces the frames (requestAnimationFrame); pictures made ahead are taken
    // (without threads: made, for a share of the frame) and a sound of the scenes loaded
    // meanwhile.
    void AwaitNextFrame(bool /*presented*/) override {
        TakePicturesMadeAhead();
        LoadASound();
    }
    // The page's share sheet, else its clipboard (page_hooks.js).
    bool ShareLink(const std::string& text, const std::string& fragment) override {
        return PageShareLink(text.c_str(), fragment.c_str()) != 0;
    }

private:
    int hidesSeen_ = 0;
    bool drawn_ = false;
};

bool WebBackend::Start() {
    // A touch is a finger only: SDL makes no mouse events of it, and the page's canvas takes
    // touches without the browser's compatibility mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!StartSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) {
        Log(std::string("SDL: cannot start: ") + SDL_GetError());
        return false;
    }
    // A window at the canvas's CSS size, high-DPI and resizable, draws at device pixels and
    // follows the canvas when the page resizes it.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    SetWindow(WindowHandle(SDL_CreateWindow("Orchard Pairs", 0, 0,
                                            std::max(1, static_cast<int>(cssWidth)),
                                            std::max(1, static_cast<int>(cssHeight)),
                                            SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE)));
    if (window())
        SetRenderer(RendererHandle(SDL_CreateRenderer(window(), -1, SDL_RENDERER_ACCELERATED)));
    if (!renderer()) {
        Log(std::string("SDL: cannot draw on the canvas: ") + SDL_GetError());
        return false;
    }
    // Every frame is drawn whole, so the page's context keeps no pixels between frames. The
    // sound opens once the start-up screen shows (its device takes a while to make, and the
    // browser lets it sound only after the first tap anyway).
    AttachParts(std::make_unique<web::SyncedPreferenceStore>(
                    options_.prefsPath.empty() ? web::kStoreFile : options_.prefsPath),
                options_.language.empty() ? web::BrowserLanguage() : options_.language,
                /*soundLater=*/true);
    web::WatchPage();
    web::OnPageAway(
        [this](bool closing) { GoingAway(closing ? AwayReason::Close : AwayReason::Background); });
    hidesSeen_ = web::HideCount();
    return true;
}

bool WebBackend::BeginFrame(InputState& input, float& dt) {
    if (drawn_) {
        PreparePictures();
        OpenSound();
    }
    SDL_Event e;
    const PointerSpace space = WindowPointerSpace(window(), screenSize(), last_);
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) MarkStale();  // the canvas was resized or shown again
        events_.Handle(e, space, collector_);
    }
    for (int n = web::TakeBackPresses(); n > 0; --n) collector_.EscapeDown();
    if (web::HideCount() != hidesSeen_) {
        // A press that was down when the page went away never sees its release.
        hidesSeen_ = web::HideCount();
        events_.ReleaseAll(collector_);
        MarkStale();
    }
    // The time the page was hidden is not game time.
    clock_.RestartAt(web::ShownAtCounter());
    dt = clock_.Tick();
    input = collector_.TakeFrame();
    return true;
}

void WebBackend::Render(const DrawList& list) {
    if (!drawn_) drawer_->pictures().LeaveWorkForLater();  // the start-up screen shows first
    RendererBackend::Render(list);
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
