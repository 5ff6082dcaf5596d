#pragma once
// An SVG picture's text made to show one region of it, stretched over a given pixel size, so
// that a loader that draws a whole picture draws just that part at the scale it is drawn.
#include <optional>
#include <string>
#include <string_view>

namespace eng::sdl {

// A rectangle in the picture's own units (those of its viewBox).
struct SvgBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// The units the root element shows: its viewBox, else 0 0 width height (plain numbers or
// "px"). Nullopt when there is no root element or neither gives a positive size.
std::optional<SvgBox> SvgViewBox(std::string_view svg);

// SVG with its root element set to show REGION over WIDTH x HEIGHT pixels, stretched in each
// direction on its own (the rest of the text as it was). Nullopt as SvgViewBox, or for a size
// or region that is not positive.
std::optional<std::string> SvgShowingRegion(std::string_view svg, const SvgBox& region, int width,
                                            int height);

}  // namespace eng::sdl
