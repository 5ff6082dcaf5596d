// The hint and reshuffle commands, the reshuffle the board makes by itself when no pair is
// left, and the board's per-frame timers that run them.
#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/engine.h"

void MakeCube::DestroyHintCubes() {
    for (eng::Ref<eng::SceneObject>* hint : {&childCubeHint0, &childCubeHint1}) {
        if (eng::SceneObject* h = hint->get()) engine().Destroy(h);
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
    if (eng::SceneObject* h =
            CloneMarker(kHint, {CaleLocPointX(enPairHitX1), CaleLocPointY(enPairHitY1), -0.001f})) {
        h->transform().localScale = HintScale;
        childCubeHint0 = h->ref();
    }
    if (eng::SceneObject* h =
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
    ReshuffleByItself = false;
    DestroyHintCubes();
    SeledCount = 0;
    if (PlayScript::ReshuffleCount > 0) --PlayScript::ReshuffleCount;
}

void MakeCube::RunTimers(float dt) {
    if (FunctionKeyBusyTime > 0) FunctionKeyBusyTime -= dt;
    if (ShowHintTime > 0) {
        ShowHintTime -= dt;
        if (ShowHintTime <= 0) DestroyHintCubes();  // also when the frames add up to it exactly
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
                ReshuffleByItself = true;
            }
        }
    }
    if (BusyTime > 0) BusyTime -= dt;
    if (RepTime > 0) {
        RepTime -= dt;
        if (RepTime <= 0) {
            PlayScript::PlaySoundIdx = 5;
            ReshuffleUntilAPair();
        }
    } else if (ReshuffleGoesOn) {
        ReshuffleUntilAPair();
    }
}

void MakeCube::ReshuffleUntilAPair() {
    // Up to ten attempts; the tile objects follow the arrangement that stays.
    BeginShuffle();
    int n = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        ShuffleStep();
        MoveSpeed = 2.5f;
        MoveTime = 1.25f;
        BusyTime = 1;
        FunctionKeyBusyTime = 1.5f;
        n = CountShuffled();
        PlayScript::enPairAmounmt = n;
        if (n > 0) break;
    }
    EndShuffle();
    SetGlideTargets();
    // The player is told why the tiles move, while they glide.
    if (ReshuffleByItself || ReshuffleGoesOn) PlayScript::ShuffleNoticeTime = MoveTime;
    // Without a reshuffle left to press the board would be stuck: ten more tries next frame.
    ReshuffleGoesOn = n == 0 && PlayScript::ReshuffleCount == 0 && PlayScript::CardAmount >= 2;
}
