#pragma once
// The board controller: the tile grid and its layout, dealing, the link search, shuffle and
// glide, taps, the pair count, hint and reshuffle. It sits on the scene object "Scripts".
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/board_occupancy.h"
#include "board/board_workspace.h"
#include "board/c_cells.h"
#include "common/screen_band.h"
#include "game/board_extent.h"
#include "game/saved_board.h"
#include "menu/saved_level.h"
#include "platform/class_fields.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/type_registry.h"

// Class-wide board dimensions and counters; they outlive the scene.
#define MAKE_CUBE_CLASS_FIELDS(X)                                  \
    X(int, DefMaxX, 0)       /* right margin column (C + 1) */     \
    X(int, DefMaxY, 0)       /* lower top margin row (R + 1) */    \
    X(int, enPairAmounmt, 0) /* removable pairs as last counted */ \
    X(int, SeledCount, 0)    /* 0 or 1 tile selected */

namespace eng {
struct Template;
}

class MakeCube : public eng::Component, public game::BoardExtent, public game::SavedBoard {
public:
    MAKE_CUBE_CLASS_FIELDS(ENG_CLASS_FIELD_DECLARE)
    static void ResetStatics();
    static std::function<void()> KeepStatics(){ENG_CLASS_FIELDS_KEEP(MAKE_CUBE_CLASS_FIELDS)}

    // --- fields, in declared order ---
    CellGrid Cells;  // [x][y]
    eng::Ref<eng::SceneObject> MastObject;
    eng::Ref<eng::SceneObject> childCubeMask0, childCubeMask1;
    eng::Ref<eng::SceneObject> childCubeHint0, childCubeHint1;
    eng::Vector3 MastStep;
    eng::Vector3 MastScale;
    eng::Vector3 HintScale;
    int ExtDefMaxY = 0;  // rows scanned: 0 .. ExtDefMaxY - 1
    float MoveTime = 0;
    float RateWH = 0;
    float RepTime = 0;
    float BusyTime = 0;
    eng::Ref<eng::SceneObject> ScriptsManager;
    int enPairHitX1 = -1, enPairHitY1 = -1, enPairHitX2 = -1, enPairHitY2 = -1;
    float MoveSpeed = 0;
    std::array<int, 500> TabDefBuf{};
    int TouchLocXR = 0, TouchLocYR = 0, TouchLocX0 = 0, TouchLocY0 = 0, TouchLocX1 = 0,
        TouchLocY1 = 0;
    std::string SeledName0, SeledName1;
    float FunctionKeyBusyTime = 0;
    eng::Vector3 SeledPos0, SeledPos1;
    float StartCheckEnPairAmountTime = 0;
    eng::Vector3 TrackPos0, TrackPos1;
    int TrackPosCount = 0;
    float ScrOffsetY = 0;
    float ShowHintTime = 0;
    int SelDiff = 0, SelLevel = 0, SelFruit = 0;
    int CardDefAmount = 0;
    int MaxCardStyle = 0;
    std::array<int, 60> TabDefInit{};
    std::vector<std::string> TabFruitSprite0a, TabFruitSprite0b, TabFruitSprite1;
    // Ten pairless shuffles with no reshuffle left: the automatic reshuffle tries again in
    // the next frame.
    bool ReshuffleGoesOn = false;
    // The pending reshuffle follows a count of no pairs (not the player's command).
    bool ReshuffleByItself = false;

    // Why a second tile did not make a pair (make_cube_tap_feedback.cpp).
    enum class WrongPair { kNone = 0, kFace = 1, kPath = 2 };
    // The last refused pair: how many so far in this board, its second tile and why.
    struct RefusedPair {
        int count = 0;
        int x = -1, y = -1;
        WrongPair reason = WrongPair::kNone;
    };
    RefusedPair LastRefusedPair;

    MakeCube();

    // --- lifecycle (make_cube.cpp) ---
    void Awake() override;  // board creation
    void Update(float dt) override;

