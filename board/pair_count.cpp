// The pair count, the hint and reshuffle commands, and the board's per-frame timers.
#include <cstdlib>

#include "board/link_search.h"
#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/engine.h"

namespace {
// True when no orthogonal neighbour of (x, y) inside the search area is empty: such a tile
// starts no sweep and ends none, so only a neighbour can be linked with it.
bool Boxed(const BoardOccupancy& o, int x, int y) {
    const std::uint64_t around = (x > 0 ? bits::Bit(x - 1) : 0) | bits::Bit(x + 1);
    if (o.EmptyInRow(y) & around) return false;
    const std::uint64_t aboveBelow = (y > 0 ? bits::Bit(y - 1) : 0) | bits::Bit(y + 1);
    return !(o.EmptyInColumn(x) & aboveBelow);
}
}  // namespace

int MakeCube::CheckEnPairAmount() {
    enPairAmounmt = 0;
    enPairHitX1 = enPairHitY1 = enPairHitX2 = enPairHitY2 = -1;
    RefreshOccupancy();
    const BoardOccupancy& o = occupancy_;

    // Tiles in count order (rows 0 .. DefMaxY - 1, columns 0 .. DefMaxX - 1), each linked to
    // the next tile of its face group, so that a tile's candidates come in count order.
    constexpr int kGroups = 64;  // faces are grouped by their low bits; equality is checked
    std::array<std::int16_t, kGroups> lastOfGroup;
    lastOfGroup.fill(-1);
    const int lastX = std::min(DefMaxX - 1, o.maxX);
    const int lastY = std::min(DefMaxY - 1, o.maxY);
    int n = 0;
    for (int y = 0; y <= lastY; ++y) {
        for (int x = 0; x <= lastX; ++x) {
            const cCells& c = Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (c.Idx <= 0) continue;
            CountEntry& e = countList_[static_cast<std::size_t>(n)];
            e = {static_cast<std::int8_t>(x),
                 static_cast<std::int8_t>(y),
                 -1,
                 c.Type,
                 false,
                 Boxed(o, x, y)};
            std::int16_t& last = lastOfGroup[static_cast<unsigned>(c.Type) % kGroups];
            if (last >= 0)
                countList_[static_cast<std::size_t>(last)].next = static_cast<std::int16_t>(n);
            last = static_cast<std::int16_t>(n);
            ++n;
        }
    }

    int lastA = -1, lastB = -1;  // the last pair searched, for the corner points it leaves
    LinkCorners corners;
    for (int i = 0; i < n; ++i) {
        CountEntry& a = countList_[static_cast<std::size_t>(i)];
        if (a.used) continue;
        for (int j = a.next; j >= 0; j = countList_[static_cast<std::size_t>(j)].next) {
            CountEntry& b = countList_[static_cast<std::size_t>(j)];
            if (b.used || b.type != a.type) continue;
            lastA = i;
            lastB = j;
            const bool linked = (a.boxed || b.boxed)
                                    ? std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1
                                    : FindLink(o, a.x, a.y, b.x, b.y, corners) > 0;
            if (!linked) continue;
            a.used = b.used = true;
            if (++enPairAmounmt == 1) {
                enPairHitX1 = a.x;
                enPairHitY1 = a.y;
                enPairHitX2 = b.x;
                enPairHitY2 = b.y;
            }
            break;
        }
    }
    if (lastA >= 0) {
        // Leave the corner fields as the last search of the count leaves them.
        const CountEntry& a = countList_[static_cast<std::size_t>(lastA)];
        const CountEntry& b = countList_[static_cast<std::size_t>(lastB)];
        TrackPosCount = 0;
        if (FindLink(o, a.x, a.y, b.x, b.y, corners) == 1)
            CaleTrackPoint(corners.qy, corners.qx, corners.py, corners.px);
    }
    return enPairAmounmt;
}

void MakeCube::DestroyHintCubes() {
    for (eng::Ref<eng::GameObject>* hint : {&childCubeHint0, &childCubeHint1}) {
        if (eng::GameObject* h = hint->get()) engine().Destroy(h);
        hint->reset();
    }
}

void MakeCube::SetHint(int /*rei*/) {
    if (PlayScript::enPairAmounmt == 0 || FunctionKeyBusyTime > 0 || BusyTime > 0 ||
        ShowHintTime > 0)
        return;
    FunctionKeyBusyTime = 1;
    PlayScript::PlaySoundIdx = 4;
    HideMaskCubes();
    DestroyHintCubes();
    const char* kHint = "Genal/Fc1/fc1__hint";
    if (eng::GameObject* h =
            CloneMarker(kHint, {CaleLocPointX(enPairHitX1), CaleLocPointY(enPairHitY1), -0.001f})) {
        h->transform().localScale = HintScale;
        childCubeHint0 = h->ref();
    }
    if (eng::GameObject* h =
            CloneMarker(kHint, {CaleLocPointX(enPairHitX2), CaleLocPointY(enPairHitY2), -0.001f})) {
        h->transform().localScale = HintScale;
        childCubeHint1 = h->ref();
    }
    ShowHintTime = 5.5f;
    BusyTime = 0.35f;
    SeledCount = 0;
    if (PlayScript::HintCount > 0) --PlayScript::HintCount;
}

void MakeCube::SetReshuffle(int /*rei*/) {
    if (BusyTime > 0 || FunctionKeyBusyTime > 0) return;
    HideMaskCubes();
    FunctionKeyBusyTime = 2.3f;
    RepTime = 0.5f;
    BusyTime = 1.9f;
    DestroyHintCubes();
    SeledCount = 0;
    if (PlayScript::ReshuffleCount > 0) --PlayScript::ReshuffleCount;
}

void MakeCube::RunTimers(float dt) {
    if (FunctionKeyBusyTime > 0) FunctionKeyBusyTime -= dt;
    if (ShowHintTime > 0) {
        ShowHintTime -= dt;
        if (ShowHintTime < 0) DestroyHintCubes();
    }
    if (StartCheckEnPairAmountTime > 0) {
        StartCheckEnPairAmountTime -= dt;
        if (StartCheckEnPairAmountTime <= 0) {
            const int n = CheckEnPairAmount();
            PlayScript::enPairAmounmt = n;
            if (n == 0) {
                HideMaskCubes();
                RepTime = 1;
                BusyTime = 1.5f;
            }
        }
    }
    if (BusyTime > 0) BusyTime -= dt;
    if (RepTime > 0) {
        RepTime -= dt;
        if (RepTime <= 0) {
            PlayScript::PlaySoundIdx = 5;
            // Up to ten attempts; the tile objects follow the arrangement that stays.
            for (int attempt = 0; attempt < 10; ++attempt) {
                ShuffleTiles();
                MoveSpeed = 2.5f;
                MoveTime = 1.25f;
                BusyTime = 1;
                FunctionKeyBusyTime = 1.5f;
                const int n = CheckEnPairAmount();
                PlayScript::enPairAmounmt = n;
                if (n > 0) break;
            }
            SetGlideTargets();
        }
    }
}
