#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "platform/sdl/same_drawing.h"
#include "platform/sdl/screen_rect.h"

namespace eng::sdl {

namespace {

// Rounding, filtering and a turned copy's own rounding of its box reach this far beyond a
// quad's corners.
constexpr float kQuadMargin = 3;

struct Extent {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(SDL_FPoint p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    [[nodiscard]] SDL_Rect Rect(float marginX, float marginY) const {
        if (!(x0 <= x1) || !(y0 <= y1) || !std::isfinite(x0) || !std::isfinite(x1) ||
            !std::isfinite(y0) || !std::isfinite(y1))
            return {};
        // Beyond any output: the rectangle is clipped to it anyway.
        auto clamp = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
        int l = static_cast<int>(std::floor(clamp(x0 - marginX)));
        int t = static_cast<int>(std::floor(clamp(y0 - marginY)));
        int r = static_cast<int>(std::ceil(clamp(x1 + marginX)));
        int b = static_cast<int>(std::ceil(clamp(y1 + marginY)));
        return {l, t, r - l, b - t};
    }
};

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// The items of A and B that differ, matched from both ends so that items added or taken away
// in one place leave the rest matched; each goes into DAMAGE with its bounds.
template <typename T>
void AddChanged(const std::vector<T>& a, const std::vector<T>& b, const OutputMapping& map,
                DamageRects& damage) {
    size_t n = std::min(a.size(), b.size());
    size_t head = 0;
    while (head < n && Same(a[head], b[head])) ++head;
    size_t tail = 0;
    while (tail < n - head && Same(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;
    size_t endA = a.size() - tail, endB = b.size() - tail;
    auto add = [&](const T& item) {
        if constexpr (std::is_same_v<T, DrawQuad>)
            damage.Add(QuadBounds(item, map));
        else if (item.kind == DrawUIItem::Kind::Quad)
            damage.Add(QuadBounds(item.quad, map));
        else
            damage.Add(TextBounds(item.text, map));
    };
    if (endA - head == endB - head) {
        // As many items in between: those that differ, pair by pair.
        for (size_t i = head; i < endA; ++i)
            if (!Same(a[i], b[i])) {
                add(a[i]);
                add(b[i]);
            }
        return;
    }
    for (size_t i = head; i < endA; ++i) add(a[i]);
    for (size_t i = head; i < endB; ++i) add(b[i]);
}

}  // namespace

SDL_Rect QuadBounds(const DrawQuad& q, const OutputMapping& map) {
    Extent e;
    for (const Vector2& c : q.corners) e.Add(map(c));
    return e.Rect(kQuadMargin, kQuadMargin);
}

SDL_Rect TextBounds(const DrawText& t, const OutputMapping& map) {
    Extent e;
    for (const DrawGlyph& g : t.glyphs)
        for (const Vector2& c : g.corners) e.Add(map(c));
    // A glyph's ink may reach past its advance (overhangs, italics) by a part of the size.
    float reach = kQuadMargin + t.fontSize * 0.5f * std::max(map.sx, map.sy);
    return e.Rect(reach, kQuadMargin + t.fontSize * 0.1f * map.sy);
}

void DamageRects::Add(SDL_Rect r) {
    if (Empty(r) || !SDL_IntersectRect(&r, &output_, &r)) return;
    // Merged with every rectangle it overlaps, again until it overlaps none.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            if (SDL_HasIntersection(&rects_[i], &r)) {
                r = Union(r, rects_[i]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMostRects) return;
    // Too many: the two whose union grows the covered area least become one.
    size_t bestI = 0, bestJ = 1;
    long long bestGrowth = -1;
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            long long growth =
                Area(Union(rects_[i], rects_[j])) - Area(rects_[i]) - Area(rects_[j]);
            if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
        }
    SDL_Rect u = Union(rects_[bestI], rects_[bestJ]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestI));
    Add(u);
}

long long DamageRects::area() const {
    long long sum = 0;
    for (const SDL_Rect& r : rects_) sum += Area(r);
    return sum;
}

std::optional<std::vector<SDL_Rect>> ChangedRects(const DrawList& before, const DrawList& after,
                                                  const OutputMapping& map, SDL_Rect output) {
    if (before.screenWidth != after.screenWidth || before.screenHeight != after.screenHeight ||
        !(before.clearColor == after.clearColor))
        return std::nullopt;
    DamageRects damage(output);
    AddChanged(before.world, after.world, map, damage);
    AddChanged(before.ui, after.ui, map, damage);
    return damage.rects();
}

}  // namespace eng::sdl
