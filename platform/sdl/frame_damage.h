#pragma once
// Where two draw lists draw different pixels: the output rectangles that the items which
// differ between them cover, before and after. The software renderer keeps the last frame it
// drew in its output and draws only these rectangles again.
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
SDL_Rect QuadBounds(const DrawQuad& q, const OutputMapping& map);
SDL_Rect TextBounds(const DrawText& t, const OutputMapping& map);

// A few disjoint-enough rectangles within the output; rectangles that overlap are merged.
class DamageRects {
public:
    static constexpr size_t kMostRects = 32;
    explicit DamageRects(SDL_Rect output) : output_(output) {}
    void Add(SDL_Rect r);
    [[nodiscard]] const std::vector<SDL_Rect>& rects() const { return rects_; }
    [[nodiscard]] long long area() const;

private:
    SDL_Rect output_;
    std::vector<SDL_Rect> rects_;
};

// The rectangles where AFTER draws other pixels than BEFORE on an output of OUTPUT's size;
// nullopt when the whole output changes (another screen or clear colour).
std::optional<std::vector<SDL_Rect>> ChangedRects(const DrawList& before, const DrawList& after,
                                                  const OutputMapping& map, SDL_Rect output);

}  // namespace eng::sdl
