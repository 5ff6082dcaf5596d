// Shuffle: the tiles change cells among the occupied ones, then glide to them.
#include <string>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/random.h"

namespace {
// Tile name "<prefix><Idx>:<x>:<y>" without a temporary per part.
std::string TileName(const char* prefix, int idx, int x, int y) {
    std::string s(prefix);
    s += std::to_string(idx);
    s += ':';
    s += std::to_string(x);
    s += ':';
    s += std::to_string(y);
    return s;
}
}  // namespace

void MakeCube::ShuffleTiles() {
    int n = 0;
    ForEachTileCell([&](cCells& c, int, int) {
        TileEntry& e = tileList_[static_cast<std::size_t>(n++)];
        e.Idx = c.Idx;
        e.Type = c.Type;
        e.Cobj = std::move(c.Cobj);
    });
    for (int i = 0; i < 500; ++i) {
        const int a = eng::random::Range(n);
        const int b = eng::random::Range(n);
        std::swap(tileList_[static_cast<std::size_t>(a)], tileList_[static_cast<std::size_t>(b)]);
    }
    int k = 0;
    ForEachTileCell([&](cCells& c, int, int) {
        TileEntry& e = tileList_[static_cast<std::size_t>(k++)];
        c.Idx = e.Idx;
        c.Type = e.Type;
        c.Cobj = std::move(e.Cobj);
    });
}

void MakeCube::SetGlideTargets() {
    const eng::Quaternion faceUp = eng::Quaternion::Euler(0, 180, 0);
    ForEachTileCell([&](cCells& c, int x, int y) {
        c.NewPos = {CaleLocPointX(x), CaleLocPointY(y), 0};
        eng::GameObject* tile = c.Cobj.get();
        if (!tile) return;
        c.OrgPos = tile->transform().position();
        c.Dist = eng::Vector3::Distance(c.OrgPos, c.NewPos);
        tile->SetName(TileName("MJ:", c.Idx, x, y));
        tile->transform().SetRotation(faceUp);
    });
}

void MakeCube::RandomStartup(bool /*flag*/) {
    ShuffleTiles();
    SetGlideTargets();
    MoveSpeed = 2.5f;
    MoveTime = 1.25f;
    BusyTime = 1;
}

void MakeCube::MoveRandom(float dtime) {
    if (MoveTime <= 0) return;
    MoveTime -= dtime;
    const bool ends = MoveTime <= 0;
    ForEachTileCell([&](cCells& c, int x, int y) {
        eng::GameObject* tile = c.Cobj.get();
        if (!tile) return;
        eng::Transform& t = tile->transform();
        const eng::Vector3 at = t.position();
        const eng::Vector3 to = c.NewPos - at;
        const float left = to.Magnitude();
        const float step = c.Dist * MoveSpeed * dtime;
        t.SetPosition(left == 0 || left <= step ? c.NewPos : at + to * (step / left));
        if (ends) {
            PlayScript::ReadyRunFlag = true;
            t.SetPosition(c.NewPos);
            tile->SetName(TileName("MI:", c.Idx, x, y));
        }
    });
}
