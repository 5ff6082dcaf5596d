#pragma once
// The board scene with its tiles cleared and its locks open, so a test places its own tiles.
#include "board_scene.h"
#include "board_setup.h"

class ClearedBoard : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        Load();
        ClearTiles();
        Unlock();
    }
    // Two faces in a 2 x 2 block: no pair when equal faces stand diagonally.
    void DiagonalBlock() {
        PutTile(4, 4, 1);
        PutTile(5, 5, 1);
        PutTile(5, 4, 2);
        PutTile(4, 5, 2);
    }
    void Count() { PlayScript::enPairAmounmt = board->CheckEnPairAmount(); }
};
