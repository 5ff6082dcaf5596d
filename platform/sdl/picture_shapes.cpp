#include "platform/sdl/picture_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::sdl {

namespace {

constexpr int kMargin = 2;  // raster pixels

bool Transparent(std::uint32_t p) {
    return (p >> 24) == 0;
}

bool FullyOpaque(std::uint32_t p) {
    return (p >> 24) == 255;
}

const std::uint32_t* Row(const PixelRows& pixels, int y) {
    return pixels.pixels + static_cast<ptrdiff_t>(y) * pixels.stride;
}

}  // namespace

float PictureShapes::Reach(const std::string& path) const {
    auto it = reach_.find(path);
    return it == reach_.end() ? kUnknownReach : it->second;
}

SDL_Rect PictureShapes::Opaque(const std::string& path, int w, int h) const {
    auto it = opaque_.find({path, w, h});
    return it == opaque_.end() ? SDL_Rect{0, 0, 0, 0} : it->second;
}

const BlockCoverage* PictureShapes::Coverage(const std::string& path, int w, int h) const {
    auto it = coverage_.find({path, w, h});
    return it == coverage_.end() ? nullptr : &it->second;
}

void PictureShapes::Learn(const std::string& path, const PixelRows& pixels, bool opaque) {
    if (!pixels.pixels || pixels.w <= 0 || pixels.h <= 0) return;
    RasterKey key{path, pixels.w, pixels.h};
    if (reachLearnt_.insert(key).second) {
        float& reach = reach_.try_emplace(path, 0.0f).first->second;
        reach = std::max(reach, ReachOf(pixels));
    }
    if (opaque && !opaque_.count(key)) opaque_[key] = OpaqueOf(pixels);
    if (!opaque && !coverage_.count(key)) coverage_[key] = BlockCoverage::Of(pixels);
}

float PictureShapes::ReachOf(const PixelRows& pixels) {
    const double cx = pixels.w / 2.0, cy = pixels.h / 2.0;
    double farthest = -1;
    for (int y = 0; y < pixels.h; ++y) {
        const std::uint32_t* row = Row(pixels, y);
        int left = 0, right = pixels.w - 1;
        while (left <= right && Transparent(row[left])) ++left;
        if (left > right) continue;
        while (Transparent(row[right])) --right;
        // The far edges of the outermost pixels, and a margin.
        double dx = std::max(std::fabs(left - cx), std::fabs(right + 1 - cx)) + kMargin;
        double dy = std::max(std::fabs(y - cy), std::fabs(y + 1 - cy)) + kMargin;
        double u = dx / cx, v = dy / cy;
        farthest = std::max(farthest, u * u + v * v);
    }
    return farthest < 0 ? 0.0f : static_cast<float>(std::sqrt(farthest));
}

SDL_Rect PictureShapes::OpaqueOf(const PixelRows& pixels) {
    const int cx = pixels.w / 2, cy = pixels.h / 2;
    if (!FullyOpaque(Row(pixels, cy)[cx])) return {0, 0, 0, 0};
    // Each row's run of opaque pixels through the centre column.
    std::vector<int> left(static_cast<size_t>(pixels.h), cx), right(left);
    for (int y = 0; y < pixels.h; ++y) {
        const std::uint32_t* row = Row(pixels, y);
        if (!FullyOpaque(row[cx])) continue;
        int l = cx, r = cx + 1;
        while (l > 0 && FullyOpaque(row[l - 1])) --l;
        while (r < pixels.w && FullyOpaque(row[r])) ++r;
        left[static_cast<size_t>(y)] = l, right[static_cast<size_t>(y)] = r;
    }
    // Grown from the centre row a row at a time, up or down whichever keeps it wider; the
    // largest rectangle on the way.
    int top = cy, bottom = cy + 1;
    int l = left[static_cast<size_t>(cy)], r = right[static_cast<size_t>(cy)];
    SDL_Rect best{l, top, r - l, 1};
    auto widthWith = [&](int y) {
        return std::min(r, right[static_cast<size_t>(y)]) -
               std::max(l, left[static_cast<size_t>(y)]);
    };
    for (;;) {
        int up = top > 0 ? widthWith(top - 1) : 0;
        int down = bottom < pixels.h ? widthWith(bottom) : 0;
        if (up <= 0 && down <= 0) break;
        int y = up >= down ? --top : bottom++;
        l = std::max(l, left[static_cast<size_t>(y)]);
        r = std::min(r, right[static_cast<size_t>(y)]);
        if (static_cast<long long>(r - l) * (bottom - top) >
            static_cast<long long>(best.w) * best.h)
            best = {l, top, r - l, bottom - top};
    }
    best = {best.x + kMargin, best.y + kMargin, best.w - 2 * kMargin, best.h - 2 * kMargin};
    return best.w > 0 && best.h > 0 ? best : SDL_Rect{0, 0, 0, 0};
}

}  // namespace eng::sdl
