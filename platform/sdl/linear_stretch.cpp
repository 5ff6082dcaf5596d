#include "platform/sdl/linear_stretch.h"

#include <cstdint>

namespace eng::sdl {

namespace {

constexpr int kPrecision = 7;  // weights are of 1 << kPrecision
constexpr int kOne = 1 << kPrecision;
constexpr std::int64_t kFixedOne = 1 << 16;
// The library's vector path rounds once, after both directions; its plain one (builds
// without SSE2, such as the browser's) rounds the blend down the rows first.
#if defined(__SSE2__)
constexpr Uint32 kKeptOfDown = 0xFFFF;
#else
constexpr Uint32 kKeptOfDown = 0xFFFF & ~static_cast<Uint32>(kOne - 1);
#endif

}  // namespace

std::vector<LinearStretch::Tap> LinearStretch::Taps(int from, int to) {
    // Source positions in 16.16 fixed point: the step, and output pixel 0's centre mapped
    // into the source less half a pixel, rounded as the library rounds them.
    const auto step = static_cast<std::int64_t>((static_cast<std::uint32_t>(from) << 16) /
                                                static_cast<std::uint32_t>(to));
    const std::int64_t start = ((step * (kFixedOne / 2) + kFixedOne / 2) >> 16) - kFixedOne / 2;
    std::vector<Tap> taps(static_cast<size_t>(to));
    std::int64_t at = start;
    for (Tap& t : taps) {
        const auto index = static_cast<int>(at >> 16);
        if (at < 0) {
            t = {0, 0, 0};  // before the first source pixel's centre
        } else if (index > from - 2) {
            t = {from - 1, from - 1, kOne};  // past the last one's
        } else {
            t = {index, index + 1, static_cast<int>((at >> (16 - kPrecision)) & (kOne - 1))};
        }
        at += step;
    }
    return taps;
}

LinearStretch::LinearStretch(int srcW, int srcH, int dstW, int dstH)
    : columns_(Taps(srcW, dstW)), rows_(Taps(srcH, dstH)), blended_(static_cast<size_t>(srcW) * 4) {
    // Columns kept as they are: each takes its own source column whole.
    columnsKept_ = srcW == dstW;
    for (size_t x = 0; x < columns_.size() && columnsKept_; ++x) {
        const Tap& t = columns_[x];
        columnsKept_ = (t.first == static_cast<int>(x) && t.weight == 0) ||
                       (t.second == static_cast<int>(x) && t.weight == kOne);
    }
}

LinearStretch::RowPair LinearStretch::RowsOf(int y) const {
    const Tap& t = rows_[static_cast<size_t>(y)];
    return {t.first, t.second};
}

void LinearStretch::Row(int y, const Uint32* upper, const Uint32* lower, Uint32* out) {
    // Down first (at most 255 * 128), then across, rounded down; each byte on its own.
    const Tap& down = rows_[static_cast<size_t>(y)];
    const auto wLower = static_cast<Uint32>(down.weight);
    const Uint32 wUpper = kOne - wLower;
    const auto* up = reinterpret_cast<const Uint8*>(upper);
    const auto* low = reinterpret_cast<const Uint8*>(lower);
    auto* to = reinterpret_cast<Uint8*>(out);
    auto blend = [&](size_t i) { return (wUpper * up[i] + wLower * low[i]) & kKeptOfDown; };
    if (columnsKept_) {
        for (size_t i = 0; i < blended_.size(); ++i)
            to[i] = static_cast<Uint8>(blend(i) >> kPrecision);
        return;
    }
    for (size_t i = 0; i < blended_.size(); ++i) blended_[i] = static_cast<Uint16>(blend(i));
    for (const Tap& across : columns_) {
        const auto wSecond = static_cast<Uint32>(across.weight);
        const Uint32 wFirst = kOne - wSecond;
        const Uint16* a = &blended_[static_cast<size_t>(across.first) * 4];
        const Uint16* b = &blended_[static_cast<size_t>(across.second) * 4];
        for (size_t c = 0; c < 4; ++c)
            *to++ = static_cast<Uint8>((wFirst * a[c] + wSecond * b[c]) >> (2 * kPrecision));
    }
}

}  // namespace eng::sdl
