#include "platform/sdl/svg_bands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "platform/sdl/linear_stretch.h"
#include "platform/sdl/surface_ops.h"
#include "platform/sdl/svg_document.h"
#include "platform/sdl/svg_region.h"

namespace eng::sdl {

namespace {

// About this many bytes of pixels a band.
constexpr int kBandBytes = 128 << 10;
// Scales this close to each other stretch the picture evenly.
constexpr double kEvenShare = 0.02;

// A part of a drawing rasterised a band of rows at a time; bands are counted from the top of
// the part as drawn (mirrored), each a block of its rows.
class PartBands {
public:
    // False, with the reason in ERROR, as RasteriseSvgPart.
    bool Begin(std::string_view svg, double width, double height, const SDL_Rect& part, bool flipX,
               bool flipY, std::string& error) {
        // The drawing's pixels, the last ones perhaps partly covered.
        const double wholeW = std::ceil(width - 1e-9), wholeH = std::ceil(height - 1e-9);
        if (!(width > 0) || !(height > 0) || part.w <= 0 || part.h <= 0 || part.x < 0 ||
            part.y < 0 || part.x > wholeW - part.w || part.y > wholeH - part.h) {
            error = "a part outside the drawing";
            return false;
        }
        std::optional<SvgBox> box = SvgViewBox(svg);
        if (!box) {
            error = "no svg element with a size";
            return false;
        }
        part_ = part, flipX_ = flipX, flipY_ = flipY;
        // The part of the picture as it is, before mirroring, parsed once as a drawing of its
        // own pixels; the bands are rows of it.
        const double ux = flipX ? wholeW - part.x - part.w : part.x;
        const double uy = flipY ? wholeH - part.y - part.h : part.y;
        const double kx = box->w / width, ky = box->h / height;
        SvgBox region{box->x + ux * kx, box->y + uy * ky, part.w * kx, part.h * ky};
        std::optional<std::string> text = SvgShowingRegion(svg, region, part.w, part.h);
        document_ = text ? SvgDocument::Parse(std::move(*text), error) : nullptr;
        if (!document_) return false;
        bandRows_ = std::max(1, kBandBytes / (part.w * 4));
        rgba_.resize(static_cast<size_t>(part.w) * static_cast<size_t>(bandRows_) * 4);
        return true;
    }
    int bands() const { return (part_.h + bandRows_ - 1) / bandRows_; }
    int bandRows() const { return bandRows_; }
    // The first of band J's rows in the part as drawn, and how many it has.
    std::pair<int, int> RowsOf(int j) const {
        // The picture's own rows are banded from its top, whichever way it is mirrored.
        const int y0 = (flipY_ ? bands() - 1 - j : j) * bandRows_;
        const int rows = std::min(bandRows_, part_.h - y0);
        return {flipY_ ? part_.h - y0 - rows : y0, rows};
    }
    // Band J into BLOCK (its first row; rows PITCH bytes apart) in FORMAT.
    bool Rasterise(int j, Uint32 format, Uint8* block, int pitch, std::string& error) {
        const int y0 = (flipY_ ? bands() - 1 - j : j) * bandRows_;
        const int rows = RowsOf(j).second, w = part_.w;
        document_->Rasterise(y0, w, rows, rgba_.data(), w * 4);
        if (SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32, rgba_.data(), w * 4, format, block,
                              pitch) != 0) {
            error = SDL_GetError();
            return false;
        }
        auto row = [&](int r) {
            return std::span<Uint32>(
                reinterpret_cast<Uint32*>(block + static_cast<ptrdiff_t>(r) * pitch),
                static_cast<size_t>(w));
        };
        if (flipY_)
            for (int r = 0; r < rows / 2; ++r)
                std::swap_ranges(row(r).begin(), row(r).end(), row(rows - 1 - r).begin());
        if (flipX_)
            for (int r = 0; r < rows; ++r) std::reverse(row(r).begin(), row(r).end());
        return true;
    }

private:
    std::unique_ptr<SvgDocument> document_;
    std::vector<Uint8> rgba_;  // a band as the rasteriser makes it
    SDL_Rect part_{};
    bool flipX_ = false, flipY_ = false;
    int bandRows_ = 1;
};

// How a drawing that is not made straight is made: the whole picture at the smaller of the
// two scales (as the loader draws a whole picture into a box), its columns and rows that
// cover the part (SRC, of a raster EVEN_W x EVEN_H), stretched over PLACE.
struct EvenRaster {
    double evenW = 0, evenH = 0;
    SDL_Rect src{}, place{};
};

std::optional<EvenRaster> EvenRasterOf(const SvgFacts& facts, int width, int height,
                                       const SDL_Rect& part) {
    const double k = std::min(width / facts.w, height / facts.h);
    EvenRaster even{facts.w * k, facts.h * k};
    CoveringPart(part, width, height, std::max(1, static_cast<int>(std::ceil(even.evenW - 1e-9))),
                 std::max(1, static_cast<int>(std::ceil(even.evenH - 1e-9))), even.src, even.place);
    if (even.src.w <= 0 || even.src.h <= 0 || even.place.w <= 0 || even.place.h <= 0)
        return std::nullopt;
    return even;
}

// The facts of SVG when a drawing WIDTH x HEIGHT of it can be made; ERROR says why not.
std::optional<SvgFacts> DrawableFacts(std::string_view svg, int width, int height,
                                      std::string& error) {
    std::optional<SvgFacts> facts = SvgFactsOf(svg);
    if (!facts || width <= 0 || height <= 0) {
        error = "no svg element with a size";
        return std::nullopt;
    }
    return facts;
}

// A new surface W x H in FORMAT whose pixels FILL(pixels, pitch) makes; nullptr when it
// cannot be made (SDL's reason in ERROR) or FILL fails (its own).
template <typename Fill>
SDL_Surface* FilledSurface(int w, int h, Uint32 format, std::string& error, Fill fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!s) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!fill(s->pixels, s->pitch)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace

bool RasteriseSvgPart(std::string_view svg, double width, double height, const SDL_Rect& part,
                      bool flipX, bool flipY, Uint32 format, void* pixels, int pitch,
                      std::string& error) {
    SvgDrawingSteps steps;
    if (!steps.BeginPart(std::string(svg), width, height, part, flipX, flipY, format, pixels, pitch,
                         error))
        return false;
    return steps.Finish(error);
}

SDL_Surface* RasteriseSvgPart(std::string_view svg, double width, double height,
                              const SDL_Rect& part, bool flipX, bool flipY, Uint32 format,
                              std::string& error) {
    if (part.w <= 0 || part.h <= 0) {
        error = "an empty part";
        return nullptr;
    }
    return FilledSurface(part.w, part.h, format, error, [&](void* pixels, int pitch) {
        return RasteriseSvgPart(svg, width, height, part, flipX, flipY, format, pixels, pitch,
                                error);
    });
}

std::optional<SvgFacts> SvgFactsOf(std::string_view svg) {
    std::optional<SvgBox> box = SvgViewBox(svg);
    if (!box) return std::nullopt;
    return SvgFacts{box->w, box->h, svg.find("stroke") != std::string_view::npos};
}

bool DrawnStraight(const SvgFacts& facts, double width, double height) {
    const double sx = width / facts.w, sy = height / facts.h;
    return !facts.stroked || std::abs(sx - sy) <= kEvenShare * std::max(sx, sy);
}

std::optional<SDL_Rect> SvgDrawnPlace(const SvgFacts& facts, int width, int height,
                                      const SDL_Rect& part) {
    if (DrawnStraight(facts, width, height)) return part;
    std::optional<EvenRaster> even = EvenRasterOf(facts, width, height, part);
    if (!even) return std::nullopt;
    return even->place;
}

struct SvgDrawingSteps::State {
    PartBands bands;
    std::optional<EvenRaster> even;  // a drawing not made straight: stretched as it is made
    std::optional<LinearStretch> stretch;
    std::vector<Uint32> held;  // the band's source rows, below the band before's last
    Uint8* out = nullptr;
    int pitch = 0;
    Uint32 format = 0;
    int band = 0, y = 0, heldRows = 0;
};

SvgDrawingSteps::SvgDrawingSteps() = default;
SvgDrawingSteps::~SvgDrawingSteps() = default;

bool SvgDrawingSteps::Begin(std::string svg, int width, int height, const SDL_Rect& part,
                            bool flipX, bool flipY, Uint32 format, void* pixels, int pitch,
                            std::string& error) {
    svg_ = std::move(svg);
    state_ = std::make_unique<State>();
    std::optional<SvgFacts> facts = DrawableFacts(svg_, width, height, error);
    if (!facts) return false;
    if (DrawnStraight(*facts, width, height))
        return BeginPart(width, height, part, flipX, flipY, format, pixels, pitch, error);
    State& s = *state_;
    s.even = EvenRasterOf(*facts, width, height, part);
    if (!s.even) {
        error = "a part too small to show";
        return false;
    }
    if (!pixels ||
        !s.bands.Begin(svg_, s.even->evenW, s.even->evenH, s.even->src, flipX, flipY, error))
        return false;
    s.stretch.emplace(s.even->src.w, s.even->src.h, s.even->place.w, s.even->place.h);
    s.held.resize(static_cast<size_t>(s.even->src.w) * static_cast<size_t>(s.bands.bandRows() + 1));
    s.out = static_cast<Uint8*>(pixels), s.pitch = pitch, s.format = format;
    return true;
}

bool SvgDrawingSteps::BeginPart(double width, double height, const SDL_Rect& part, bool flipX,
                                bool flipY, Uint32 format, void* pixels, int pitch,
                                std::string& error) {
    if (!state_) state_ = std::make_unique<State>();
    if (!pixels) {
        error = "a part outside the drawing";
        return false;
    }
    State& s = *state_;
    s.out = static_cast<Uint8*>(pixels), s.pitch = pitch, s.format = format;
    return s.bands.Begin(svg_, width, height, part, flipX, flipY, error);
}

bool SvgDrawingSteps::BeginPart(std::string svg, double width, double height, const SDL_Rect& part,
                                bool flipX, bool flipY, Uint32 format, void* pixels, int pitch,
                                std::string& error) {
    svg_ = std::move(svg);
    state_ = std::make_unique<State>();
    return BeginPart(width, height, part, flipX, flipY, format, pixels, pitch, error);
}

bool SvgDrawingSteps::done() const {
    const State& s = *state_;
    if (s.band >= s.bands.bands()) return true;
    return s.even && s.y >= s.even->place.h;
}

bool SvgDrawingSteps::Step(std::string& error) {
    State& s = *state_;
    if (done()) return true;
    const int j = s.band++;
    const int first = s.bands.RowsOf(j).first, rows = s.bands.RowsOf(j).second;
    if (!s.even)
        return s.bands.Rasterise(j, s.format, s.out + static_cast<ptrdiff_t>(first) * s.pitch,
                                 s.pitch, error);
    // The source a band at a time, below the last row of the band before it (an output row
    // may blend the two); each output row is made once its source rows are there.
    const int srcW = s.even->src.w;
    if (s.heldRows > 0)
        std::copy_n(s.held.begin() + static_cast<ptrdiff_t>(s.heldRows) * srcW, srcW,
                    s.held.begin());
    s.heldRows = rows;
    if (!s.bands.Rasterise(j, s.format, reinterpret_cast<Uint8*>(s.held.data() + srcW), srcW * 4,
                           error))
        return false;
    auto heldRow = [&](int r) {
        return s.held.data() + static_cast<ptrdiff_t>(r - first + 1) * srcW;
    };
    for (; s.y < s.even->place.h && s.stretch->RowsOf(s.y).lower < first + rows; ++s.y) {
        const LinearStretch::RowPair pair = s.stretch->RowsOf(s.y);
        s.stretch->Row(s.y, heldRow(pair.upper), heldRow(pair.lower),
                       reinterpret_cast<Uint32*>(s.out + static_cast<ptrdiff_t>(s.y) * s.pitch));
    }
    return true;
}

bool SvgDrawingSteps::Finish(std::string& error) {
    while (!done())
        if (!Step(error)) return false;
    return true;
}

bool RasteriseSvgDrawn(std::string_view svg, int width, int height, const SDL_Rect& part,
                       bool flipX, bool flipY, Uint32 format, void* pixels, int pitch,
                       std::string& error) {
    SvgDrawingSteps steps;
    if (!steps.Begin(std::string(svg), width, height, part, flipX, flipY, format, pixels, pitch,
                     error))
        return false;
    return steps.Finish(error);
}

SDL_Surface* RasteriseSvgDrawn(std::string_view svg, int width, int height, const SDL_Rect& part,
                               bool flipX, bool flipY, Uint32 format, SDL_Rect& place,
                               std::string& error) {
    std::optional<SvgFacts> facts = DrawableFacts(svg, width, height, error);
    if (!facts) return nullptr;
    std::optional<SDL_Rect> at = SvgDrawnPlace(*facts, width, height, part);
    if (!at) {
        error = "a part too small to show";
        return nullptr;
    }
    SDL_Surface* s = FilledSurface(at->w, at->h, format, error, [&](void* pixels, int pitch) {
        return RasteriseSvgDrawn(svg, width, height, part, flipX, flipY, format, pixels, pitch,
                                 error);
    });
    if (s) place = *at;
    return s;
}

}  // namespace eng::sdl
