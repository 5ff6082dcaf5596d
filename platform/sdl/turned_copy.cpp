#include "platform/sdl/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TURNED_COPY_GATHERS 1
#endif

namespace eng::sdl {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// Half the extent of the turned rectangle along each axis.
void HalfExtent(const TurnedRect& t, double& ex, double& ey) {
    double c = std::cos(t.angle * kDegrees), s = std::sin(t.angle * kDegrees);
    double hw = t.rect.w / 2.0, hh = t.rect.h / 2.0;
    ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
}

}  // namespace

SDL_Rect TurnedBounds(const TurnedRect& t, const SDL_Rect& output) {
    double cx = t.rect.x + t.rect.w / 2.0, cy = t.rect.y + t.rect.h / 2.0, ex = 0, ey = 0;
    HalfExtent(t, ex, ey);
    double x0 = std::max(std::floor(cx - ex), static_cast<double>(output.x));
    double y0 = std::max(std::floor(cy - ey), static_cast<double>(output.y));
    double x1 = std::min(std::ceil(cx + ex), static_cast<double>(output.x + output.w));
    double y1 = std::min(std::ceil(cy + ey), static_cast<double>(output.y + output.h));
    if (!(x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

namespace {

// a / b rounded down, for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Narrows [lo, hi) to the k with 0 <= f + k * step < limit.
void KeepWithin(std::int64_t f, std::int64_t step, std::int64_t limit, std::int64_t& lo,
                std::int64_t& hi) {
    if (step == 0) {
        if (f < 0 || f >= limit) hi = lo;
    } else if (step > 0) {
        lo = std::max(lo, -FloorDiv(f, step));  // ceil(-f / step)
        hi = std::min(hi, -FloorDiv(f - limit, step));
    } else {
        lo = std::max(lo, FloorDiv(f - limit, -step) + 1);
        hi = std::min(hi, FloorDiv(f, -step) + 1);
    }
}

// Where the output pixels read the picture: an output point p is the picture's point
// R(-angle) (p - centre) from its centre; in source pixels that is linear in p, stepped along
// each row in 16.16 fixed point.
class TurnWalk {
public:
    TurnWalk(const PixelRows& src, const TurnedRect& t) {
        if (src.w <= 0 || src.h <= 0 || !(t.rect.w > 0) || !(t.rect.h > 0)) return;
        c_ = std::cos(t.angle * kDegrees), s_ = std::sin(t.angle * kDegrees);
        hw_ = t.rect.w / 2.0, hh_ = t.rect.h / 2.0;
        cx_ = t.rect.x + hw_, cy_ = t.rect.y + hh_;
        // Source pixels per output pixel along the picture's width and height, mirrored as T
        // says.
        kx_ = src.w / static_cast<double>(t.rect.w), ky_ = src.h / static_cast<double>(t.rect.h);
        mx_ = t.flipX ? -1 : 1, my_ = t.flipY ? -1 : 1;
        double sx0, sy0, sx1, sy1;
        SourceAt(0, 0, sx0, sy0);
        SourceAt(1, 0, sx1, sy1);
        // A picture shrunk to next to nothing (or no number at all) shows nothing.
        if (!(std::fabs(sx1 - sx0) < kMostStep) || !(std::fabs(sy1 - sy0) < kMostStep)) return;
        stepX = std::llround((sx1 - sx0) * kOne);
        stepY = std::llround((sy1 - sy0) * kOne);
        // Every row is stepped from the same column, the left of its bounds on the output, so
        // that a part drawn again has the pixels of the whole drawn at once.
        double ex = 0, ey = 0;
        HalfExtent(t, ex, ey);
        anchorX_ = static_cast<int>(std::clamp(std::floor(cx_ - ex), 0.0, 1e6));
        limitX_ = static_cast<std::int64_t>(src.w) << 16;
        limitY_ = static_cast<std::int64_t>(src.h) << 16;
        valid_ = true;
    }
    // Output pixel (x, y)'s source point, and of the N pixels from it along the row, the run
    // [first, end) whose source lies inside the picture; false when none does.
    bool Row(int x, int y, int n, std::int64_t& fx, std::int64_t& fy, int& first, int& end) const {
        if (!valid_) return false;
        double sx, sy;
        SourceAt(anchorX_ + 0.5, y + 0.5, sx, sy);
        if (!(std::fabs(sx) < kFarthest) || !(std::fabs(sy) < kFarthest)) return false;
        fx = static_cast<std::int64_t>(std::floor(sx * kOne)) + (x - anchorX_) * stepX;
        fy = static_cast<std::int64_t>(std::floor(sy * kOne)) + (x - anchorX_) * stepY;
        std::int64_t lo = 0, hi = n;
        KeepWithin(fx, stepX, limitX_, lo, hi);
        KeepWithin(fy, stepY, limitY_, lo, hi);
        if (hi <= lo) return false;
        first = static_cast<int>(lo), end = static_cast<int>(hi);
        return true;
    }

    std::int64_t stepX = 0, stepY = 0;

private:
    static constexpr double kOne = 65536.0;
    // Source pixels a step and from the picture's corner, within which a row of any output's
    // width stays well inside 16.16 fixed point in 64 bits.
    static constexpr double kMostStep = 1e6, kFarthest = 1e9;
    void SourceAt(double px, double py, double& sx, double& sy) const {
        double dx = px - cx_, dy = py - cy_;
        double ux = c_ * dx + s_ * dy, uy = -s_ * dx + c_ * dy;
        sx = (mx_ * ux + hw_) * kx_;
        sy = (my_ * uy + hh_) * ky_;
    }

    bool valid_ = false;
    int anchorX_ = 0;
    double c_ = 1, s_ = 0, hw_ = 0, hh_ = 0, cx_ = 0, cy_ = 0, kx_ = 0, ky_ = 0, mx_ = 1, my_ = 1;
    std::int64_t limitX_ = 0, limitY_ = 0;
};

const std::uint32_t& SourcePixel(const PixelRows& src, std::int64_t fx, std::int64_t fy) {
    return src.pixels[static_cast<ptrdiff_t>(fy >> 16) * src.stride + (fx >> 16)];
}

}  // namespace

void TurnPixels(const PixelRows& src, const TurnedRect& t, const SDL_Rect& area, PixelRows dst) {
    TurnWalk walk(src, t);
    for (int row = 0; row < area.h; ++row) {
        std::uint32_t* out = dst.pixels + static_cast<ptrdiff_t>(row) * dst.stride;
        std::int64_t fx = 0, fy = 0;
        int first = 0, end = 0;
        if (!walk.Row(area.x, area.y + row, area.w, fx, fy, first, end)) first = end = area.w;
        std::fill(out, out + first, 0u);
        fx += first * walk.stepX, fy += first * walk.stepY;
        for (int col = first; col < end; ++col, fx += walk.stepX, fy += walk.stepY)
            out[col] = SourcePixel(src, fx, fy);
        std::fill(out + end, out + area.w, 0u);
    }
}

BlockCoverage BlockCoverage::Of(const PixelRows& pixels) {
    BlockCoverage c;
    constexpr int kSide = 1 << kShift;
    c.columns = (std::max(pixels.w, 0) + kSide - 1) >> kShift;
    c.rows = (std::max(pixels.h, 0) + kSide - 1) >> kShift;
    c.shows.assign(static_cast<size_t>(c.columns) * static_cast<size_t>(c.rows) + kPadding, 0);
    for (int y = 0; y < pixels.h; ++y) {
        const std::uint32_t* row = pixels.pixels + static_cast<ptrdiff_t>(y) * pixels.stride;
        std::uint8_t* shows = c.shows.data() + static_cast<ptrdiff_t>(y >> kShift) * c.columns;
        for (int x = 0; x < pixels.w; ++x)
            if (row[x] >> 24) shows[x >> kShift] = 1;
    }
    return c;
}

namespace {

// What the rows ahead of the one blended will read is asked into the cache while it is
// blended: the picture's pixels along the run kSourceAhead rows on, at every kSourceAheadStep-th
// pixel (the rows before have read most of the lines it reads, not all), and the output's
// lines of the run kOutputAhead rows on. Fetched when read, either costs a wait a line.
constexpr int kSourceAhead = 8, kSourceAheadStep = 4, kOutputAhead = 4;
constexpr int kLinePixels = 16;  // 32-bit pixels in a 64-byte line

// Each output row's source point and its run inside the picture.
struct RowRun {
    std::int64_t fx = 0, fy = 0;
    int first = 0, end = 0;
};

constexpr int kBlockShift = 16 + BlockCoverage::kShift;  // 16.16 fixed point to blocks

// What the output's runs read: the picture, stepped along a run in 16.16 fixed point, and
// which of its blocks show anything (none given: all do).
struct RunSource {
    const std::uint32_t* from = nullptr;
    std::int64_t stride = 0;
    const std::uint8_t* shows = nullptr;
    std::int64_t columns = 0;
    std::int64_t stepX = 0, stepY = 0;
};

// TURNED[i] = the picture's pixel at the run's point i, or 0 where its block shows nothing,
// for the N points from (fx, fy) on, all inside the picture. Returns the pixels' bits or-ed
// together (the top byte: whether any is not fully transparent).
std::uint32_t GatherRun(const RunSource& s, std::int64_t fx, std::int64_t fy, int n,
                        std::uint32_t* turned) {
    // In locals: the compiler cannot tell the stores from the fields.
    const std::uint32_t* from = s.from;
    const std::uint8_t* shows = s.shows;
    const std::int64_t stride = s.stride, columns = s.columns, stepX = s.stepX, stepY = s.stepY;
    std::uint32_t seen = 0;
    for (int i = 0; i < n; ++i, fx += stepX, fy += stepY) {
        const std::uint32_t p = shows && !shows[(fy >> kBlockShift) * columns + (fx >> kBlockShift)]
                                    ? 0u
                                    : from[(fy >> 16) * stride + (fx >> 16)];
        turned[i] = p;
        seen |= p;
    }
    return seen;
}

// A run is read in groups of this many points, each read whole or skipped whole.
constexpr int kGroup = 8;

// What the blocks under a group of points show.
enum class GroupBlocks { kNothing, kAll, kSome };

// The blocks under the kGroup points from (fx, fy) on. The points lie on a segment, so when
// its ends' blocks are at most one apart each way, every point's block is one of the box of
// (at most four) blocks they span; a longer segment reads as kSome.
GroupBlocks BlocksUnder(const RunSource& s, std::int64_t fx, std::int64_t fy) {
    if (!s.shows) return GroupBlocks::kAll;
    const std::int64_t x0 = fx >> kBlockShift, y0 = fy >> kBlockShift;
    const std::int64_t x1 = (fx + (kGroup - 1) * s.stepX) >> kBlockShift;
    const std::int64_t y1 = (fy + (kGroup - 1) * s.stepY) >> kBlockShift;
    if (x1 - x0 > 1 || x0 - x1 > 1 || y1 - y0 > 1 || y0 - y1 > 1) return GroupBlocks::kSome;
    const std::uint8_t* top = s.shows + y0 * s.columns;
    const std::uint8_t* bottom = s.shows + y1 * s.columns;
    const int showing = (top[x0] != 0) + (top[x1] != 0) + (bottom[x0] != 0) + (bottom[x1] != 0);
    return showing == 0   ? GroupBlocks::kNothing
           : showing == 4 ? GroupBlocks::kAll
                          : GroupBlocks::kSome;
}

// GatherRun's pixels for the N points from (fx, fy) on, kGroup points at a time (the last
// group may be shorter): SHOWS[g] says whether group g has a pixel not fully transparent, and
// TURNED holds the group's pixels only where it has. A group whose blocks all show nothing
// reads no pixel; one whose blocks all show reads no flag.
void GatherGroups(const RunSource& s, std::int64_t fx, std::int64_t fy, int n,
                  std::uint32_t* turned, std::uint8_t* shows) {
    RunSource all = s;
    all.shows = nullptr;
    int i = 0;
    for (; i + kGroup <= n; i += kGroup, fx += kGroup * s.stepX, fy += kGroup * s.stepY) {
        const GroupBlocks blocks = BlocksUnder(s, fx, fy);
        *shows++ =
            blocks != GroupBlocks::kNothing &&
            GatherRun(blocks == GroupBlocks::kAll ? all : s, fx, fy, kGroup, turned + i) >> 24 != 0;
    }
    if (i < n) *shows = GatherRun(s, fx, fy, n - i, turned + i) >> 24 != 0;
}

#ifdef TURNED_COPY_GATHERS
// GatherGroups with a group's points read at once in 32-bit lanes, for a source with coverage
// (padded) whose points, pixel indices and block indices all fit in 32 bits.
__attribute__((target("avx2"))) void GatherGroupsWide(const RunSource& s, std::int64_t fx,
                                                      std::int64_t fy, int n, std::uint32_t* turned,
                                                      std::uint8_t* shows) {
    // Steps wrap round in 32 bits; every point of the run is still exact.
    auto low = [](std::int64_t v) {
        return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
    };
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i x = _mm256_add_epi32(_mm256_set1_epi32(low(fx)),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(low(s.stepX))));
    __m256i y = _mm256_add_epi32(_mm256_set1_epi32(low(fy)),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(low(s.stepY))));
    const __m256i stepX = _mm256_set1_epi32(low(s.stepX * kGroup));
    const __m256i stepY = _mm256_set1_epi32(low(s.stepY * kGroup));
    const __m256i stride = _mm256_set1_epi32(static_cast<int>(s.stride));
    const __m256i columns = _mm256_set1_epi32(static_cast<int>(s.columns));
    const __m256i zero = _mm256_setzero_si256(), flagByte = _mm256_set1_epi32(0xff);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const auto* pixels = reinterpret_cast<const int*>(s.from);
    const auto* flags = reinterpret_cast<const int*>(s.shows);
    int i = 0;
    for (; i + kGroup <= n; i += kGroup, fx += kGroup * s.stepX, fy += kGroup * s.stepY) {
        const GroupBlocks blocks = BlocksUnder(s, fx, fy);
        if (blocks == GroupBlocks::kNothing) {
            *shows++ = 0;
        } else {
            const __m256i at = _mm256_add_epi32(
                _mm256_mullo_epi32(_mm256_srai_epi32(y, 16), stride), _mm256_srai_epi32(x, 16));
            __m256i p;
            if (blocks == GroupBlocks::kAll) {
                p = _mm256_i32gather_epi32(pixels, at, 4);
            } else {
                const __m256i block =
                    _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(y, kBlockShift), columns),
                                     _mm256_srai_epi32(x, kBlockShift));
                // Four bytes from each block's flag on (the padding covers the last), the first
                // kept; only the lanes whose block shows read the picture.
                const __m256i flag =
                    _mm256_and_si256(_mm256_i32gather_epi32(flags, block, 1), flagByte);
                const __m256i showing = _mm256_xor_si256(_mm256_cmpeq_epi32(flag, zero),
                                                         _mm256_cmpeq_epi32(zero, zero));
                p = _mm256_mask_i32gather_epi32(zero, pixels, at, showing, 4);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(turned + i), p);
            *shows++ = _mm256_testz_si256(p, alpha) == 0;
        }
        x = _mm256_add_epi32(x, stepX);
        y = _mm256_add_epi32(y, stepY);
    }
    if (i < n) *shows = GatherRun(s, fx, fy, n - i, turned + i) >> 24 != 0;
}
#endif

