#pragma once
// Bilinear stretching of 32-bit pixels one output row at a time, with the pixels SDL's own
// linear stretch makes (its fixed-point steps, weights and rounding: that of its SSE2 path, or
// of its plain one in a build without SSE2), so that a picture can be stretched while its
// source rows are still being made.
// Every byte of a pixel is a channel of its own: any 32-bit format.
#include <SDL.h>

#include <vector>

namespace eng::sdl {

class LinearStretch {
public:
    // SRC_W x SRC_H pixels stretched over DST_W x DST_H; every size at least 1.
    LinearStretch(int srcW, int srcH, int dstW, int dstH);

    // The two source rows (the same row at an edge) that output row Y blends.
    struct RowPair {
        int upper = 0, lower = 0;
    };
    RowPair RowsOf(int y) const;

    // Output row Y (dstW pixels into OUT) from its source rows UPPER and LOWER (srcW pixels
    // each), as RowsOf(Y) names them.
    void Row(int y, const Uint32* upper, const Uint32* lower, Uint32* out);

private:
    // An output pixel's two source pixels along one direction and the second one's weight
    // (of 128).
    struct Tap {
        int first = 0, second = 0, weight = 0;
    };
    static std::vector<Tap> Taps(int from, int to);

    std::vector<Tap> columns_, rows_;
    std::vector<Uint16> blended_;  // a source row pair blended, four channels a pixel
    bool columnsKept_ = false;     // every output column is its source column
};

}  // namespace eng::sdl
