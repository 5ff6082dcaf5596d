// Feedback on a tap that makes no pair: the tile shakes a few pixels for a quarter of a second
// and the "no" sound is asked for. Nothing of the board's state changes.
#include <cmath>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/engine.h"

namespace {
constexpr float kShakeWidth = 0.06f;  // of a tile's width, either way
constexpr float kShakeTurns = 3;      // swings in the shake's time
}  // namespace

void MakeCube::RefusePair(eng::SceneObject* tile, WrongPair reason) {
    LastRefusedPair.count += 1;
    LastRefusedPair.x = TouchLocXR;
    LastRefusedPair.y = TouchLocYR;
    LastRefusedPair.reason = reason;
    PlayScript::PlaySoundIdx = PlayScript::kSoundNo;
    if (!tile) return;
    shake_.tile = tile->ref();
    shake_.rest = tile->transform().position();
    shake_.left = kShakeTime;
}

void MakeCube::RunShake(float dt) {
    eng::SceneObject* tile = shake_.tile.get();
    if (!tile || shake_.left <= 0) return;
    shake_.left -= dt;
    if (shake_.left <= 0) {
        EndShake();
        return;
    }
    // A swing that fades out: sin over the elapsed share, scaled by what is left.
    const float done = 1 - shake_.left / kShakeTime;
    const float swing = std::sin(done * kShakeTurns * 2 * 3.14159265f) * (1 - done);
    eng::Vector3 p = shake_.rest;
    p.x += swing * kShakeWidth * std::fabs(MastStep.x);
    tile->transform().SetPosition(p);
}

void MakeCube::EndShake() {
    if (eng::SceneObject* tile = shake_.tile.get()) tile->transform().SetPosition(shake_.rest);
    shake_ = {};
}
