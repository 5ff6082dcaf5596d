#include "platform/sdl/screen_rect.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

constexpr float kPosSlack = 0.01f;  // output pixels
constexpr float kUvSlack = 1e-4f;
constexpr float kFarthest = 1e6f;  // beyond this a quad is not worth a block copy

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

}  // namespace eng::sdl
