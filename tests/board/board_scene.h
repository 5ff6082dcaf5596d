#pragma once
// A small game scene for the board: "Scripts" with the board controller and the link line,
// "MastObject", the four line objects and a camera looking along +z from z = -2.8.
#include <string>

#include "board/draw_line_proc.h"
#include "board/make_cube.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "support/engine_fixture.h"

class BoardScene : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayScript::ResetStatics();
        MenuScript::ResetStatics();
    }
    void TearDown() override {
        PlayScript::ResetStatics();
        MenuScript::ResetStatics();
        EngineFixture::TearDown();
    }

    static std::string SceneText(bool withLines = true, bool withMast = true) {
        std::string lines;
        for (int i = 0; withLines && i < 4; ++i)
            lines += R"(,{"name": "DrawLine)" + std::to_string(i) +
                     R"(", "components": [{"type": "LineRenderer"}]})";
        return R"({"objects": [
          {"name": "Main Camera", "position": [0, 0, -2.8], "components": [{"type": "Camera"}]},)" +
               std::string(withMast ? R"({"name": "MastObject"},)" : "") +
               R"({"name": "Scripts", "components": [{"type": "MakeCube"}, {"type": "DrawLineProc"}]})" +
               lines + "]}";
    }
    // Loads the scene; the board is created with it.
    MakeCube& Load(bool withLines = true, bool withMast = true) {
        EXPECT_TRUE(engine->LoadSceneFromText("MainGame", SceneText(withLines, withMast)));
        board = engine->Find("Scripts")->GetComponent<MakeCube>();
        lines = engine->Find("Scripts")->GetComponent<DrawLineProc>();
        return *board;
    }

    cCells& At(int x, int y) {
        return board->Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
    // Removes every tile, leaving an empty grid with the layout and the markers.
    void ClearTiles() {
        for (auto& column : board->Cells)
            for (cCells& c : column) {
                if (auto* o = c.Cobj.get()) engine->DestroyImmediate(o);
                c = cCells{};
            }
        PlayScript::CardAmount = 0;
        tileNumber_ = 0;
    }
    // A resting tile of face `type` in cell (x, y), named as at the end of a glide.
    eng::SceneObject* PutTile(int x, int y, int type) {
        const eng::Template* t = engine->LoadTemplate("fc_apple");
        eng::SceneObject* o =
            engine->Instantiate(*t, {board->CaleLocPointX(x), board->CaleLocPointY(y), 0},
                                eng::Quaternion::Euler(0, 180, 0));
        ++tileNumber_;
        o->SetName("MI:" + std::to_string(tileNumber_) + ":" + std::to_string(x) + ":" +
                   std::to_string(y));
        At(x, y).Cobj = o->ref();
        At(x, y).Idx = tileNumber_;
        At(x, y).Type = type;
        ++PlayScript::CardAmount;
        return o;
    }
    // Unlocks taps and commands.
    void Unlock() {
        board->BusyTime = board->RepTime = board->FunctionKeyBusyTime = 0;
        board->MoveTime = 0;
    }
    void Tap(int x, int y) { board->SeledObject(At(x, y).Cobj->name()); }
    bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }

    MakeCube* board = nullptr;
    DrawLineProc* lines = nullptr;

private:
    int tileNumber_ = 0;
};
