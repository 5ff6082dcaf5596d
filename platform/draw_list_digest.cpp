#include "platform/draw_list_digest.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace eng {

namespace {

std::uint64_t Bits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Folds 64-bit words into one digest (a multiply-rotate round, as in the common fast hashes).
class Digest {
public:
    void Add(std::uint64_t v) {
        state_ ^= v * 0x9E3779B97F4A7C15ull;
        state_ = ((state_ << 29) | (state_ >> 35)) * 0xBF58476D1CE4E5B9ull;
    }
    void Add(float v) { Add(Bits(v)); }
    void Add(Vector2 v) { Add((Bits(v.x) << 32) | Bits(v.y)); }
    void Add(const Color& c) {
        Add(Vector2{c.r, c.g});
        Add(Vector2{c.b, c.a});
    }
    void Add(std::string_view s) {
        Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)));
    }
    void Add(const DrawQuad& q) {
        Add(std::string_view(q.picture));
        for (const Vector2& p : q.corners) Add(p);
        for (const Vector2& p : q.uv) Add(p);
        Add(q.color);
        Add(Vector2{q.pixelWidth, q.pixelHeight});
    }
    void Add(const DrawText& t) {
        Add(t.color);
        Add(t.fontSize);
        Add(static_cast<std::uint64_t>(t.glyphs.size()));
        for (const DrawGlyph& g : t.glyphs) {
            Add(static_cast<std::uint64_t>(g.code));
            for (const Vector2& p : g.corners) Add(p);
        }
    }
    [[nodiscard]] std::uint64_t value() const { return state_ ^ (state_ >> 31); }

private:
    std::uint64_t state_ = 0x243F6A8885A308D3ull;
};

}  // namespace

std::uint64_t DrawListDigest(const DrawList& list) {
    Digest d;
    d.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(list.screenWidth)) << 32) |
          static_cast<std::uint32_t>(list.screenHeight));
    d.Add(list.clearColor);
    d.Add(static_cast<std::uint64_t>(list.world.size()));
    for (const DrawQuad& q : list.world) d.Add(q);
    d.Add(static_cast<std::uint64_t>(list.ui.size()));
    for (const DrawUIItem& item : list.ui) {
        d.Add(static_cast<std::uint64_t>(item.kind));
        if (item.kind == DrawUIItem::Kind::Quad)
            d.Add(item.quad);
        else
            d.Add(item.text);
    }
    return d.value();
}

}  // namespace eng
