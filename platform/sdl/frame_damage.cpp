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

// Texture corners that are the whole picture's, each once, around the quad.
bool WholePicture(const Vector2 (&uv)[4]) {
    for (const Vector2& t : uv)
        if ((t.x != 0 && t.x != 1) || (t.y != 0 && t.y != 1)) return false;
    return uv[0].x + uv[2].x == 1 && uv[0].y + uv[2].y == 1 && uv[1].x + uv[3].x == 1 &&
           uv[1].y + uv[3].y == 1 && !(uv[0] == uv[1]);
}

// The items of A and B that differ, matched from both ends so that items added or taken away
// in one place leave the rest matched; each goes into DAMAGE with its bounds. Returns the
// first index of B above every item that differs; nullopt when none does.
template <typename T>
std::optional<size_t> AddChanged(const std::vector<T>& a, const std::vector<T>& b,
                                 const OutputMapping& map, DamageRects& damage,
                                 const PictureShapes* shapes) {
    size_t n = std::min(a.size(), b.size());
    size_t head = 0;
    while (head < n && Same(a[head], b[head])) ++head;
    size_t tail = 0;
    while (tail < n - head && Same(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;
    size_t endA = a.size() - tail, endB = b.size() - tail;
    auto addQuad = [&](const DrawQuad& q) {
        for (const SDL_Rect& r : QuadBands(q, map, shapes)) damage.Add(r);
    };
    auto add = [&](const T& item) {
        if constexpr (std::is_same_v<T, DrawQuad>)
            addQuad(item);
        else if (item.kind == DrawUIItem::Kind::Quad)
            addQuad(item.quad);
        else
            damage.Add(TextBounds(item.text, map));
    };
    if (endA - head == endB - head) {
        // As many items in between: those that differ, pair by pair.
        std::optional<size_t> above;
        for (size_t i = head; i < endA; ++i)
            if (!Same(a[i], b[i])) {
                add(a[i]);
                add(b[i]);
                above = i + 1;
            }
        return above;
    }
    for (size_t i = head; i < endA; ++i) add(a[i]);
    for (size_t i = head; i < endB; ++i) add(b[i]);
    return endB;
}

}  // namespace

namespace {

// The content of a quad showing a whole picture that reaches less far than its corners: within
// the ellipse centre + rows * v, |v| <= 1 (ROW_X and ROW_Y give an output point's x and y).
struct RoundContent {
    SDL_FPoint centre;
    SDL_FPoint rowX, rowY;
};

// Q's corners on the output into BOX (with the margin), and its round content when it has one.
std::optional<RoundContent> RoundOf(const DrawQuad& q, const OutputMapping& map,
                                    const PictureShapes* shapes, SDL_Rect& box) {
    Extent e;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) e.Add(p[i] = map(q.corners[i]));
    box = e.Rect(kQuadMargin, kQuadMargin);
    float reach =
        shapes && !q.picture.empty() ? shapes->Reach(q.picture) : PictureShapes::kUnknownReach;
    // The content within REACH half-sizes of the centre of a parallelogram is within an
    // ellipse spanned by the half-size vectors.
    if (!(reach < std::sqrt(2.0f)) || !WholePicture(q.uv) ||
        std::fabs(p[0].x + p[2].x - p[1].x - p[3].x) > 0.05f ||
        std::fabs(p[0].y + p[2].y - p[1].y - p[3].y) > 0.05f)
        return std::nullopt;
    SDL_FPoint across{(p[1].x + p[2].x - p[0].x - p[3].x) / 4,
                      (p[1].y + p[2].y - p[0].y - p[3].y) / 4};
    SDL_FPoint up{(p[2].x + p[3].x - p[0].x - p[1].x) / 4, (p[2].y + p[3].y - p[0].y - p[1].y) / 4};
    return RoundContent{{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2},
                        {reach * across.x, reach * up.x},
                        {reach * across.y, reach * up.y}};
}

// The round content's rectangle on the output, within BOX.
SDL_Rect RoundBounds(const RoundContent& c, const SDL_Rect& box) {
    float ex = std::hypot(c.rowX.x, c.rowX.y), ey = std::hypot(c.rowY.x, c.rowY.y);
    Extent content;
    content.Add({c.centre.x - ex, c.centre.y - ey});
    content.Add({c.centre.x + ex, c.centre.y + ey});
    SDL_Rect round = content.Rect(kQuadMargin, kQuadMargin), both;
    return SDL_IntersectRect(&box, &round, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

// The x the ellipse spans on the output row at Y (clamped into the rows it spans).
void ChordAt(const RoundContent& c, float y, float& x0, float& x1) {
    float n = std::hypot(c.rowY.x, c.rowY.y);
    if (!(n > 0)) {
        float ex = std::hypot(c.rowX.x, c.rowX.y);
        x0 = c.centre.x - ex, x1 = c.centre.x + ex;
        return;
    }
    // The points of the unit disc on the line rowY . v = d, mapped by rowX.
    float d = std::clamp(y - c.centre.y, -n, n) / n;
    float mid = (c.rowX.x * c.rowY.x + c.rowX.y * c.rowY.y) / n * d;
    float half = std::fabs(c.rowX.x * -c.rowY.y + c.rowX.y * c.rowY.x) / n *
                 std::sqrt(std::max(0.0f, 1 - d * d));
    x0 = c.centre.x + mid - half, x1 = c.centre.x + mid + half;
}

}  // namespace

SDL_Rect QuadBounds(const DrawQuad& q, const OutputMapping& map, const PictureShapes* shapes) {
    SDL_Rect box;
    std::optional<RoundContent> round = RoundOf(q, map, shapes, box);
    return round ? RoundBounds(*round, box) : box;
}

std::vector<SDL_Rect> QuadBands(const DrawQuad& q, const OutputMapping& map,
                                const PictureShapes* shapes) {
    SDL_Rect box;
    std::optional<RoundContent> round = RoundOf(q, map, shapes, box);
    if (!round) return {box};
    const SDL_Rect bounds = RoundBounds(*round, box);
    const int count = std::clamp(bounds.h / kLeastBandRows, 1, static_cast<int>(kRoundBands));
    if (count == 1) return {bounds};
    // Over a band's rows the ellipse is widest at the band's ends or at its own leftmost or
    // rightmost point, where that lies within the band.
    const RoundContent& c = *round;
    const float width = std::hypot(c.rowX.x, c.rowX.y);
    const float sideY =
        width > 0 ? (c.rowY.x * c.rowX.x + c.rowY.y * c.rowX.y) / width : 0.0f;  // rightmost's
    const int rows = (bounds.h + count - 1) / count;
    std::vector<SDL_Rect> bands;
    for (int top = bounds.y; top < bounds.y + bounds.h; top += rows) {
        const int bottom = std::min(top + rows, bounds.y + bounds.h);
        const float ya = static_cast<float>(top) - kQuadMargin;
        const float yb = static_cast<float>(bottom) + kQuadMargin;
        float x0 = 0, x1 = 0, xa0 = 0, xa1 = 0, xb0 = 0, xb1 = 0;
        ChordAt(c, ya, xa0, xa1);
        ChordAt(c, yb, xb0, xb1);
        x0 = std::min(xa0, xb0), x1 = std::max(xa1, xb1);
        auto within = [&](float y) { return y >= ya && y <= yb; };
        if (within(c.centre.y - sideY)) x0 = std::min(x0, c.centre.x - width);
        if (within(c.centre.y + sideY)) x1 = std::max(x1, c.centre.x + width);
        Extent e;
        e.Add({x0, static_cast<float>(top)});
        e.Add({x1, static_cast<float>(bottom)});
        SDL_Rect band = e.Rect(kQuadMargin, 0), kept;
        band.y = top, band.h = bottom - top;
        if (SDL_IntersectRect(&band, &bounds, &kept)) bands.push_back(kept);
    }
    return bands;
}

SDL_Rect OpaqueBounds(const DrawQuad& q, const OutputMapping& map, const PictureShapes& shapes) {
    // Drawn at full alpha: the channel rounds to 255.
    if (!(q.color.a * 255.0f >= 254.5f)) return {0, 0, 0, 0};
    SDL_FPoint pos[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        pos[i] = map(q.corners[i]);
        uv[i] = {q.uv[i].x, q.uv[i].y};
    }
    std::optional<ScreenRect> r = UprightRect(pos, uv);
    if (!r || r->flipX || r->flipY) return {0, 0, 0, 0};
    if (q.picture.empty()) return r->rect;  // a plain colour fills it
    SDL_Rect o = shapes.Opaque(q.picture, r->rect.w, r->rect.h);
    if (Empty(o)) return {0, 0, 0, 0};
    return {r->rect.x + o.x, r->rect.y + o.y, o.w, o.h};
}

std::vector<SDL_Rect> WithoutHole(const std::vector<SDL_Rect>& rects, const SDL_Rect& hole) {
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : rects) {
        SDL_Rect in;
        if (!SDL_IntersectRect(&r, &hole, &in)) {
            out.push_back(r);
            continue;
        }
        int right = r.x + r.w, bottom = r.y + r.h, inRight = in.x + in.w, inBottom = in.y + in.h;
        const SDL_Rect pieces[4] = {{r.x, r.y, r.w, in.y - r.y},
                                    {r.x, inBottom, r.w, bottom - inBottom},
                                    {r.x, in.y, in.x - r.x, in.h},
                                    {inRight, in.y, right - inRight, in.h}};
        for (const SDL_Rect& piece : pieces)
            if (!Empty(piece)) out.push_back(piece);
    }
    return out;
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
                                                  const OutputMapping& map, SDL_Rect output,
                                                  const PictureShapes* shapes) {
    if (before.screenWidth != after.screenWidth || before.screenHeight != after.screenHeight ||
        !(before.clearColor == after.clearColor))
        return std::nullopt;
    DamageRects damage(output);
    std::optional<size_t> worldAbove = AddChanged(before.world, after.world, map, damage, shapes);
    std::optional<size_t> uiAbove = AddChanged(before.ui, after.ui, map, damage, shapes);
    std::vector<SDL_Rect> rects = damage.rects();
    if (!shapes || rects.empty()) return rects;
    // What an unchanged item drawn over every changed one hides stays as it is.
    auto hide = [&](const DrawQuad& q) {
        SDL_Rect hole = OpaqueBounds(q, map, *shapes);
        if (!Empty(hole)) rects = WithoutHole(rects, hole);
    };
    for (size_t i = uiAbove.value_or(0); i < after.ui.size(); ++i)
        if (after.ui[i].kind == DrawUIItem::Kind::Quad) hide(after.ui[i].quad);
    if (!uiAbove)
        for (size_t i = worldAbove.value_or(0); i < after.world.size(); ++i) hide(after.world[i]);
    return rects;
}

}  // namespace eng::sdl
