#include "app/runner/invariants.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/runner/game_view.h"
#include "board/make_cube.h"
#include "game/play_script.h"

namespace runner {
namespace {

std::string Cell(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// "MJ:" or "MI:" first; compared a character at a time, as this runs for every object.
bool IsTileName(const std::string& n) {
    return n.size() >= 3 && n[0] == 'M' && (n[1] == 'J' || n[1] == 'I') && n[2] == ':';
}

// Column and row of a tile name "MJ:<number>:<column>:<row>", or (-1, -1).
std::pair<int, int> NamedCell(const std::string& name) {
    if (!IsTileName(name)) return {-1, -1};
    int parts[3] = {-1, -1, -1};
    std::size_t at = 3;
    for (int& part : parts) {
        const std::size_t end = std::min(name.find(':', at), name.size());
        if (end == at || end - at > 3) return {-1, -1};
        part = 0;
        for (std::size_t i = at; i < end; ++i) {
            if (name[i] < '0' || name[i] > '9') return {-1, -1};
            part = part * 10 + (name[i] - '0');
        }
        at = end + 1;
    }
    if (at != name.size() + 1) return {-1, -1};
    return {parts[1], parts[2]};
}

// A cell the board never writes: exactly as the board's creation left it.
bool Untouched(const cCells& c) {
    const eng::Vector3 zero{};
    // The plain fields first: the tile reference is the dearest to read.
    return c.Idx == 0 && c.Type == 0 && c.Dist == 0 && c.OrgPos == zero && c.NewPos == zero &&
           !c.Cobj;
}

struct Area {
    int maxX, rows;  // columns 0..maxX, rows 0..rows-1
    bool Inside(int x, int y) const { return x >= 0 && x <= maxX && y >= 0 && y < rows; }
};

std::optional<std::string> CheckCounters() {
    if (MakeCube::SeledCount != 0 && MakeCube::SeledCount != 1)
        return "SeledCount is " + std::to_string(MakeCube::SeledCount);
    if (PlayScript::CardAmount < 0)
        return "CardAmount is " + std::to_string(PlayScript::CardAmount);
    if (PlayScript::HintCount < 0 || PlayScript::ReshuffleCount < 0)
        return "hints or reshuffles left below 0 (" + std::to_string(PlayScript::HintCount) + ", " +
               std::to_string(PlayScript::ReshuffleCount) + ")";
    if (PlayScript::enPairAmounmt < 0 || MakeCube::enPairAmounmt < 0) return "a pair count below 0";
    if (PlayScript::FinalFlag && PlayScript::CardAmount != 0)
        return "FinalFlag with " + std::to_string(PlayScript::CardAmount) + " tiles left";
    return std::nullopt;
}

// Every cell read from a tile name or left by a search lies inside the area.
std::optional<std::string> CheckReadCells(const MakeCube& b, const Area& area) {
    const struct {
        const char* what;
        int x, y;
    } reads[] = {{"the tapped cell", b.TouchLocXR, b.TouchLocYR},
                 {"the selected cell", b.TouchLocX0, b.TouchLocY0},
                 {"the second cell", b.TouchLocX1, b.TouchLocY1}};
    for (const auto& r : reads)
        if (!area.Inside(r.x, r.y))
            return std::string(r.what) + " " + Cell(r.x, r.y) + " is outside the grid";
    for (auto [x, y] :
         {std::pair{b.enPairHitX1, b.enPairHitY1}, std::pair{b.enPairHitX2, b.enPairHitY2}})
        if ((x != -1 || y != -1) && !area.Inside(x, y))
            return "the hint cell " + Cell(x, y) + " is outside the grid";
    return std::nullopt;
}

std::optional<std::string> CheckMarkers(const MakeCube& b) {
    const eng::SceneObject* m0 = b.childCubeMask0.get();
    const eng::SceneObject* m1 = b.childCubeMask1.get();
    if (!m0 || !m1 || m0->destroyPending() || m1->destroyPending())
        return "a selection marker is gone";
    if (m1->activeSelf()) return "selection marker 1 is shown";
    if (MakeCube::SeledCount == 0 && m0->activeSelf()) return "nothing selected but marker 0 shown";
    if (MakeCube::SeledCount == 1) {
        if (!m0->activeSelf()) return "a tile selected but marker 0 hidden";
        const cCells& c =
            b.Cells[static_cast<std::size_t>(b.TouchLocX0)][static_cast<std::size_t>(b.TouchLocY0)];
        if (c.Idx <= 0)
            return "the selected cell " + Cell(b.TouchLocX0, b.TouchLocY0) + " holds no tile";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckInvariants(const eng::Engine& engine) {
    MakeCube* b = FindBoard(engine);
    if (!b) return std::nullopt;
    if (auto broken = CheckCounters()) return broken;
    if (MakeCube::DefMaxX < 1 || MakeCube::DefMaxX >= kGridSize || b->ExtDefMaxY < 1 ||
        b->ExtDefMaxY > kGridSize)
        return "board bounds outside the grid (DefMaxX " + std::to_string(MakeCube::DefMaxX) +
               ", ExtDefMaxY " + std::to_string(b->ExtDefMaxY) + ")";
    const Area area{MakeCube::DefMaxX, b->ExtDefMaxY};

    // Flat vectors sorted once rather than node-based containers: this runs after every frame.
    std::vector<int> faces;
    std::vector<const eng::SceneObject*> cellObjects;
    faces.reserve(kGridSize * 4);
    cellObjects.reserve(kGridSize * 4);
    int occupied = 0;
    for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y) {
            const cCells& c = b->Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (!area.Inside(x, y)) {
                if (!Untouched(c)) return "cell " + Cell(x, y) + " outside the grid was written";
                continue;
            }
            const eng::SceneObject* o = c.Cobj.get();
            if (o && o->destroyPending()) o = nullptr;
            if (c.Idx <= 0) {
                if (o) return "the empty cell " + Cell(x, y) + " still has the tile " + o->name();
                continue;
            }
            ++occupied;
            faces.push_back(c.Type);
            if (!o) return "cell " + Cell(x, y) + " has no tile object";
            cellObjects.push_back(o);
            // The name is how a tap finds the cell.
            if (NamedCell(o->name()) != std::pair{x, y})
                return "the tile in cell " + Cell(x, y) + " is named " + o->name();
        }
    std::sort(cellObjects.begin(), cellObjects.end(), std::less<>());
    const auto twice = std::adjacent_find(cellObjects.begin(), cellObjects.end());
    if (twice != cellObjects.end()) return "the tile " + (*twice)->name() + " stands in two cells";
    std::sort(faces.begin(), faces.end());
    for (auto run = faces.begin(); run != faces.end();) {
        const auto end = std::upper_bound(run, faces.end(), *run);
        if ((end - run) % 2 != 0)
            return "face " + std::to_string(*run) + " occurs " + std::to_string(end - run) +
                   " times";
        run = end;
    }
    if (PlayScript::CardAmount != occupied)
        return "CardAmount " + std::to_string(PlayScript::CardAmount) + " but " +
               std::to_string(occupied) + " cells hold tiles";
    for (eng::SceneObject* o : engine.Objects())
        if (!o->destroyPending() && IsTileName(o->name()) &&
            !std::binary_search(cellObjects.begin(), cellObjects.end(), o, std::less<>()))
            return "tile object " + o->name() + " has no cell";
    if (auto broken = CheckReadCells(*b, area)) return broken;
    return CheckMarkers(*b);
}

}  // namespace runner
