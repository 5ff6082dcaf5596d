#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// Rounding and filtering reach this far beyond an item's corners.
constexpr float kMargin = 3;
// More rectangles than this become one.
constexpr size_t kMostRects = 16;

// The pixels around POINTS, widened by MX and MY; empty when they are not finite.
template <typename Points>
SDL_Rect Around(const Points& points, const OutputMapping& map, float mx, float my) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector2& v : points) {
        const SDL_FPoint p = map(v);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
        y1 = std::max(y1, p.y);
    }
    auto clamp = [](float v) { return std::clamp(v, -1e6f, 1e6f); };  // clipped to the output
    if (!(x0 <= x1 && y0 <= y1 && std::isfinite(x1 - x0) && std::isfinite(y1 - y0))) return {};
    const int l = static_cast<int>(std::floor(clamp(x0 - mx)));
    const int t = static_cast<int>(std::floor(clamp(y0 - my)));
    return {l, t, static_cast<int>(std::ceil(clamp(x1 + mx))) - l,
            static_cast<int>(std::ceil(clamp(y1 + my))) - t};
}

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

bool Same(const DrawUIItem& a, const DrawUIItem& b) {
    if (a.kind != b.kind) return false;
    return a.kind == DrawUIItem::Kind::Quad ? Same(a.quad, b.quad) : Same(a.text, b.text);
}

// Adds R to RECTS, merged with every rectangle it overlaps.
void Add(std::vector<SDL_Rect>& rects, SDL_Rect r, const SDL_Rect& output) {
    if (!SDL_IntersectRect(&r, &output, &r)) return;
    for (auto it = rects.begin(); it != rects.end();)
        if (SDL_HasIntersection(&*it, &r)) {
            SDL_UnionRect(&*it, &r, &r);
            rects.erase(it);
            it = rects.begin();
        } else {
            ++it;
        }
    rects.push_back(r);
}

}  // namespace

SDL_Rect ItemBounds(const DrawQuad& q, const OutputMapping& map) {
    return Around(q.corners, map, kMargin, kMargin);
}

SDL_Rect ItemBounds(const DrawText& t, const OutputMapping& map) {
    std::vector<Vector2> corners;
    for (const DrawGlyph& g : t.glyphs) corners.insert(corners.end(), g.corners, g.corners + 4);
    // A glyph's ink may reach past its advance (overhangs, italics) by a part of the size.
    return Around(corners, map, kMargin + t.fontSize * 0.5f * std::max(map.sx, map.sy),
                  kMargin + t.fontSize * 0.1f * map.sy);
}

SDL_Rect ItemBounds(const DrawUIItem& item, const OutputMapping& map) {
    return item.kind == DrawUIItem::Kind::Quad ? ItemBounds(item.quad, map)
                                               : ItemBounds(item.text, map);
}

std::optional<std::vector<SDL_Rect>> ChangedRects(const DrawList& before, const DrawList& after,
                                                  const OutputMapping& map, SDL_Rect output) {
    if (before.screenWidth != after.screenWidth || before.screenHeight != after.screenHeight ||
        !(before.clearColor == after.clearColor))
        return std::nullopt;
    std::vector<SDL_Rect> rects;
    // In list order: after an item that came or went every item differs from the one at its
    // place before, and those past the shorter list count too.
    auto compare = [&](const auto& a, const auto& b) {
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i)
            if (!Same(a[i], b[i])) {
                Add(rects, ItemBounds(a[i], map), output);
                Add(rects, ItemBounds(b[i], map), output);
            }
        for (size_t i = common; i < a.size(); ++i) Add(rects, ItemBounds(a[i], map), output);
        for (size_t i = common; i < b.size(); ++i) Add(rects, ItemBounds(b[i], map), output);
    };
    compare(before.world, after.world);
    compare(before.ui, after.ui);
    long long area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<long long>(r.w) * r.h;
    // Most of the output, or scattered over it: one whole drawing costs less.
    if (area * 10 > static_cast<long long>(output.w) * output.h * 8 || rects.size() > kMostRects)
        return std::nullopt;
    return rects;
}

}  // namespace eng::sdl
