#pragma once
// The link search and the pair count written out cell by cell, sweep by sweep, in the board's
// search order: the yardstick for the board's own search (tests and benchmarks).
#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/make_cube.h"

class ReferenceLinkSearch {
public:
    explicit ReferenceLinkSearch(const MakeCube& board) : b_(board) {}

    eng::Vector3 TrackPos0, TrackPos1;
    int TrackPosCount = 0;
    int enPairAmounmt = 0;
    int enPairHitX1 = -1, enPairHitY1 = -1, enPairHitX2 = -1, enPairHitY2 = -1;

    int CaleMatch(int sel2Y, int sel2X, int sel1Y, int sel1X) {
        TrackPosCount = 0;
        if (std::abs(sel2Y - sel1Y) + std::abs(sel2X - sel1X) == 1) return 2;
        for (int x = sel1X + 1; x <= MakeCube::DefMaxX; ++x) {
            if (Taken(x, sel1Y)) break;
            if (CheckCard2Line(sel2Y, sel2X, sel1Y, x)) return 1;
        }
        for (int x = sel1X - 1; x >= 0; --x) {
            if (Taken(x, sel1Y)) break;
            if (CheckCard2Line(sel2Y, sel2X, sel1Y, x)) return 1;
        }
        for (int y = sel1Y + 1; y <= b_.ExtDefMaxY - 1; ++y) {
            if (Taken(sel1X, y)) break;
            if (CheckCard2Line(sel2Y, sel2X, y, sel1X)) return 1;
        }
        for (int y = sel1Y - 1; y >= 0; --y) {
            if (Taken(sel1X, y)) break;
            if (CheckCard2Line(sel2Y, sel2X, y, sel1X)) return 1;
        }
        return 0;
    }

    bool CheckCard2Line(int sel2Y, int sel2X, int y1, int x1) {
        for (int x = sel2X + 1; x <= MakeCube::DefMaxX; ++x) {
            if (Taken(x, sel2Y)) break;
            if (x == x1 && CheckSamedLineX(sel2Y, x1, y1, x1)) return true;
        }
        for (int x = sel2X - 1; x >= 0; --x) {
            if (Taken(x, sel2Y)) break;
            if (x == x1 && CheckSamedLineX(sel2Y, x1, y1, x1)) return true;
        }
        for (int y = sel2Y + 1; y <= b_.ExtDefMaxY - 1; ++y) {
            if (Taken(sel2X, y)) break;
            if (y == y1 && CheckSamedLineY(y1, sel2X, y1, x1)) return true;
        }
        for (int y = sel2Y - 1; y >= 0; --y) {
            if (Taken(sel2X, y)) break;
            if (y == y1 && CheckSamedLineY(y1, sel2X, y1, x1)) return true;
        }
        return false;
    }

    bool CheckSamedLineX(int y2, int x2, int y1, int x1) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            if (Taken(x1, y)) return false;
        CaleTrackPoint(y2, x2, y1, x1);
        return true;
    }

    bool CheckSamedLineY(int y2, int x2, int y1, int x1) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            if (Taken(x, y1)) return false;
        CaleTrackPoint(y2, x2, y1, x1);
        return true;
    }

    void CaleTrackPoint(int y2, int x2, int y1, int x1) {
        TrackPosCount = 2;
        TrackPos0 = {b_.CaleLocPointX(x1), b_.CaleLocPointY(y1), 0};
        TrackPos1 = {b_.CaleLocPointX(x2), b_.CaleLocPointY(y2), 0};
    }

    int CheckEnPairAmount() {
        enPairAmounmt = 0;
        enPairHitX1 = enPairHitY1 = enPairHitX2 = enPairHitY2 = -1;
        used_ = {};
        const int width = MakeCube::DefMaxX, height = MakeCube::DefMaxY;
        for (int ay = 0; ay < height; ++ay) {
            for (int ax = 0; ax < width; ++ax) {
                if (!Taken(ax, ay) || used_[At(ax, ay)]) continue;
                bool paired = false;
                for (int by = ay; by < height && !paired; ++by) {
                    for (int bx = by == ay ? ax + 1 : 0; bx < width && !paired; ++bx) {
                        if (!Taken(bx, by) || used_[At(bx, by)]) continue;
                        if (Cell(bx, by).Type != Cell(ax, ay).Type) continue;
                        if (CaleMatch(by, bx, ay, ax) <= 0) continue;
                        used_[At(ax, ay)] = used_[At(bx, by)] = true;
                        if (++enPairAmounmt == 1) {
                            enPairHitX1 = ax;
                            enPairHitY1 = ay;
                            enPairHitX2 = bx;
                            enPairHitY2 = by;
                        }
                        paired = true;
                    }
                }
            }
        }
        return enPairAmounmt;
    }

private:
    static std::size_t At(int x, int y) { return static_cast<std::size_t>(x * kGridSize + y); }
    const cCells& Cell(int x, int y) const {
        return b_.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
    bool Taken(int x, int y) const { return Cell(x, y).Idx > 0; }

    const MakeCube& b_;
    std::array<bool, kGridSize * kGridSize> used_{};
};
