#pragma once
// A draw list as one sequence of items (the world quads, then the UI items), and how much of
// the start of two lists draws the same pixels. The software renderer keeps the part of the
// frame that stays the same from frame to frame and draws only the rest.
#include <cstddef>

#include "platform/draw_list.h"

namespace eng::sdl {

// The number of leading items two lists have in common, at most LIMIT; 0 when their screen
// or clear colour differ.
size_t SamePrefix(const DrawList& a, const DrawList& b, size_t limit = static_cast<size_t>(-1));
// The first N items of LIST, with its screen and clear colour.
DrawList Prefix(const DrawList& list, size_t n);
[[nodiscard]] inline size_t ItemCount(const DrawList& list) {
    return list.world.size() + list.ui.size();
}

}  // namespace eng::sdl
