#pragma once
// Where two draw lists of one screen draw different pixels: the bounds of the items that
// differ, before and after, merged where they overlap. The software renderer keeps its last
// frame in a texture of its own and draws only these rectangles of it again.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/draw_list.h"

namespace eng::sdl {

// List coordinates (origin bottom-left, y up) to output pixels (origin top-left).
struct OutputMapping {
    float sx = 1, sy = 1, outH = 0;
    SDL_FPoint operator()(Vector2 p) const { return {p.x * sx, outH - p.y * sy}; }
};

// The output pixels an item may touch (a little more, never less); empty when it has none.
SDL_Rect ItemBounds(const DrawQuad& q, const OutputMapping& map);
SDL_Rect ItemBounds(const DrawText& t, const OutputMapping& map);
SDL_Rect ItemBounds(const DrawUIItem& item, const OutputMapping& map);

// The rectangles of OUTPUT where AFTER draws other pixels than BEFORE; nullopt when the whole
// output is drawn again (another screen or clear colour, or most of it).
std::optional<std::vector<SDL_Rect>> ChangedRects(const DrawList& before, const DrawList& after,
                                                  const OutputMapping& map, SDL_Rect output);

}  // namespace eng::sdl
