#pragma once
// Turned copies for the software renderer without its per-copy buffers: SDL_RenderCopyEx makes
// a scaled and a turned copy of the whole picture in fresh memory for every call (tens of
// megabytes a frame for a large turning picture). Here only the turned pixels that show are
// made: blended straight onto the output's pixels when the output can be reached and SDL's
// blend there is known, else a band of rows at a time into one small streaming texture kept
// between copies, and blended onto the output from it. Nearest sampling, as SDL's turned copy;
// each output row reads only the run of columns whose source lies inside the picture.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/pixel_blend.h"  // BlendsAsSdl: where BlendTurnedPixels is SDL's blend
#include "platform/sdl/screen_rect.h"

namespace eng::sdl {

// 32-bit pixels with their row length in pixels.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int w = 0, h = 0, stride = 0;
};

// Which square blocks of a picture's pixels are not all fully transparent: a turned copy reads
// no pixel of a block that is (a picture read in turned order costs a cache miss a pixel).
struct BlockCoverage {
    static constexpr int kShift = 4;  // blocks of 16 x 16 pixels
    // Zero bytes after the last block's flag, so that a flag can be read four bytes at a time.
    static constexpr size_t kPadding = 3;
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> shows;  // a row of blocks after another, then the padding
    // Whether the block of pixel (x, y), within the picture, shows anything.
    [[nodiscard]] bool Shows(std::int64_t x, std::int64_t y) const {
        return shows[static_cast<size_t>((y >> kShift) * columns + (x >> kShift))] != 0;
    }
    static BlockCoverage Of(const PixelRows& pixels);
};

// The output pixels of AREA (within the output) that the picture SRC, turned as T says,
// covers: each the source pixel nearest to its centre, or 0 (transparent) outside the picture.
// DST holds AREA's pixels, its top-left one first.
void TurnPixels(const PixelRows& src, const TurnedRect& t, const SDL_Rect& area, PixelRows dst);

// Blends the pixels TurnPixels would make onto DST (AREA's pixels, its top-left one first) as
// SDL's blend of a copy without colour or alpha modulation does; fully transparent pixels and
// those outside the picture leave DST as it is. COVERAGE, when given, is SRC's.
void BlendTurnedPixels(const PixelRows& src, const TurnedRect& t, const SDL_Rect& area,
                       PixelRows dst, const BlockCoverage* coverage = nullptr);

// The output pixels a turned rectangle may touch, within OUTPUT; empty (w 0) when none.
SDL_Rect TurnedBounds(const TurnedRect& t, const SDL_Rect& output);

class TurnedCopier {
public:
    explicit TurnedCopier(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TurnedCopier();
    TurnedCopier(const TurnedCopier&) = delete;
    TurnedCopier& operator=(const TurnedCopier&) = delete;

    // Copies SOURCE turned as T says, coloured by COLOR, onto the renderer's target, clipped to
    // OUTPUT. SOURCE must be a streaming ARGB8888 texture of the software renderer, whose lock
    // gives its own pixels; false (nothing drawn) for any other, for the caller to copy it
    // another way. TARGET, when given, is the surface the renderer draws into: an uncoloured
    // copy is blended straight onto it, reading only the blocks COVERAGE (SOURCE's) shows.
    bool Copy(SDL_Texture* source, const TurnedRect& t, SDL_Color color, const SDL_Rect& output,
              SDL_Surface* target = nullptr, const BlockCoverage* coverage = nullptr);
    // Frees the buffer when the frame just drawn needed far less of it, or none.
    void EndFrame();
    [[nodiscard]] bool holdsBuffer() const { return buffer_ != nullptr; }

private:
    static constexpr int kBandRows = 64;
    // Blends PIXELS onto TARGET within AREA; false when TARGET cannot take it.
    bool BlendOnto(SDL_Surface* target, const PixelRows& pixels, const TurnedRect& t,
                   const SDL_Rect& area, const BlockCoverage* coverage);
    // A buffer of at least width x height; false when none can be made.
    bool Reserve(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* buffer_ = nullptr;
    int bufferW_ = 0, bufferH_ = 0;
    long long neededThisFrame_ = 0;  // the largest area copied in this frame, in pixels
};

}  // namespace eng::sdl
