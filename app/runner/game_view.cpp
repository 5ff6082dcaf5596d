#include "app/runner/game_view.h"

#include <cmath>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/ui_layout.h"

namespace game {
namespace {

template <class T>
T* FindComponent(const eng::Engine& engine) {
    for (eng::SceneObject* o : engine.Objects()) {
        if (o->destroyPending()) continue;
        if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

// The scanned area of the board, clamped to the grid.
int MaxX() {
    return std::clamp(MakeCube::DefMaxX, 0, 49);
}

}  // namespace

MakeCube* FindBoard(const eng::Engine& engine) {
    return FindComponent<MakeCube>(engine);
}
PlayScript* FindController(const eng::Engine& engine) {
    return FindComponent<PlayScript>(engine);
}
MenuScript* FindMenu(const eng::Engine& engine) {
    return FindComponent<MenuScript>(engine);
}

std::optional<BoardSnapshot> ReadBoard(const eng::Engine& engine) {
    MakeCube* b = FindBoard(engine);
    if (!b) return std::nullopt;
    BoardSnapshot s;
    s.defMaxX = MakeCube::DefMaxX;
    s.defMaxY = MakeCube::DefMaxY;
    s.extDefMaxY = b->ExtDefMaxY;
    s.mastStep = b->MastStep;
    s.scrOffsetY = b->ScrOffsetY;
    int rows = std::clamp(b->ExtDefMaxY, 0, 50);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x <= MaxX(); ++x) {
            const auto& c = b->Cells[x][y];
            if (c.Idx != 0) s.cells.push_back({x, y, c.Idx, c.Type});
        }
    return s;
}

StateSnapshot ReadState(const eng::Engine& engine) {
    StateSnapshot s;
    s.cardAmount = PlayScript::CardAmount;
    s.enPairAmounmt = PlayScript::enPairAmounmt;
    s.hintCount = PlayScript::HintCount;
    s.reshuffleCount = PlayScript::ReshuffleCount;
    s.finalFlag = PlayScript::FinalFlag;
    s.seledCount = MakeCube::SeledCount;
    if (PlayScript* p = FindController(engine)) s.runStep = p->RunStep;
    if (MakeCube* b = FindBoard(engine)) {
        s.hit[0] = b->enPairHitX1;
        s.hit[1] = b->enPairHitY1;
        s.hit[2] = b->enPairHitX2;
        s.hit[3] = b->enPairHitY2;
    }
    return s;
}

std::vector<TileView> ReadTiles(const eng::Engine& engine) {
    std::vector<TileView> out;
    MakeCube* b = FindBoard(engine);
    eng::Camera* cam = engine.mainCamera();
    if (!b || !cam) return out;
    eng::ScreenSize screen = engine.screen();
    // Rectangles of the buttons over the board: a tap there presses the button.
    std::vector<eng::UIRect> buttons;
    for (eng::SceneObject* o : engine.Objects())
        if (o->GetComponent<eng::Button>() && o->activeInHierarchy() && !o->destroyPending())
            buttons.push_back(eng::RectOf(*o));
    int rows = std::clamp(b->ExtDefMaxY, 0, 50);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x <= MaxX(); ++x) {
            const auto& c = b->Cells[x][y];
            if (c.Idx <= 0) continue;
            TileView t;
            t.x = x;
            t.y = y;
            t.type = c.Type;
            t.object = c.Cobj.get();
            // Where the tile rests (or is gliding to), and how big it is on screen.
            eng::Vector3 s = cam->WorldToScreenPoint({b->CaleLocPointX(x), b->CaleLocPointY(y), 0});
            eng::Vector3 right =
                cam->WorldToScreenPoint({b->CaleLocPointX(x + 1), b->CaleLocPointY(y), 0});
            eng::Vector3 up =
                cam->WorldToScreenPoint({b->CaleLocPointX(x), b->CaleLocPointY(y + 1), 0});
            float w = std::fabs(right.x - s.x), h = std::fabs(up.y - s.y);
            t.screen = {s.x, s.y};
            // A finger aims at the middle, or at a visible part of a tile that a button
            // partly covers; the middle must lie comfortably inside the screen.
            float margin = static_cast<float>(screen.width) * 0.02f;
            t.onScreen = s.z > 0 && s.x >= margin && s.y >= margin &&
                         s.x < static_cast<float>(screen.width) - margin &&
                         s.y < static_cast<float>(screen.height) - margin;
            const eng::Vector2 aims[] = {{0, 0}, {0, 0.3f}, {0, -0.3f}, {0.3f, 0}, {-0.3f, 0}};
            for (eng::Vector2 a : aims) {
                eng::Vector2 p{s.x + a.x * w, s.y + a.y * h};
                bool free = true;
                for (const auto& r : buttons)
                    if (r.Contains(p)) free = false;
                if (free) {
                    t.screen = p;
                    t.clear = true;
                    break;
                }
            }
            out.push_back(t);
        }
    return out;
}

PlayView ReadPlay(const eng::Engine& engine) {
    PlayView v;
    if (PlayScript* p = FindController(engine)) {
        v.present = true;
        v.startRunFlag = p->StartRunFlag;
        v.gameOverType = p->GameOverType;
        v.currentRunTime = p->CurrentRunTime;
        v.keyBusyTime = p->KeyBusyTime;
    }
    return v;
}

MenuView ReadMenu(const eng::Engine& engine) {
    MenuView v;
    if (MenuScript* m = FindMenu(engine)) {
        v.present = true;
        v.mainPage = m->MainPage;
        v.keyBusyTime = m->KeyBusyTime;
        v.selSound = MenuScript::SelSound;
        v.selFruit = MenuScript::SelFruit;
    }
    return v;
}

BoardLocks ReadLocks(const eng::Engine& engine) {
    BoardLocks l;
    if (MakeCube* b = FindBoard(engine)) {
        l.busyTime = b->BusyTime;
        l.repTime = b->RepTime;
        l.functionKeyBusyTime = b->FunctionKeyBusyTime;
        l.showHintTime = b->ShowHintTime;
    }
    return l;
}

int LinkResult(const eng::Engine& engine, int ax, int ay, int bx, int by) {
    MakeCube* b = FindBoard(engine);
    if (!b) return 0;
    // The search records its corner points; keep the board's own record as it was.
    auto t0 = b->TrackPos0;
    auto t1 = b->TrackPos1;
    int count = b->TrackPosCount;
    int r = b->CaleMatch(by, bx, ay, ax);
    b->TrackPos0 = t0;
    b->TrackPos1 = t1;
    b->TrackPosCount = count;
    return r;
}

}  // namespace game
