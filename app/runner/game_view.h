#pragma once
// Read-only views of the game's state for the runner's trace, bot and checks. The only place
// in the runner that knows the game components' fields.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/house_ads.h"

class MakeCube;
class PlayScript;
class MenuScript;

namespace runner {

struct CellView {
    int x, y, idx, type;
    friend bool operator==(const CellView&, const CellView&) = default;
};

struct BoardSnapshot {
    int defMaxX = 0, defMaxY = 0, extDefMaxY = 0;
    eng::Vector3 mastStep;
    float scrOffsetY = 0;
    std::vector<CellView> cells;  // every cell with Idx != 0, row by row
};

struct StateSnapshot {
    int cardAmount = 0, enPairAmounmt = 0, hintCount = 0, reshuffleCount = 0;
    bool finalFlag = false;
    int runStep = 0, seledCount = 0;
    int hit[4] = {-1, -1, -1, -1};
    friend bool operator==(const StateSnapshot&, const StateSnapshot&) = default;
};

struct TileView {
    int x = 0, y = 0, type = 0;
    eng::SceneObject* object = nullptr;
    eng::Vector2 screen;    // where to tap it: pixels, origin bottom-left
    bool onScreen = false;  // its middle lies comfortably inside the screen
    bool clear = false;     // `screen` lies under no button that takes presses
};

struct PlayView {
    bool present = false, startRunFlag = false;
    int gameOverType = 0;
    float currentRunTime = 0, keyBusyTime = 0;
    int selDiff = 0, selLevel = 0;
    bool resumed = false;      // a saved level, taken by Continue
    float resumedRunTime = 0;  // its clock when it was saved
};

// The first-play guidance: "off", "waiting", "showing" or "ended", and the pair it shows
// ([x1, y1, x2, y2], -1 without one).
struct GuideView {
    std::string phase = "off";
    int pair[4] = {-1, -1, -1, -1};
    friend bool operator==(const GuideView&, const GuideView&) = default;
};

// The board's feedback on a second tile that makes no pair: how many so far on this board,
// the last one's cell and why ("face": another fruit, "path": no line joins them).
struct WrongPairView {
    int count = 0, x = -1, y = -1;
    std::string reason;
};

// The level's pause panel: open or not, and how often it opened in this level.
struct PauseView {
    bool present = false, open = false;
    int count = 0;
    friend bool operator==(const PauseView&, const PauseView&) = default;
};

struct MenuView {
    bool present = false, selSound = true;
    int mainPage = 0, selFruit = 0;
    float keyBusyTime = 0;
};

// Where things lie on the screen: pixels, origin bottom-left.
struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

struct TileBox {
    int x = 0, y = 0;
    eng::Vector2 corners[4];  // the cell's corners, counter-clockwise from bottom-left
};

struct UIBox {
    std::string name;  // path from the canvas's root object, or "ad:banner" and the like
    std::string kind;  // "button", "text", "image" or "ad"
    ScreenBox box;
    std::optional<ScreenBox> ink;  // a text's drawn glyphs, as last built
    // The same element in the same place (a text's words may differ).
    friend bool operator==(const UIBox& a, const UIBox& b) {
        return a.name == b.name && a.kind == b.kind && a.box == b.box;
    }
};

struct LayoutSnapshot {
    int width = 0, height = 0;
    float fieldOfView = 0;
    eng::Vector3 cameraPosition;
    std::vector<TileBox> tiles;     // every tile on the board, by its cell
    std::optional<ScreenBox> ring;  // the board with its one-cell margin ring
    std::vector<UIBox> ui;          // every visible UI element, in drawing order
    // Same screen, view and UI: the tiles follow from the view.
    [[nodiscard]] bool SameView(const LayoutSnapshot& o) const {
        return width == o.width && height == o.height && fieldOfView == o.fieldOfView &&
               cameraPosition.x == o.cameraPosition.x && cameraPosition.y == o.cameraPosition.y &&
               cameraPosition.z == o.cameraPosition.z && ring == o.ring && ui == o.ui;
    }
};

struct BoardLocks {
    float busyTime = 0, repTime = 0, functionKeyBusyTime = 0, showHintTime = 0;
    // The controller's tap lock after a release that counted: the next release counts only
    // once it is below 0 (a pan in progress locks releases too).
    bool tapLocked = false;
};

MakeCube* FindBoard(const eng::Engine& engine);
PlayScript* FindController(const eng::Engine& engine);
MenuScript* FindMenu(const eng::Engine& engine);

std::optional<BoardSnapshot> ReadBoard(const eng::Engine& engine);
StateSnapshot ReadState(const eng::Engine& engine);
// Tiles on the board with their projected screen positions (main camera).
std::vector<TileView> ReadTiles(const eng::Engine& engine);
// The screen's layout: tiles and margin ring through the main camera, the visible UI and
// whatever `ads` shows (null: no adverts).
LayoutSnapshot ReadLayout(const eng::Engine& engine, const eng::HouseAdService* ads);
PlayView ReadPlay(const eng::Engine& engine);
GuideView ReadGuide(const eng::Engine& engine);
WrongPairView ReadWrongPair(const eng::Engine& engine);
PauseView ReadPause(const eng::Engine& engine);
MenuView ReadMenu(const eng::Engine& engine);
BoardLocks ReadLocks(const eng::Engine& engine);
// Whether the board's own link search joins the two cells (0 when there is no board).
int LinkResult(const eng::Engine& engine, int ax, int ay, int bx, int by);

}  // namespace runner
