/*
 * Compares two draw lists from their start and cuts a list down to its first items, with the world
 * quads and then the UI items counted as one sequence. A count from SamePrefix can be given to
 * Prefix to get the shared start as a list. Values are compared exactly, so the smallest move of
 * an item ends the run.
 */
#include "platform/sdl/draw_list_prefix.h"

#include <algorithm>

namespace eng::sdl {

namespace {

bool Same(const DrawQuad& a, const DrawQuad& b) {
    return a.picture == b.picture && std::equal(a.corners, a.corners + 4, b.corners) &&
           std::equal(a.uv, a.uv + 4, b.uv) && a.color == b.color && a.pixelWidth == b.pixelWidth &&
           a.pixelHeight == b.pixelHeight;
}

bool Same(const DrawText& a, const DrawText& b) {
    return a.color == b.color && a.fontSize == b.fontSize &&
           std::equal(a.glyphs.begin(), a.glyphs.end(), b.glyphs.begin(), b.glyphs.end(),
                      [](const DrawGlyph& x, const DrawGlyph& y) {
                          return x.code == y.code &&
                                 std::equal(x.corners, x.corners + 4, y.corners);
                      });
}

// Only the member that the kind selects is compared; the other does not affect what is drawn.
bool Same(const DrawUIItem& a, const DrawUIItem& b) {
    if (a.kind != b.kind) return false;
    return a.kind == DrawUIItem::Kind::Quad ? Same(a.quad, b.quad) : Same(a.text, b.text);
}

template <typename T>
size_t SameRun(const std::vector<T>& a, const std::vector<T>& b, size_t limit) {
    size_t n = std::min({a.size(), b.size(), limit});
    size_t i = 0;
    while (i < n && Same(a[i], b[i])) ++i;
    return i;
}

}  // namespace

size_t SamePrefix(const DrawList& a, const DrawList& b, size_t limit) {
    if (a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight ||
        !(a.clearColor == b.clearColor))
        return 0;
    size_t world = SameRun(a.world, b.world, limit);
    // The UI counts only after the whole world layer, and only when both have the same one.
    if (world < a.world.size() || world < b.world.size() || world == limit) return world;
    // With 5 equal world quads and 3 equal UI items this gives 8; with a limit of 6 it compares
    // one UI item and gives 6. SameRun stops at the limit, so the subtraction cannot wrap.
    return world + SameRun(a.ui, b.ui, limit - world);
}

DrawList Prefix(const DrawList& list, size_t n) {
    DrawList p;
    p.screenWidth = list.screenWidth;
    p.screenHeight = list.screenHeight;
    p.clearColor = list.clearColor;
    size_t world = std::min(n, list.world.size());
    p.world.assign(list.world.begin(), list.world.begin() + static_cast<ptrdiff_t>(world));
    // An n past the end takes the whole list: of 5 quads and 3 UI items, n = 6 takes 5 and 1, n =
    // 20 takes all 8.
    size_t ui = std::min(n - world, list.ui.size());
    p.ui.assign(list.ui.begin(), list.ui.begin() + static_cast<ptrdiff_t>(ui));
    return p;
}

}  // namespace eng::sdl
