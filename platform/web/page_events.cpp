#include "platform/web/page_events.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace eng::web {

namespace {

bool hidden = false;
int hideCount = 0;
int backPresses = 0;
std::uint64_t shownAt = 0;
std::function<void(bool)> awayHandler;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool nowHidden = event->hidden != 0;
    if (nowHidden && !hidden) ++hideCount;
    if (!nowHidden && hidden) shownAt = SDL_GetPerformanceCounter();
    hidden = nowHidden;
    return EM_FALSE;
}

}  // namespace

void WatchPage() {
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden = now.hidden != 0;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

bool PageHidden() {
    return hidden;
}
std::uint64_t ShownAtCounter() {
    return shownAt;
}
int HideCount() {
    return hideCount;
}

void OnPageAway(std::function<void(bool closing)> handler) {
    awayHandler = std::move(handler);
}

int TakeBackPresses() {
    int n = backPresses;
    backPresses = 0;
    return n;
}

void LeavePage() {
    // page_hooks.js defines it; a bare page has none.
    EM_ASM({
        if (Module.webLeavePage) Module.webLeavePage();
    });
}

}  // namespace eng::web

// Called by page_hooks.js when the page is hidden, frozen (0) or unloaded (1).
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_away(int closing) {
    if (eng::web::awayHandler) eng::web::awayHandler(closing != 0);
}

// Called by page_hooks.js on every press of the browser's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void web_back_pressed() {
    ++eng::web::backPresses;
}
