#pragma once
// An SVG picture parsed once and drawn a band of rows at a time: a band rasterises only the
// shapes that reach its rows, so a tall picture made in many bands costs about what it costs
// made whole. Touches nothing shared (the picture worker calls it).
#include <memory>
#include <string>
#include <vector>

struct NSVGimage;
struct NSVGrasterizer;
struct NSVGshape;

namespace eng::sdl {

class SvgDocument {
public:
    // TEXT read as the picture loader reads it (pixels at 96 dpi): its drawing is as many
    // pixels as its root's width and height say. Nullptr, with the reason in ERROR, when it is
    // no SVG of a positive size.
    static std::unique_ptr<SvgDocument> Parse(std::string text, std::string& error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    [[nodiscard]] float width() const;
    [[nodiscard]] float height() const;
    // ROWS rows of the drawing from row Y, its first W columns, into RGBA: bytes R, G, B, A
    // (alpha not premultiplied), STRIDE bytes a row. Rows outside the drawing are clear.
    void Rasterise(int y, int w, int rows, unsigned char* rgba, int stride);

private:
    SvgDocument(NSVGimage* image, NSVGrasterizer* rasterizer);
    NSVGimage* image_;
    NSVGrasterizer* rasterizer_;
    std::vector<NSVGshape*> shapes_;  // in the order they are drawn
};

}  // namespace eng::sdl
