#pragma once
// A 64-bit digest of all that a draw list puts on the screen (screen, clear colour, every quad
// and glyph in order). Two lists with the same digest draw the same pixels, barring a collision
// (about one in 2^64). It costs a pass over the list, far less than drawing it.
#include <cstddef>
#include <cstdint>

#include "platform/draw_list.h"

namespace eng {

[[nodiscard]] std::uint64_t DrawListDigest(const DrawList& list);
// A digest of LIST's UI items from FROM on (what an overlay added after the rest was built).
[[nodiscard]] std::uint64_t UIItemsDigest(const DrawList& list, size_t from);

}  // namespace eng
