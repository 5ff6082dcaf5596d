#pragma once
// The software renderer's copies of a 32-bit ARGB picture onto 32-bit output pixels, row by row,
// with the same bits as SDL's blitters give: used where a copy is drawn straight onto the
// output, without SDL's per-copy setup and with the processor's wide vector units.
#include <SDL.h>

#include <cstdint>

namespace eng::sdl {

// SDL's blend of a pixel with partial alpha A (its top byte) onto D, channel by channel.
std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t a);

// SRC over OUT, N pixels, as SDL's blend of a copy without colour or alpha modulation: an
// opaque pixel is copied, a fully transparent one leaves OUT.
void BlendRow(const std::uint32_t* src, std::uint32_t* out, int n);

// SRC onto OUT, N pixels, as SDL's copy without blending onto pixels of FORMAT (one DrawsAsSdl
// says yes to): the whole pixel, or without its alpha where FORMAT has none.
void CopyRow(const std::uint32_t* src, std::uint32_t* out, int n, Uint32 format);

// Whether BlendRow (MODE blend) or CopyRow (MODE none) gives exactly the pixels SDL's copy of
// an ARGB8888 texture gives on a surface of FORMAT (tried once per format and mode on a few
// hundred pixels).
bool DrawsAsSdl(Uint32 format, SDL_BlendMode mode);
inline bool BlendsAsSdl(Uint32 format) {
    return DrawsAsSdl(format, SDL_BLENDMODE_BLEND);
}

}  // namespace eng::sdl
