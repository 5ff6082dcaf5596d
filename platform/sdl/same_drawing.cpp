#include "platform/sdl/same_drawing.h"

#include <algorithm>

namespace eng::sdl {

namespace {

bool Same(const DrawText& a, const DrawText& b) {
    return a.color == b.color && a.fontSize == b.fontSize &&
           std::equal(a.glyphs.begin(), a.glyphs.end(), b.glyphs.begin(), b.glyphs.end(),
                      [](const DrawGlyph& x, const DrawGlyph& y) {
                          return x.code == y.code &&
                                 std::equal(x.corners, x.corners + 4, y.corners);
                      });
}

}  // namespace

bool Same(const DrawQuad& a, const DrawQuad& b) {
    return a.picture == b.picture && std::equal(a.corners, a.corners + 4, b.corners) &&
           std::equal(a.uv, a.uv + 4, b.uv) && a.color == b.color && a.pixelWidth == b.pixelWidth &&
           a.pixelHeight == b.pixelHeight;
}

bool Same(const DrawUIItem& a, const DrawUIItem& b) {
    if (a.kind != b.kind) return false;
    return a.kind == DrawUIItem::Kind::Quad ? Same(a.quad, b.quad) : Same(a.text, b.text);
}

}  // namespace eng::sdl
