#pragma once
// Where two draw lists draw different pixels: the output rectangles that the items which
// differ between them cover, before and after. The software renderer keeps the last frame it
// drew in its output and draws only these rectangles again.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/picture_shapes.h"

namespace eng::sdl {

// List coordinates (origin bottom-left, y up) to output pixels (origin top-left).
struct OutputMapping {
    float sx = 1, sy = 1, outH = 0;
    SDL_FPoint operator()(Vector2 p) const { return {p.x * sx, outH - p.y * sy}; }
};

// The output pixels an item may touch (a little more, never less); empty when it has none.
// With SHAPES, a quad showing a whole picture whose content reaches less far than its corners
// (a disc) is bounded by that content.
SDL_Rect QuadBounds(const DrawQuad& q, const OutputMapping& map,
                    const PictureShapes* shapes = nullptr);
// QuadBounds as up to kRoundBands bands of rows, each as wide as the round content reaches over
// its rows, for a round content; QuadBounds alone for any other.
constexpr size_t kRoundBands = 12;
constexpr int kLeastBandRows = 24;
std::vector<SDL_Rect> QuadBands(const DrawQuad& q, const OutputMapping& map,
                                const PictureShapes* shapes = nullptr);
SDL_Rect TextBounds(const DrawText& t, const OutputMapping& map);
// The output pixels the quad surely covers fully opaque, drawn upright, at full alpha, from a
// raster whose opaque part SHAPES knows (or in a plain colour); empty when none.
SDL_Rect OpaqueBounds(const DrawQuad& q, const OutputMapping& map, const PictureShapes& shapes);

// RECTS less HOLE: each rectangle that overlaps it in up to four pieces around it.
std::vector<SDL_Rect> WithoutHole(const std::vector<SDL_Rect>& rects, const SDL_Rect& hole);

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
// nullopt when the whole output changes (another screen or clear colour). With SHAPES, tighter
// bounds for pictures whose content is round, and without what an item unchanged above every
// changed one hides under its opaque part.
std::optional<std::vector<SDL_Rect>> ChangedRects(const DrawList& before, const DrawList& after,
                                                  const OutputMapping& map, SDL_Rect output,
                                                  const PictureShapes* shapes = nullptr);

}  // namespace eng::sdl