    // --- layout (make_cube_layout.cpp) ---
    void SetLevel_A0(int rel);
    [[nodiscard]] float CaleLocPointX(int rex) const {
        const int q = DefMaxX / 2;
        const float h = (DefMaxX & 1) ? 0.5f : 1.0f;
        const float f = static_cast<float>(rex - q - 1);
        return MastStep.x * (h + f);
    }
    [[nodiscard]] float CaleLocPointY(int rey) const {
        if (marginShare_ != 1 && DefMaxY > 1 && (rey < 1 || rey >= DefMaxY)) {
            // A margin row, MarginShare() of a pitch tall, beyond the dealt row at the edge.
            const int edge = rey < 1 ? 1 : DefMaxY - 1;
            const float beyond = static_cast<float>(rey < 1 ? 1 - rey : rey - edge);
            const float side = rey < 1 ? -1.0f : 1.0f;
            return DealtRowY(edge) + side * MastStep.y * (0.5f + marginShare_ * (beyond - 0.5f));
        }
        return DealtRowY(rey);
    }
    // The margin rows' height in pitches: 1, or less on a board turned for a landscape screen,
    // whose height is what the fit runs short of (the rows hold no tiles, only link lines).
    [[nodiscard]] float MarginShare() const { return marginShare_; }
    [[nodiscard]] std::optional<game::Box> Ring() const override;
    [[nodiscard]] std::optional<JoinedPair> PairToShow() override;  // make_cube_pair_to_show.cpp
    // Columns 0 .. ScanMaxX() and rows 0 .. ScanMaxY() are the search area, kept inside the grid.
    [[nodiscard]] int ScanMaxX() const;
    [[nodiscard]] int ScanMaxY() const;

    // --- link search (make_cube_link_search.cpp) ---
    // 0 no path, 1 linked through TrackPos0/TrackPos1, 2 orthogonal neighbours.
    int CaleMatch(int sel2Y, int sel2X, int sel1Y, int sel1X);
    // The pieces of the search; they read the occupancy taken by the running CaleMatch or
    // pair count (RefreshOccupancy takes a new one).
    bool CheckCard2Line(int sel2Y, int sel2X, int y1, int x1);
    bool CheckSamedLineX(int y2, int x2, int y1, int x1);
    bool CheckSamedLineY(int y2, int x2, int y1, int x1);
    void CaleTrackPoint(int y2, int x2, int y1, int x1);
    void RefreshOccupancy();
    [[nodiscard]] const BoardOccupancy& occupancy() const { return occupancy_; }

    // --- dealing (make_cube_dealing.cpp) ---
    void RandomInitval();
    void CreateCube(int rel);
    void ChangeCubeMaterial(eng::SceneObject* gobj, int ret);
    // A new tile object of number IDX (named "MJ:" IDX - 1) and face TYPE on cell X, Y.
    void PlaceTile(const eng::Template* tile, int x, int y, int idx, int type);
    [[nodiscard]] std::string FacePicturePath(int ret) const;

    // --- shuffle (make_cube_shuffle.cpp) and glide (make_cube_glide.cpp) ---
    void RandomStartup(bool flag);
    void MoveRandom(float dtime);
    // The two halves of a shuffle: the tiles change cells in the grid, then the tile objects
    // get their new targets, names and orientation.
    void ShuffleTiles();
    void SetGlideTargets();
    // ShuffleTiles in steps, for the automatic reshuffle's attempts. BeginShuffle takes the
    // tiles of the occupied cells; each ShuffleStep draws a new arrangement of them (the draws
    // of ShuffleTiles) and CountShuffled counts its pairs as CheckEnPairAmount would count
    // them on the grid, both without touching the grid; EndShuffle puts the tiles and their
    // objects on their new cells. Nothing else may change the grid in between.
    void BeginShuffle();
    void ShuffleStep();
    int CountShuffled();
    void EndShuffle();

