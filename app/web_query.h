#pragma once
// The page's view into the running game, for browser tests:
//   Module.ccall('web_query', 'string', ['string'], [WHAT]) returns JSON:
//   "ui"    {scene, advert, buttons: [{path, handler, arg, interactable, x, y, width, height}]}
//           every active button, centre and size in CSS pixels from the canvas's top-left;
//           advert: null, or {closeX, closeY} while the full-screen advert shows
//   "tiles" {scene, tiles: [{x, y, type, sx, sy, onScreen}]} with sx, sy the tile's centre in
//           CSS pixels; "link AX AY BX BY" {result} the board's own link search for two cells
//   "state" {scene, tileText, language, words, time, frame, screen, menu, mainPage, selSound,
//           selFruit, menuBusy, prefs} (language: the system's; words: the strings table the UI
//           speaks, "de"; menuBusy: the menu ignores taps for now)
//   "board" {scene, frame, seledCount, cardAmount, busy, tapLocked, guide, guidePair,
//           wrongPairs, wrongPairReason, paused, pauses}, small enough to read after every frame
//           (busy: a removal's lock; tapLocked: a release now would not count, as for 0.05 s
//           after each one that did; guide: "off", "waiting", "showing" or "ended"; guidePair
//           [x1, y1, x2, y2]; wrongPairs the refused pairs on this board, the last one's reason
//           "face" or "path")
//   "play"  {scene, frame, present, runStep, startRunFlag, gameOverType, finalFlag, cardAmount,
//           keyBusyTime, advert}, as small: where a level is
//   "pair"  {scene, pair: [{x, y, type, sx, sy}, {...}] or null} two joinable tiles on screen
//   "deal"  {scene, deal, cells, hudLevel, hudBest, finalTime, finalBest, share}: the level's
//           deal code ("C2-0KQ9XM4", null for an ordinary deal), its cells [x, y, Idx, Type],
//           the HUD's level and best texts, the final panel's times and whether Share shows
//   "layout" {scene, fov, ring, ui: [{name, kind, rect}]} the board's margin ring (null without
//           a board) and every visible UI element, as [left, top, right, bottom] CSS pixels
//   anything else {error}
namespace runner {

class Session;

// The session the query reads; nullptr once it is over.
void SetQuerySession(Session* session);

}  // namespace runner
