#pragma once
// What the page tells the game between frames: whether it is hidden, when it was last shown, and
// how many times the browser's back key was pressed. Written by the page's event handlers on
// the main thread, read by the backend and the frame loop.
#include <cstdint>
#include <functional>

namespace eng::web {

// Starts listening to the page (visibility, back key); once, before the first frame.
void WatchPage();
// True while the page is hidden (another tab, the phone locked, the app switcher).
[[nodiscard]] bool PageHidden();
// SDL's performance counter when the page was last shown (0: never hidden).
[[nodiscard]] std::uint64_t ShownAtCounter();
// How many times the page was hidden so far.
[[nodiscard]] int HideCount();
// Called when the page is hidden or frozen (false) or unloaded (true), between frames: the
// game keeps what must outlive the tab then, since a hidden page may be ended unannounced.
void OnPageAway(std::function<void(bool closing)> handler);
// The back key presses since the last call.
[[nodiscard]] int TakeBackPresses();
// The game has ended: leave the page as the back key would, or start again where there is no
// page to go back to.
void LeavePage();

}  // namespace eng::web