    // --- a saved level (make_cube_saved.cpp) ---
    // The saved level's difficulty, level, fruit style and screen band for SetLevel_A0.
    void UseSavedLayout(const menu::SavedLevel& saved);
    // Its tiles on their cells instead of a new deal (after SetLevel_A0).
    void CreateSavedCubes(const menu::SavedLevel& saved);
    // The opening glide without a shuffle.
    void StartResumedGlide();
    bool SaveCells(menu::SavedLevel& into) const override;

    // --- taps (make_cube_selection.cpp) ---
    void SeledObject(const std::string& s);
    // Reads column and row of a tile name into TouchLocXR/TouchLocYR; false (and nothing
    // set) when the name is not a tile name of this board.
    bool GetTouchedIndexXY(const std::string& s);
    void CreateMaskCube();
    void ShowMaskCube0(eng::Vector3 pos);
    void DrawLine();
    // The link line's four points from one tile to the other along the path the last
    // CaleMatch found; its corner points are drawn a quarter tile in from the outer columns.
    [[nodiscard]] std::array<eng::Vector3, 4> LinkLinePoints(eng::Vector3& from, eng::Vector3& to);
    void HideMaskCubes();

    // --- tap feedback (make_cube_tap_feedback.cpp) ---
    // A second tile that makes no pair: it shakes and the "no" sound is asked for; the
    // selection then goes on as before.
    void RefusePair(eng::SceneObject* tile, WrongPair reason);
    // Moves the shaking tile for this frame; puts it back where it was at the end.
    void RunShake(float dt);
    // Puts a shaking tile back at once (before anything reads or moves tile positions).
    void EndShake();
    static constexpr float kShakeTime = 0.25f;

    // --- pair count (make_cube_pair_count.cpp) ---
    int CheckEnPairAmount();

    // --- hint, reshuffle and timers (make_cube_hint_reshuffle.cpp) ---
    void SetHint(int rei);
    void SetReshuffle(int rei);
    void RunTimers(float dt);
    void DestroyHintCubes();
    // The automatic reshuffle's attempts: up to ten shuffles until the board has a pair.
    void ReshuffleUntilAPair();

    static void Describe(eng::TypeBuilder<MakeCube>& t);

private:
    // Calls fn(cell, x, y) for every cell holding a tile, in scan order: rows 0 ..
    // ExtDefMaxY - 1, columns 0 .. DefMaxX - 1.
    template <class Fn>
    void ForEachTileCell(Fn&& fn) {
        const int lastX = std::min(DefMaxX, kGridSize) - 1;
        const int lastY = ScanMaxY();
        for (int y = 0; y <= lastY; ++y)
            for (int x = 0; x <= lastX; ++x) {
                cCells& c = Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                if (c.Idx > 0) fn(c, x, y);
            }
    }
    void SelectTapped(const std::string& s, eng::Vector3 p);
    void RemovePair();
    eng::SceneObject* CloneMarker(const char* templatePath, eng::Vector3 pos);

    // The count's tile list from the occupancy, and the count of the faces in count_.type.
    void TakeCountSlots();
    int CountPairsOfSlots();

    // The band the layout is taken for instead of the screen's (a saved level's).
    std::optional<eng::ScreenBand> layoutBand_;
    std::optional<bool> layoutTurned_;  // and whether it is turned instead of the screen's
    // What the last SetLevel_A0 laid the board out for (a later change of screen keeps it).
    struct LaidOut {
        eng::ScreenBand band = eng::ScreenBand::Middle;
        bool turned = false;
    } laidOut_;
    struct Shake {
        eng::Ref<eng::SceneObject> tile;
        eng::Vector3 rest;
        float left = 0;
    };
    Shake shake_;
    // The cell-to-world mapping of a row, which dealt rows keep on every layout.
    [[nodiscard]] float DealtRowY(int rey) const {
        const int m = static_cast<int>(static_cast<float>(DefMaxY) * 0.5f);
        const float g = static_cast<float>(rey - m);
        return ScrOffsetY + MastStep.y * (g - 0.05f);
    }
    float marginShare_ = 1;  // see MarginShare()
    BoardOccupancy occupancy_;
    ShuffleWork shuffle_;
    CountWork count_;
};
