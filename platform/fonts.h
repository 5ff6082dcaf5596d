#pragma once
// Glyph metrics that text layout needs; the backend that draws the text provides them.
namespace eng {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of a UTF-16 code unit at a pixel size.
    virtual float Advance(char16_t code, float size) const = 0;
    virtual float LineHeight(float size) const { return size * 1.2f; }
};

// Neutral metrics: every glyph is 0.55 of the size wide.
class FixedFontMetrics : public FontMetrics {
public:
    float Advance(char16_t code, float size) const override {
        if (code == u'\n') return 0;
        // Wide scripts (CJK) take a full em.
        return code >= 0x2E80 ? size : size * 0.55f;
    }
};

}  // namespace eng
