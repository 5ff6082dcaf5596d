#include "app/runner/game_view.h"

#include <algorithm>
#include <cmath>

#include "board/make_cube.h"
#include "game/first_play_guide.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/ui_layout.h"

namespace runner {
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

const cCells& CellAt(const MakeCube& b, int x, int y) {
    return b.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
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
            const cCells& c = CellAt(*b, x, y);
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
    // Rectangles of the buttons over the board that take a press there (a greyed button lets
    // it through to the tile).
    std::vector<eng::UIRect> buttons;
    for (eng::SceneObject* o : engine.Objects())
        if (auto* button = o->GetComponent<eng::Button>();
            button && button->interactable && o->activeInHierarchy() && !o->destroyPending())
            buttons.push_back(eng::RectOf(*o));
    int rows = std::clamp(b->ExtDefMaxY, 0, 50);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x <= MaxX(); ++x) {
            const cCells& c = CellAt(*b, x, y);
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
            // partly covers; the middle must lie comfortably inside the screen (by a share of
            // its short side, so that a wide screen's top and bottom rows count).
            float margin = static_cast<float>(std::min(screen.width, screen.height)) * 0.02f;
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

namespace {

ScreenBox BoxAround(eng::Vector2 a, eng::Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Whether the object draws or takes taps: an image, a text with something in it, a button.
const char* UIKindOf(const eng::SceneObject& o) {
    if (auto* b = o.GetComponent<eng::Button>(); b && b->enabled) return "button";
    if (auto* t = o.GetComponent<eng::Text>(); t && t->enabled && !t->text.empty()) return "text";
    if (auto* i = o.GetComponent<eng::Image>();
        i && i->enabled && (!i->sprite.empty() || i->color.a > 0))
        return "image";
    return nullptr;
}

// The screen box of a text's glyphs (blanks and line ends left out), from its last mesh.
std::optional<ScreenBox> InkOf(const eng::SceneObject& o) {
    const auto* text = o.GetComponent<eng::Text>();
    const auto& v = text->mesh().vertices();
    const eng::Matrix4x4 m = eng::Matrix4x4::TRS(o.transform().position(), o.transform().rotation(),
                                                 o.transform().lossyScale());
    std::optional<ScreenBox> ink;
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        if (v[q].code == u'\n' || v[q].code == u' ') continue;
        for (size_t i = q; i < q + 4; ++i) {
            const eng::Vector3 p = m.MultiplyPoint3x4(v[i].position);
            if (!ink) ink = ScreenBox{p.x, p.y, p.x, p.y};
            ink = BoxAround({std::min(ink->x0, p.x), std::min(ink->y0, p.y)},
                            {std::max(ink->x1, p.x), std::max(ink->y1, p.y)});
        }
    }
    return ink;
}

void CollectUI(const eng::SceneObject& o, const std::string& path, std::vector<UIBox>& out) {
    if (!o.activeSelf() || o.destroyPending()) return;
    if (const char* kind = UIKindOf(o)) {
        const eng::UIRect r = eng::RectOf(o);
        out.push_back(
            {path,
             kind,
             {r.cx - r.width / 2, r.cy - r.height / 2, r.cx + r.width / 2, r.cy + r.height / 2},
             std::string_view(kind) == "text" ? InkOf(o) : std::nullopt});
    }
    for (const eng::SceneObject* c : o.transform().children())
        CollectUI(*c, path + "/" + c->name(), out);
}

bool UnderCanvas(const eng::SceneObject& o) {
    for (const eng::SceneObject* p = o.transform().parent(); p; p = p->transform().parent())
        if (p->GetComponent<eng::Canvas>()) return true;
    return false;
}

}  // namespace

LayoutSnapshot ReadLayout(const eng::Engine& engine, const eng::HouseAdService* ads) {
    LayoutSnapshot s;
    const eng::ScreenSize screen = engine.screen();
    s.width = screen.width;
    s.height = screen.height;
    eng::Camera* cam = engine.mainCamera();
    MakeCube* b = FindBoard(engine);
    if (cam) {
        s.fieldOfView = cam->fieldOfView;
        s.cameraPosition = cam->transform().position();
    }
    if (cam && b) {
        auto project = [&](float x, float y) {
            const eng::Vector3 p = cam->WorldToScreenPoint({x, y, 0});
            return eng::Vector2{p.x, p.y};
        };
        const float hx = b->MastStep.x / 2, hy = b->MastStep.y / 2;
        const int rows = std::clamp(b->ExtDefMaxY, 0, 50);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x <= MaxX(); ++x) {
                if (CellAt(*b, x, y).Idx <= 0) continue;
                const float cx = b->CaleLocPointX(x), cy = b->CaleLocPointY(y);
                s.tiles.push_back({x,
                                   y,
                                   {project(cx - hx, cy - hy), project(cx + hx, cy - hy),
                                    project(cx + hx, cy + hy), project(cx - hx, cy + hy)}});
            }
        const int right = MaxX(), top = std::clamp(MakeCube::DefMaxY, 0, 49);
        const float ry = hy * b->MarginShare();  // the margin rows' half height
        s.ring = BoxAround(project(b->CaleLocPointX(0) - hx, b->CaleLocPointY(0) - ry),
                           project(b->CaleLocPointX(right) + hx, b->CaleLocPointY(top) + ry));
    }
    std::vector<const eng::SceneObject*> roots;
    for (const eng::SceneObject* o : engine.Objects()) {
        auto* c = o->GetComponent<eng::Canvas>();
        if (c && c->enabled && o->activeInHierarchy() && !o->destroyPending() && !UnderCanvas(*o))
            roots.push_back(o);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const auto* x, const auto* y) {
        return x->template GetComponent<eng::Canvas>()->sortOrder <
               y->template GetComponent<eng::Canvas>()->sortOrder;
    });
    for (const eng::SceneObject* canvas : roots) {
        std::string path = canvas->name();
        for (const eng::SceneObject* p = canvas->transform().parent(); p;
             p = p->transform().parent())
            path = p->name() + "/" + path;
        for (const eng::SceneObject* c : canvas->transform().children())
            CollectUI(*c, path + "/" + c->name(), s.ui);
    }
    if (ads)
        for (const auto& part : ads->ShownParts(screen))
            s.ui.push_back({part.name, "ad", {part.x0, part.y0, part.x1, part.y1}, std::nullopt});
    return s;
}

