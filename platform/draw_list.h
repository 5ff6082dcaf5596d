#pragma once
// What a backend draws in one frame. The engine has already transformed and projected every
// vertex to screen pixels (origin bottom-left, y up); backends only rasterise.
#include <string>
#include <vector>

#include "platform/math.h"

namespace eng {

// A textured quad: corners in the order bottom-left, bottom-right, top-right, top-left of
// the picture. An empty picture draws a plain colour.
struct DrawQuad {
    std::string picture;  // resource path, e.g. "CellsSprite/Fruit0/fc_kiwi"
    Vector2 corners[4];
    Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // texture space, v down
    Color color;
    float depth = 0;                        // camera distance; larger is farther (world quads only)
    float pixelWidth = 0, pixelHeight = 0;  // size at which to rasterise the picture
};

// One glyph of a text label: the quad its code unit occupies.
struct DrawGlyph {
    char16_t code = 0;
    Vector2 corners[4];
};

struct DrawText {
    std::vector<DrawGlyph> glyphs;
    Color color;
    float fontSize = 0;  // pixels
};

// UI items keep their order: later items are drawn over earlier ones.
struct DrawUIItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    DrawQuad quad;
    DrawText text;
};

struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    Color clearColor{0.1f, 0.12f, 0.16f, 1};
    std::vector<DrawQuad> world;  // sorted back to front
    std::vector<DrawUIItem> ui;
};

}  // namespace eng
