// The glide: tiles move to their new cells, renamed after them, and settle.
#include <charconv>
#include <string_view>

#include "board/make_cube.h"
#include "game/play_script.h"

namespace {
// Tile name "<prefix><Idx>:<x>:<y>", formatted into a buffer of the caller.
class TileName {
public:
    TileName(std::string_view prefix, int idx, int x, int y) {
        char* p = buf_ + prefix.copy(buf_, 8);  // the game's prefixes are 3 long
        char* const end = buf_ + sizeof buf_;
        p = std::to_chars(p, end, idx).ptr;
        *p++ = ':';
        p = std::to_chars(p, end, x).ptr;
        *p++ = ':';
        p = std::to_chars(p, end, y).ptr;
        size_ = static_cast<std::size_t>(p - buf_);
    }
    [[nodiscard]] std::string_view text() const { return {buf_, size_}; }

private:
    char buf_[48];  // up to 8 of the prefix, three ints and two separators
    std::size_t size_ = 0;
};
}  // namespace

namespace {
// A tile parent's world matrix and the local turn that shows a tile face up under it, taken
// once for all the tiles that share the parent (position() and SetRotation() per tile
// would take them per tile).
class ParentFrame {
public:
    explicit ParentFrame(eng::Quaternion faceUp) : faceUp_(faceUp), localFaceUp_(faceUp) {}
    void Use(const eng::SceneObject* parent) {
        if (taken_ && parent == parent_) return;
        taken_ = true;
        parent_ = parent;
        if (!parent) {
            localFaceUp_ = faceUp_;
            return;
        }
        toWorld_ = parent->transform().localToWorldMatrix();
        localFaceUp_ = parent->transform().rotation().Inverse() * faceUp_;
    }
    [[nodiscard]] eng::Vector3 WorldOf(eng::Vector3 local) const {
        return parent_ ? toWorld_.MultiplyPoint3x4(local) : local;
    }
    [[nodiscard]] eng::Quaternion localFaceUp() const { return localFaceUp_; }

private:
    eng::Quaternion faceUp_, localFaceUp_;
    eng::Matrix4x4 toWorld_;
    const eng::SceneObject* parent_ = nullptr;
    bool taken_ = false;
};
}  // namespace

void MakeCube::SetGlideTargets() {
    ParentFrame frame(eng::Quaternion::Euler(0, 180, 0));
    ForEachTileCell([&](cCells& c, int x, int y) {
        c.NewPos = {CaleLocPointX(x), CaleLocPointY(y), 0};
        eng::SceneObject* tile = c.Cobj.get();
        if (!tile) return;
        eng::Transform& t = tile->transform();
        frame.Use(t.parent());
        c.OrgPos = frame.WorldOf(t.localPosition);
        c.Dist = eng::Vector3::Distance(c.OrgPos, c.NewPos);
        tile->SetName(TileName("MJ:", c.Idx, x, y).text());
        t.localRotation = frame.localFaceUp();
    });
}

void MakeCube::MoveRandom(float dtime) {
    if (MoveTime <= 0) return;
    MoveTime -= dtime;
    const bool ends = MoveTime <= 0;
    // The tiles share a parent, and moving one moves no other: its matrices are made once
    // for the whole glide step (the same arithmetic as Transform's position and SetPosition).
    eng::SceneObject* parent = nullptr;
    eng::Matrix4x4 toWorld, toLocal;
    ForEachTileCell([&](cCells& c, int x, int y) {
        eng::SceneObject* tile = c.Cobj.get();
        if (!tile) return;
        eng::Transform& t = tile->transform();
        if (t.parent() && t.parent() != parent) {
            parent = t.parent();
            toWorld = parent->transform().localToWorldMatrix();
            toLocal = toWorld.Inverse();
        }
        const bool child = t.parent() != nullptr;
        auto place = [&](eng::Vector3 world) {
            t.localPosition = child ? toLocal.MultiplyPoint3x4(world) : world;
        };
        const eng::Vector3 at = child ? toWorld.MultiplyPoint3x4(t.localPosition) : t.localPosition;
        const eng::Vector3 to = c.NewPos - at;
        const float left = to.Magnitude();
        const float step = c.Dist * MoveSpeed * dtime;
        place(left == 0 || left <= step ? c.NewPos : at + to * (step / left));
        if (ends) {
            PlayScript::ReadyRunFlag = true;
            place(c.NewPos);
            tile->SetName(TileName("MI:", c.Idx, x, y).text());
        }
    });
}
