#include "platform/sdl/svg_document.h"

#include <nanosvg.h>
#include <nanosvgrast.h>

#include <algorithm>

namespace eng::sdl {

std::unique_ptr<SvgDocument> SvgDocument::Parse(std::string text, std::string& error) {
    // The parser writes into the text it reads.
    NSVGimage* image = nsvgParse(text.data(), "px", 96.0f);
    if (!image || !(image->width > 0) || !(image->height > 0)) {
        if (image) nsvgDelete(image);
        error = "Couldn't parse SVG image";
        return nullptr;
    }
    NSVGrasterizer* rasterizer = nsvgCreateRasterizer();
    if (!rasterizer) {
        nsvgDelete(image);
        error = "Couldn't create SVG rasterizer";
        return nullptr;
    }
    return std::unique_ptr<SvgDocument>(new SvgDocument(image, rasterizer));
}

SvgDocument::SvgDocument(NSVGimage* image, NSVGrasterizer* rasterizer)
    : image_(image), rasterizer_(rasterizer) {
    for (NSVGshape* s = image_->shapes; s; s = s->next) shapes_.push_back(s);
}

SvgDocument::~SvgDocument() {
    nsvgDeleteRasterizer(rasterizer_);
    nsvgDelete(image_);
}

float SvgDocument::width() const {
    return image_->width;
}

float SvgDocument::height() const {
    return image_->height;
}

void SvgDocument::Rasterise(int y, int w, int rows, unsigned char* rgba, int stride) {
    // The rasteriser draws every shape of the list it is given: it is given those that reach
    // the rows (a stroke reaches half its width past the path, a mitred corner further, and
    // the edges' smoothing a pixel), then the whole list is put back.
    const float top = static_cast<float>(y), bottom = static_cast<float>(y + rows);
    NSVGshape* head = nullptr;
    NSVGshape** tail = &head;
    for (NSVGshape* s : shapes_) {
        float reach = 1;
        if (s->stroke.type != NSVG_PAINT_NONE)
            reach += s->strokeWidth * std::max(1.0f, s->miterLimit) / 2;
        if (s->bounds[3] + reach < top || s->bounds[1] - reach > bottom) continue;
        *tail = s;
        tail = &s->next;
    }
    *tail = nullptr;
    image_->shapes = head;
    nsvgRasterize(rasterizer_, image_, 0, -top, 1, rgba, w, rows, stride);
    for (size_t i = 0; i < shapes_.size(); ++i)
        shapes_[i]->next = i + 1 < shapes_.size() ? shapes_[i + 1] : nullptr;
    image_->shapes = shapes_.empty() ? nullptr : shapes_.front();
}

}  // namespace eng::sdl