// Blends the run's TURNED pixels over OUT where the groups SHOWS marks are (N pixels in all),
// each stretch of marked groups at once.
void BlendShowingGroups(const std::uint32_t* turned, const std::uint8_t* shows, int n,
                        std::uint32_t* out) {
    const int groups = (n + kGroup - 1) / kGroup;
    for (int g = 0; g < groups;) {
        if (!shows[g]) {
            ++g;
            continue;
        }
        int after = g + 1;
        while (after < groups && shows[after]) ++after;
        const int from = g * kGroup, to = std::min(after * kGroup, n);
        BlendRow(turned + from, out + from, to - from);
        g = after;
    }
}

// Whether GatherGroupsWide can read SRC with COVERAGE here.
bool GathersWide(const PixelRows& src, const BlockCoverage* coverage) {
#ifdef TURNED_COPY_GATHERS
    static const bool kHasGathers = __builtin_cpu_supports("avx2") != 0;
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    return kHasGathers && coverage && src.w < 1 << 15 && src.h < 1 << 15 && src.stride >= 0 &&
           static_cast<std::int64_t>(src.stride) * src.h <= kMost &&
           coverage->shows.size() >=
               static_cast<size_t>(coverage->columns) * static_cast<size_t>(coverage->rows) +
                   BlockCoverage::kPadding;
#else
    (void)src, (void)coverage;
    return false;
#endif
}

}  // namespace

