#pragma once
// Rasterises a part of an SVG picture at the scale it is drawn, a band of rows at a time, into
// pixels the caller holds: no raster of the whole picture, and no more than a band besides
// the result. Touches nothing shared (the picture worker calls it).
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::sdl {

// PART (x, y, w, h in pixels of a drawing of the whole SVG at WIDTH x HEIGHT, the picture
// stretched to fill it, mirrored as FLIP_X / FLIP_Y say; a fractional size leaves the last
// column and row partly uncovered) into PIXELS: PART's size, PITCH bytes a row, in FORMAT
// (ARGB8888 or ABGR8888). False, with the reason in ERROR, when the text is no SVG the loader
// reads or the part lies outside the drawing's whole pixels.
bool RasteriseSvgPart(std::string_view svg, double width, double height, const SDL_Rect& part,
                      bool flipX, bool flipY, Uint32 format, void* pixels, int pitch,
                      std::string& error);

// The same into a new surface of PART's size in FORMAT; nullptr with the reason in ERROR.
SDL_Surface* RasteriseSvgPart(std::string_view svg, double width, double height,
                              const SDL_Rect& part, bool flipX, bool flipY, Uint32 format,
                              std::string& error);

// What decides how a drawing of an SVG is made: its units, and whether it has strokes (which
// the loader widens by the mean of the two scales of an uneven stretch).
struct SvgFacts {
    double w = 0, h = 0;  // the size of its viewBox
    bool stroked = false;
};
std::optional<SvgFacts> SvgFactsOf(std::string_view svg);

// Whether a drawing at WIDTH x HEIGHT is made straight at its own scale (RasteriseSvgDrawn's
// PLACE is PART): it stretches the picture evenly, or the picture has no strokes.
bool DrawnStraight(const SvgFacts& facts, double width, double height);

// Where the pixels of PART of a drawing of the whole SVG at WIDTH x HEIGHT go, relative to the
// drawing: PART when it is drawn straight; otherwise the part is rasterised at the smaller
// scale and stretched, and the place may reach a pixel past PART. Nullopt for a part too small
// to show.
std::optional<SDL_Rect> SvgDrawnPlace(const SvgFacts& facts, int width, int height,
                                      const SDL_Rect& part);

// PART of a drawing of the whole SVG at WIDTH x HEIGHT (mirrored as FLIP_X / FLIP_Y say), as a
// raster's pixels stretch, into PIXELS: SvgDrawnPlace's size, PITCH bytes a row, in FORMAT. A
// stretched one is rasterised a band of rows at a time and each band stretched as it comes,
// with the pixels of SDL's linear stretch of the whole raster. False with the reason in ERROR.
bool RasteriseSvgDrawn(std::string_view svg, int width, int height, const SDL_Rect& part,
                       bool flipX, bool flipY, Uint32 format, void* pixels, int pitch,
                       std::string& error);

// RasteriseSvgDrawn and RasteriseSvgPart a band of rows at a time, for a caller that spreads a
// large picture over several calls: Begin (or BeginPart), then Step until done. The same pixels.
class SvgDrawingSteps {
public:
    SvgDrawingSteps();
    ~SvgDrawingSteps();
    SvgDrawingSteps(const SvgDrawingSteps&) = delete;
    SvgDrawingSteps& operator=(const SvgDrawingSteps&) = delete;
    // As RasteriseSvgDrawn; PIXELS are held until done.
    bool Begin(std::string svg, int width, int height, const SDL_Rect& part, bool flipX, bool flipY,
               Uint32 format, void* pixels, int pitch, std::string& error);
    // As RasteriseSvgPart.
    bool BeginPart(std::string svg, double width, double height, const SDL_Rect& part, bool flipX,
                   bool flipY, Uint32 format, void* pixels, int pitch, std::string& error);
    // The next band; false with the reason in ERROR.
    bool Step(std::string& error);
    // The bands left, all at once.
    bool Finish(std::string& error);
    [[nodiscard]] bool done() const;

private:
    struct State;
    bool BeginPart(double width, double height, const SDL_Rect& part, bool flipX, bool flipY,
                   Uint32 format, void* pixels, int pitch, std::string& error);
    std::string svg_;  // read once, when the bands begin
    std::unique_ptr<State> state_;
};

// The same into a new surface, and its place in PLACE; nullptr with the reason in ERROR.
SDL_Surface* RasteriseSvgDrawn(std::string_view svg, int width, int height, const SDL_Rect& part,
                               bool flipX, bool flipY, Uint32 format, SDL_Rect& place,
                               std::string& error);

}  // namespace eng::sdl
