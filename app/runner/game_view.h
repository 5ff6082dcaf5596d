#pragma once
// Read-only views of the game's state for the runner's trace, bot and checks. The only place
// in the runner that knows the game components' fields.
#include <optional>
#include <vector>

#include "platform/engine.h"

class MakeCube;
class PlayScript;
class MenuScript;

namespace game {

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
    bool clear = false;     // `screen` lies under no button
};

struct PlayView {
    bool present = false, startRunFlag = false;
    int gameOverType = 0;
    float currentRunTime = 0, keyBusyTime = 0;
};

struct MenuView {
    bool present = false, selSound = true;
    int mainPage = 0, selFruit = 0;
    float keyBusyTime = 0;
};

struct BoardLocks {
    float busyTime = 0, repTime = 0, functionKeyBusyTime = 0, showHintTime = 0;
};

MakeCube* FindBoard(const eng::Engine& engine);
PlayScript* FindController(const eng::Engine& engine);
MenuScript* FindMenu(const eng::Engine& engine);

std::optional<BoardSnapshot> ReadBoard(const eng::Engine& engine);
StateSnapshot ReadState(const eng::Engine& engine);
// Tiles on the board with their projected screen positions (main camera).
std::vector<TileView> ReadTiles(const eng::Engine& engine);
PlayView ReadPlay(const eng::Engine& engine);
MenuView ReadMenu(const eng::Engine& engine);
BoardLocks ReadLocks(const eng::Engine& engine);
// Whether the board's own link search joins the two cells (0 when there is no board).
int LinkResult(const eng::Engine& engine, int ax, int ay, int bx, int by);

}  // namespace game
