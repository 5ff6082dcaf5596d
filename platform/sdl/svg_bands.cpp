#include "platform/sdl/svg_bands.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/sdl/surface_ops.h"
#include "platform/sdl/svg_region.h"

namespace eng::sdl {

namespace {

// About this many bytes of pixels a band.
constexpr int kBandBytes = 1 << 20;
// Scales this close to each other stretch the picture evenly.
constexpr double kEvenShare = 0.02;

}  // namespace

bool RasteriseSvgPart(std::string_view svg, double width, double height, const SDL_Rect& part,
                      bool flipX, bool flipY, Uint32 format, void* pixels, int pitch,
                      std::string& error) {
    // The drawing's pixels, the last ones perhaps partly covered.
    const double wholeW = std::ceil(width - 1e-9), wholeH = std::ceil(height - 1e-9);
    if (!(width > 0) || !(height > 0) || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
        part.x > wholeW - part.w || part.y > wholeH - part.h || !pixels) {
        error = "a part outside the drawing";
        return false;
    }
    std::optional<SvgBox> box = SvgViewBox(svg);
    if (!box) {
        error = "no svg element with a size";
        return false;
    }
    // The part of the picture as it is, before mirroring.
    const double ux = flipX ? wholeW - part.x - part.w : part.x;
    const double uy = flipY ? wholeH - part.y - part.h : part.y;
    const double kx = box->w / width, ky = box->h / height;
    const int bandRows = std::max(1, kBandBytes / (part.w * 4));
    auto* out = static_cast<Uint8*>(pixels);
    for (int y0 = 0; y0 < part.h; y0 += bandRows) {
        const int rows = std::min(bandRows, part.h - y0);
        SvgBox region{box->x + ux * kx, box->y + (uy + y0) * ky, part.w * kx, rows * ky};
        std::optional<std::string> text = SvgShowingRegion(svg, region, part.w, rows);
        SDL_RWops* rw =
            text ? SDL_RWFromConstMem(text->data(), static_cast<int>(text->size())) : nullptr;
        SDL_Surface* band = rw ? IMG_LoadSizedSVG_RW(rw, part.w, rows) : nullptr;
        if (rw) SDL_RWclose(rw);  // the loader leaves it open
        if (!band || band->w < part.w || band->h < rows) {
            error = band ? "the loader made another size" : IMG_GetError();
            if (band) SDL_FreeSurface(band);
            return false;
        }
        // The band's rows go to a block of the result, in reverse order when mirrored.
        const int first = flipY ? part.h - y0 - rows : y0;
        Uint8* block = out + static_cast<ptrdiff_t>(first) * pitch;
        SDL_ConvertPixels(part.w, rows, band->format->format, band->pixels, band->pitch, format,
                          block, pitch);
        auto row = [&](int r) {
            return std::span<Uint32>(
                reinterpret_cast<Uint32*>(block + static_cast<ptrdiff_t>(r) * pitch),
                static_cast<size_t>(part.w));
        };
        if (flipY)
            for (int r = 0; r < rows / 2; ++r)
                std::swap_ranges(row(r).begin(), row(r).end(), row(rows - 1 - r).begin());
        if (flipX)
            for (int r = 0; r < rows; ++r) std::reverse(row(r).begin(), row(r).end());
        SDL_FreeSurface(band);
    }
    return true;
}

SDL_Surface* RasteriseSvgPart(std::string_view svg, double width, double height,
                              const SDL_Rect& part, bool flipX, bool flipY, Uint32 format,
                              std::string& error) {
    if (part.w <= 0 || part.h <= 0) {
        error = "an empty part";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, format);
    if (!s) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!RasteriseSvgPart(svg, width, height, part, flipX, flipY, format, s->pixels, s->pitch,
                          error)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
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

SDL_Surface* RasteriseSvgDrawn(std::string_view svg, int width, int height, const SDL_Rect& part,
                               bool flipX, bool flipY, Uint32 format, SDL_Rect& place,
                               std::string& error) {
    std::optional<SvgFacts> facts = SvgFactsOf(svg);
    if (!facts || width <= 0 || height <= 0) {
        error = "no svg element with a size";
        return nullptr;
    }
    if (DrawnStraight(*facts, width, height)) {
        place = part;
        return RasteriseSvgPart(svg, width, height, part, flipX, flipY, format, error);
    }
    // The whole drawn at the smaller scale, as the loader draws a whole picture into a box;
    // the columns and rows of it that cover the part, and the pixels of the drawing they cover.
    const double k = std::min(width / facts->w, height / facts->h);
    const int evenW = std::max(1, static_cast<int>(std::ceil(facts->w * k - 1e-9)));
    const int evenH = std::max(1, static_cast<int>(std::ceil(facts->h * k - 1e-9)));
    SDL_Rect src;
    CoveringPart(part, width, height, evenW, evenH, src, place);
    if (src.w <= 0 || src.h <= 0 || place.w <= 0 || place.h <= 0) {
        error = "a part too small to show";
        return nullptr;
    }
    SDL_Surface* raster =
        RasteriseSvgPart(svg, facts->w * k, facts->h * k, src, flipX, flipY, format, error);
    if (!raster || (raster->w == place.w && raster->h == place.h)) return raster;
    SDL_Surface* stretched = StretchedCopy(raster, {0, 0, raster->w, raster->h}, place.w, place.h);
    SDL_FreeSurface(raster);
    if (!stretched) error = SDL_GetError();
    return stretched;
}

}  // namespace eng::sdl
