#pragma once
// What the rasters of a picture show of its shape, learnt from the rasters the drawer draws:
// how far from its centre its content reaches, and a rectangle inside a raster that is fully
// opaque. The damage finder draws less again with them: a turning picture whose content is a
// disc damages only the disc's bounds, and what an opaque picture hides is not drawn again.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/sdl/turned_copy.h"

namespace eng::sdl {

class PictureShapes {
public:
    // Beyond any corner (whose reach is sqrt 2): nothing known.
    static constexpr float kUnknownReach = 2;
    // The farthest point from the centre that a raster of PATH seen leaves not fully
    // transparent, in half-sizes (the point (u, v), u and v in -1..1 across the picture's
    // width and height), with a margin of two of the raster's pixels.
    [[nodiscard]] float Reach(const std::string& path) const;
    // The fully opaque rectangle of PATH's raster of exactly W x H pixels (relative to its
    // top-left); empty (w 0) when none is known.
    [[nodiscard]] SDL_Rect Opaque(const std::string& path, int w, int h) const;
    // Which blocks of PATH's raster of exactly W x H pixels show anything; nullptr when not
    // known.
    [[nodiscard]] const BlockCoverage* Coverage(const std::string& path, int w, int h) const;
    // Learns from PIXELS, a raster of the whole of PATH, once per raster size: the reach
    // widens to take it in; with OPAQUE its opaque rectangle is kept, without its blocks'
    // coverage (for turned copies).
    void Learn(const std::string& path, const PixelRows& pixels, bool opaque);

    // The reach of PIXELS' content (as Reach says); 0 when it is all transparent.
    static float ReachOf(const PixelRows& pixels);
    // A large fully opaque rectangle of PIXELS (about the largest around the centre), two of
    // its pixels in from every edge of the opaque part; empty when there is none.
    static SDL_Rect OpaqueOf(const PixelRows& pixels);

private:
    std::map<std::string, float> reach_;
    // path, width, height
    using RasterKey = std::tuple<std::string, int, int>;
    std::map<RasterKey, SDL_Rect> opaque_;
    std::map<RasterKey, BlockCoverage> coverage_;
    std::set<RasterKey> reachLearnt_;
};

}  // namespace eng::sdl
