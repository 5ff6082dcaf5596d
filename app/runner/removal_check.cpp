#include "app/runner/removal_check.h"

#include <algorithm>
#include <cstdlib>

#include "app/runner/game_view.h"
#include "board/make_cube.h"

namespace runner {
namespace {

std::string Name(std::pair<int, int> c) {
    return "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")";
}

const cCells& CellAt(const MakeCube& b, int x, int y) {
    return b.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// The line's x as the link line sends it: pulled toward the middle beyond 1.2 (see DrawLine).
float SentX(const MakeCube& b, int x) {
    const float d = b.MastStep.x * 0.25f;
    float w = b.CaleLocPointX(x);
    if (w < -1.2f)
        w += d;
    else if (w > 1.2f)
        w -= d;
    return w;
}

// The cell of the search area whose point the board recorded, if there is one.
std::optional<std::pair<int, int>> CornerCell(const MakeCube& b, eng::Vector3 p) {
    std::optional<int> cx, cy;
    for (int x = 0; x <= b.ScanMaxX() && !cx; ++x)
        if (SentX(b, x) == p.x) cx = x;
    for (int y = 0; y <= b.ScanMaxY() && !cy; ++y)
        if (b.CaleLocPointY(y) == p.y) cy = y;
    if (!cx || !cy) return std::nullopt;
    return std::pair{*cx, *cy};
}

}  // namespace

void RemovalChecker::OnMessage(const eng::SceneObject& to, std::string_view name,
                               const eng::MessageArg&) {
    if (name != "StartLine") return;
    const MakeCube* b = to.GetComponent<MakeCube>();
    if (!b) return;
    const Cell a{b->TouchLocX0, b->TouchLocY0}, c{b->TouchLocX1, b->TouchLocY1};
    removed_.insert(a);
    removed_.insert(c);
    if (broken_) return;
    if (auto err = CheckRemoval(*b))
        broken_ = "the removal of " + Name(a) + " and " + Name(c) + ": " + *err;
}

std::optional<std::string> RemovalChecker::CheckRemoval(const MakeCube& b) const {
    const Cell a{b.TouchLocX0, b.TouchLocY0}, z{b.TouchLocX1, b.TouchLocY1};
    auto inside = [&](Cell c) {
        return c.first >= 0 && c.first <= b.ScanMaxX() && c.second >= 0 && c.second <= b.ScanMaxY();
    };
    if (!inside(a) || !inside(z)) return "a tile outside the search area";
    if (a == z) return "a tile taken as a pair with itself";
    const cCells& ca = CellAt(b, a.first, a.second);
    const cCells& cz = CellAt(b, z.first, z.second);
    if (ca.Idx <= 0 || cz.Idx <= 0) return "a cell without a tile";
    if (ca.Type != cz.Type)
        return "two faces (" + std::to_string(ca.Type) + " and " + std::to_string(cz.Type) + ")";
    if (b.TrackPosCount == 0) {
        if (std::abs(a.first - z.first) + std::abs(a.second - z.second) != 1)
            return "no corners, yet the tiles are not neighbours";
        return std::nullopt;
    }
    const auto p = CornerCell(b, b.TrackPos0), q = CornerCell(b, b.TrackPos1);
    if (!p || !q) return "a corner that is no cell of the search area";
    // A, P, Q, B: each leg straight; every cell on the way empty but the two tiles.
    const Cell path[] = {a, *p, *q, z};
    for (int leg = 0; leg < 3; ++leg) {
        const Cell from = path[leg], to = path[leg + 1];
        if (from.first != to.first && from.second != to.second)
            return "the leg " + Name(from) + " to " + Name(to) + " is not straight";
        const int dx = (to.first > from.first) - (to.first < from.first);
        const int dy = (to.second > from.second) - (to.second < from.second);
        for (Cell c = from;; c = {c.first + dx, c.second + dy}) {
            if (c != a && c != z && CellAt(b, c.first, c.second).Idx > 0)
                return "the link's cell " + Name(c) + " holds a tile";
            if (c == to) break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RemovalChecker::AfterFrame(const eng::Engine& engine) {
    const MakeCube* b = FindBoard(engine);
    std::set<Cell> now;
    if (b)
        for (int x = 0; x <= b->ScanMaxX(); ++x)
            for (int y = 0; y <= b->ScanMaxY(); ++y)
                if (CellAt(*b, x, y).Idx > 0) now.insert({x, y});
    std::optional<std::string> out = std::move(broken_);
    broken_.reset();
    if (!out && b && b == board_ && engine.sceneLoads() == sceneLoads_) {
        for (const Cell& c : occupied_)
            if (!now.count(c) && !removed_.count(c)) {
                out = "the tile in " + Name(c) + " left the board without a link";
                break;
            }
    }
    board_ = b;
    sceneLoads_ = engine.sceneLoads();
    occupied_ = std::move(now);
    removed_.clear();
    return out;
}

}  // namespace runner