void BlendTurnedPixels(const PixelRows& src, const TurnedRect& t, const SDL_Rect& area,
                       PixelRows dst, const BlockCoverage* coverage) {
    if (coverage && (coverage->columns << BlockCoverage::kShift < src.w ||
                     coverage->rows << BlockCoverage::kShift < src.h))
        coverage = nullptr;  // not this picture's
    TurnWalk walk(src, t);
    std::vector<RowRun> runs(static_cast<size_t>(std::max(area.h, 0)));
    for (int row = 0; row < area.h; ++row) {
        RowRun& r = runs[static_cast<size_t>(row)];
        if (!walk.Row(area.x, area.y + row, area.w, r.fx, r.fy, r.first, r.end))
            r.first = r.end = 0;
    }
    std::vector<std::uint32_t> rowPixels(static_cast<size_t>(std::max(area.w, 0)));
    std::vector<std::uint8_t> groupShows(static_cast<size_t>(std::max(area.w, 0) / kGroup + 1));
    const RunSource source{src.pixels,
                           src.stride,
                           coverage ? coverage->shows.data() : nullptr,
                           coverage ? coverage->columns : 0,
                           walk.stepX,
                           walk.stepY};
    const bool wide = GathersWide(src, coverage);
    const std::uint32_t* from = src.pixels;
    const std::int64_t stride = src.stride, stepX = walk.stepX, stepY = walk.stepY;
    for (int row = 0; row < area.h; ++row) {
        if (row + kSourceAhead < area.h) {
            const RowRun& a = runs[static_cast<size_t>(row + kSourceAhead)];
            std::int64_t fx = a.fx + a.first * stepX, fy = a.fy + a.first * stepY;
            for (int col = a.first; col < a.end; col += kSourceAheadStep) {
                __builtin_prefetch(from + (fy >> 16) * stride + (fx >> 16));
                fx += kSourceAheadStep * stepX, fy += kSourceAheadStep * stepY;
            }
        }
        if (row + kOutputAhead < area.h) {
            const RowRun& a = runs[static_cast<size_t>(row + kOutputAhead)];
            const std::uint32_t* out =
                dst.pixels + static_cast<ptrdiff_t>(row + kOutputAhead) * dst.stride;
            for (int col = a.first; col < a.end; col += kLinePixels)
                __builtin_prefetch(out + col, 1);
        }
        const RowRun& r = runs[static_cast<size_t>(row)];
        // The turned pixels of the run first (groups whose blocks show nothing skipped), then
        // each stretch of groups with a pixel not fully transparent blended over the output in
        // one straight loop the compiler can widen.
        const int n = r.end - r.first;
        if (n <= 0) continue;
        const std::int64_t fx = r.fx + r.first * stepX, fy = r.fy + r.first * stepY;
        std::uint32_t* turned = rowPixels.data();
        std::uint8_t* marks = groupShows.data();
#ifdef TURNED_COPY_GATHERS
        if (wide)
            GatherGroupsWide(source, fx, fy, n, turned, marks);
        else
            GatherGroups(source, fx, fy, n, turned, marks);
#else
        (void)wide;  // no wide gathers in this build
        GatherGroups(source, fx, fy, n, turned, marks);
#endif
        BlendShowingGroups(turned, marks, n,
                           dst.pixels + static_cast<ptrdiff_t>(row) * dst.stride + r.first);
    }
}

