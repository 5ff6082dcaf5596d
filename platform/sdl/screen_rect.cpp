#include "platform/sdl/screen_rect.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

constexpr float kPosSlack = 0.01f;  // output pixels
constexpr float kUvSlack = 1e-4f;
constexpr float kFarthest = 1e6f;
constexpr float kTurnSlack = 0.5f;  // output pixels, for the corner a turn puts

bool Near(float a, float b, float slack) {
    return std::fabs(a - b) <= slack;
}

// 0 or 1 (within slack), else -1.
int Edge(float t) {
    if (Near(t, 0, kUvSlack)) return 0;
    if (Near(t, 1, kUvSlack)) return 1;
    return -1;
}

}  // namespace

std::optional<ScreenRect> UprightRect(const SDL_FPoint (&pos)[4], const SDL_FPoint (&uv)[4]) {
    for (const SDL_FPoint& p : pos)
        if (!(std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest)) return std::nullopt;
    float minX = pos[0].x, maxX = pos[0].x, minY = pos[0].y, maxY = pos[0].y;
    for (const SDL_FPoint& p : pos) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Every corner on a corner of the bounding box, each texture corner once, and u following
    // x, v following y.
    int leftU = -1, rightU = -1, topV = -1, bottomV = -1;
    int seen = 0;
    for (int i = 0; i < 4; ++i) {
        bool left = Near(pos[i].x, minX, kPosSlack), right = Near(pos[i].x, maxX, kPosSlack);
        bool top = Near(pos[i].y, minY, kPosSlack), bottom = Near(pos[i].y, maxY, kPosSlack);
        if (left == right || top == bottom) return std::nullopt;  // not a corner, or no area
        int u = Edge(uv[i].x), v = Edge(uv[i].y);
        if (u < 0 || v < 0) return std::nullopt;
        int& su = left ? leftU : rightU;
        int& sv = top ? topV : bottomV;
        if ((su >= 0 && su != u) || (sv >= 0 && sv != v)) return std::nullopt;
        su = u, sv = v;
        seen |= 1 << (u * 2 + v);
    }
    if (seen != 0xF || leftU == rightU || topV == bottomV) return std::nullopt;
    ScreenRect r;
    // Size from the extent, not from both rounded edges, so equal quads get equal sizes.
    r.rect = {static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
              static_cast<int>(std::lround(maxX - minX)),
              static_cast<int>(std::lround(maxY - minY))};
    if (r.rect.w <= 0 || r.rect.h <= 0) return std::nullopt;
    r.flipX = leftU == 1;
    r.flipY = topV == 1;
    return r;
}

std::optional<TurnedRect> TurnedRectOf(const SDL_FPoint (&pos)[4], const SDL_FPoint (&uv)[4]) {
    for (const SDL_FPoint& p : pos)
        if (!(std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest)) return std::nullopt;
    // The whole picture, its corners in order, u mirrored or not, v mirrored or not.
    int u0 = Edge(uv[0].x), v0 = Edge(uv[0].y);
    if (u0 < 0 || v0 < 0 || Edge(uv[1].x) != 1 - u0 || Edge(uv[1].y) != v0 ||
        Edge(uv[2].x) != 1 - u0 || Edge(uv[2].y) != 1 - v0 || Edge(uv[3].x) != u0 ||
        Edge(uv[3].y) != 1 - v0)
        return std::nullopt;
    float ax = pos[1].x - pos[0].x, ay = pos[1].y - pos[0].y;  // along the picture's bottom
    float bx = pos[3].x - pos[0].x, by = pos[3].y - pos[0].y;  // up its left side
    float w = std::hypot(ax, ay), h = std::hypot(bx, by);
    if (w < 1 || h < 1) return std::nullopt;
    // Square corners, and the fourth corner where the other three put it.
    if (std::fabs(ax * bx + ay * by) > 0.01f * w * h) return std::nullopt;
    if (!Near(pos[2].x, pos[1].x + bx, kTurnSlack) || !Near(pos[2].y, pos[1].y + by, kTurnSlack))
        return std::nullopt;
    TurnedRect t;
    float cx = (pos[0].x + pos[2].x) / 2, cy = (pos[0].y + pos[2].y) / 2;
    t.rect = {cx - w / 2, cy - h / 2, w, h};
    t.angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
    // On the output (y down) "up the picture" turns counter-clockwise from its bottom edge;
    // the other way round it is mirrored top to bottom.
    bool mirrored = ax * by - ay * bx > 0;
    t.flipX = u0 == 1;
    t.flipY = (v0 == 0) != mirrored;  // v runs down the picture: v0 = 1 at the bottom
    return t;
}

}  // namespace eng::sdl
