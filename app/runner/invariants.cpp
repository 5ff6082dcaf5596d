#include "app/runner/invariants.h"

#include <map>
#include <set>

#include "app/runner/game_view.h"
#include "board/make_cube.h"
#include "game/play_script.h"

namespace game {

std::optional<std::string> CheckInvariants(const eng::Engine& engine) {
    MakeCube* b = FindBoard(engine);
    if (!b) return std::nullopt;
    if (MakeCube::SeledCount != 0 && MakeCube::SeledCount != 1)
        return "SeledCount is " + std::to_string(MakeCube::SeledCount);
    if (MakeCube::DefMaxX < 1 || MakeCube::DefMaxX > 49 || b->ExtDefMaxY < 1 || b->ExtDefMaxY > 50)
        return "board bounds outside the grid";
    std::map<int, int> faces;
    std::set<const eng::GameObject*> cellObjects;
    int occupied = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const auto& c = b->Cells[x][y];
            bool inside = x <= MakeCube::DefMaxX && y < b->ExtDefMaxY;
            if (c.Idx > 0) {
                if (!inside)
                    return "a tile outside the scanned area at " + std::to_string(x) + "," +
                           std::to_string(y);
                ++occupied;
                ++faces[c.Type];
                if (!c.Cobj)
                    return "cell " + std::to_string(x) + "," + std::to_string(y) +
                           " has no tile object";
                cellObjects.insert(c.Cobj.get());
            }
        }
    for (const auto& [face, n] : faces)
        if (n % 2 != 0)
            return "face " + std::to_string(face) + " occurs " + std::to_string(n) + " times";
    if (PlayScript::CardAmount != occupied)
        return "CardAmount " + std::to_string(PlayScript::CardAmount) + " but " +
               std::to_string(occupied) + " cells hold tiles";
    // Every tile object belongs to a cell.
    for (eng::GameObject* o : engine.Objects()) {
        if (o->destroyPending()) continue;
        const std::string& n = o->name();
        if ((n.rfind("MJ:", 0) == 0 || n.rfind("MI:", 0) == 0) && !cellObjects.count(o))
            return "tile object " + n + " has no cell";
    }
    if (!engine.Find("MJMask0") && !engine.Find("MJMask1")) {
        bool anyMarker = false;
        for (eng::GameObject* o : engine.Objects())
            anyMarker |= o->name() == "MJMask0" || o->name() == "MJMask1";
        if (!anyMarker) return "the selection markers are gone";
    }
    return std::nullopt;
}

}  // namespace game