TurnedCopier::~TurnedCopier() {
    if (buffer_) SDL_DestroyTexture(buffer_);
}

bool TurnedCopier::Reserve(int width, int height) {
    if (buffer_ && bufferW_ >= width && bufferH_ >= height) return true;
    int w = std::max(width, buffer_ ? bufferW_ : 0), h = std::max(height, buffer_ ? bufferH_ : 0);
    if (buffer_) SDL_DestroyTexture(buffer_);
    buffer_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    bufferW_ = buffer_ ? w : 0;
    bufferH_ = buffer_ ? h : 0;
    if (buffer_) SDL_SetTextureBlendMode(buffer_, SDL_BLENDMODE_BLEND);
    return buffer_ != nullptr;
}

bool TurnedCopier::BlendOnto(SDL_Surface* target, const PixelRows& pixels, const TurnedRect& t,
                             const SDL_Rect& area, const BlockCoverage* coverage) {
    if (!target || !target->format || !BlendsAsSdl(target->format->format) || area.x < 0 ||
        area.y < 0 || area.x + area.w > target->w || area.y + area.h > target->h)
        return false;
    SDL_RenderFlush(renderer_);  // what the renderer queued goes under the copy
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    int stride = target->pitch / 4;
    auto* at = static_cast<std::uint32_t*>(target->pixels) +
               static_cast<ptrdiff_t>(area.y) * stride + area.x;
    BlendTurnedPixels(pixels, t, area, {at, area.w, area.h, stride}, coverage);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

bool TurnedCopier::Copy(SDL_Texture* source, const TurnedRect& t, SDL_Color color,
                        const SDL_Rect& output, SDL_Surface* target,
                        const BlockCoverage* coverage) {
    Uint32 format = 0;
    int access = 0, sw = 0, sh = 0;
    if (SDL_QueryTexture(source, &format, &access, &sw, &sh) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    if (color.a == 0) return true;
    SDL_Rect area = TurnedBounds(t, output);
    if (area.w <= 0 || area.h <= 0) return true;  // nothing of it shows
    // The software renderer's lock of a streaming texture gives the texture's own pixels, so
    // the source is read through it and the buffer written through it.
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return false;
    const PixelRows pixels{static_cast<std::uint32_t*>(from), sw, sh, fromPitch / 4};
    bool uncoloured = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    if (uncoloured && BlendOnto(target, pixels, t, area, coverage)) {
        SDL_UnlockTexture(source);
        return true;
    }
    // A band of rows at a time: the buffer stays small however large the picture.
    int bandRows = std::min(area.h, kBandRows);
    if (!Reserve(area.w, bandRows)) {
        SDL_UnlockTexture(source);
        return false;
    }
    neededThisFrame_ = std::max(neededThisFrame_, static_cast<long long>(area.w) * bandRows);
    SDL_SetTextureColorMod(buffer_, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(buffer_, color.a);
    for (int top = 0; top < area.h; top += bandRows) {
        SDL_Rect band{area.x, area.y + top, area.w, std::min(bandRows, area.h - top)};
        SDL_Rect part{0, 0, band.w, band.h};
        void* to = nullptr;
        int toPitch = 0;
        if (SDL_LockTexture(buffer_, &part, &to, &toPitch) != 0) {
            SDL_UnlockTexture(source);
            return top > 0;  // what is drawn stays; with nothing drawn the caller copies it
        }
        TurnPixels(pixels, t, band, {static_cast<std::uint32_t*>(to), band.w, band.h, toPitch / 4});
        SDL_UnlockTexture(buffer_);
        SDL_RenderCopy(renderer_, buffer_, &part, &band);
    }
    SDL_UnlockTexture(source);
    return true;
}

void TurnedCopier::EndFrame() {
    long long held = static_cast<long long>(bufferW_) * static_cast<long long>(bufferH_);
    if (buffer_ && neededThisFrame_ * 4 < held) {
        SDL_DestroyTexture(buffer_);
        buffer_ = nullptr;
        bufferW_ = bufferH_ = 0;
    }
    neededThisFrame_ = 0;
}

}  // namespace eng::sdl