PlayView ReadPlay(const eng::Engine& engine) {
    PlayView v;
    if (PlayScript* p = FindController(engine)) {
        v.present = true;
        v.startRunFlag = p->StartRunFlag;
        v.gameOverType = p->GameOverType;
        v.currentRunTime = p->CurrentRunTime;
        v.keyBusyTime = p->KeyBusyTime;
        v.selDiff = p->SelDiff;
        v.selLevel = p->SelLevel;
        v.resumed = p->Resumed;
        v.resumedRunTime = p->ResumedRunTime;
    }
    return v;
}

GuideView ReadGuide(const eng::Engine& engine) {
    GuideView v;
    const FirstPlayGuide* g = FindComponent<FirstPlayGuide>(engine);
    if (!g) return v;
    using Phase = FirstPlayGuide::Phase;
    v.phase = g->phase == Phase::kWaiting   ? "waiting"
              : g->phase == Phase::kShowing ? "showing"
              : g->phase == Phase::kEnded   ? "ended"
                                            : "off";
    if (g->pair) {
        v.pair[0] = g->pair->x1;
        v.pair[1] = g->pair->y1;
        v.pair[2] = g->pair->x2;
        v.pair[3] = g->pair->y2;
    }
    return v;
}

WrongPairView ReadWrongPair(const eng::Engine& engine) {
    WrongPairView v;
    const MakeCube* b = FindBoard(engine);
    if (!b) return v;
    const MakeCube::RefusedPair& r = b->LastRefusedPair;
    v.count = r.count;
    v.x = r.x;
    v.y = r.y;
    v.reason = r.reason == MakeCube::WrongPair::kFace   ? "face"
               : r.reason == MakeCube::WrongPair::kPath ? "path"
                                                        : "";
    return v;
}

PauseView ReadPause(const eng::Engine& engine) {
    PauseView v;
    if (const PlayScript* p = FindController(engine); p && p->PausePanelObject) {
        v.present = true;
        v.open = p->Paused;
        v.count = p->PauseCount;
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
    if (const PlayScript* play = FindController(engine))
        l.tapLocked = play->CheckRayTime >= 0 || play->ScrMoveFlag > 1;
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

}  // namespace runner
