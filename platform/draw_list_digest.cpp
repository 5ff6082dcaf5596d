/*
 * Folds a draw list field by field into one 64-bit Digest. DrawListDigest takes in the screen, the
 * clear colour and both item lists, UIItemsDigest only a tail of the UI items. Both pass UI items
 * through the same helpers, so an item adds the same fields in either.
 */
#include "platform/draw_list_digest.h"

#include <algorithm>
#include <string_view>

#include "platform/digest.h"

namespace eng {

namespace {

void AddQuad(Digest& d, const DrawQuad& q) {
    d.Add(std::string_view(q.picture));
    for (const Vector2& p : q.corners) d.Add(p);
    for (const Vector2& p : q.uv) d.Add(p);
    d.Add(q.color);
    d.Add(Vector2{q.pixelWidth, q.pixelHeight});
}

void AddText(Digest& d, const DrawText& t) {
    d.Add(t.color);
    d.Add(t.fontSize);
    // The count goes in ahead of the glyphs, so that where a text ends counts too.
    d.Add(static_cast<std::uint64_t>(t.glyphs.size()));
    for (const DrawGlyph& g : t.glyphs) {
        d.Add(static_cast<std::uint64_t>(g.code));
        for (const Vector2& p : g.corners) d.Add(p);
    }
}

void AddUIItems(Digest& d, const DrawList& list, size_t from) {
    for (size_t i = from; i < list.ui.size(); ++i) {
        const DrawUIItem& item = list.ui[i];
        d.Add(static_cast<std::uint64_t>(item.kind));
        if (item.kind == DrawUIItem::Kind::Quad)
            AddQuad(d, item.quad);
        else
            AddText(d, item.text);
    }
}

}  // namespace

std::uint64_t DrawListDigest(const DrawList& list) {
    Digest d;
    // Width in the high 32 bits, height in the low. The inner casts keep a negative height from
    // spreading its sign over the width.
    d.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(list.screenWidth)) << 32) |
          static_cast<std::uint32_t>(list.screenHeight));
    d.Add(list.clearColor);
    d.Add(static_cast<std::uint64_t>(list.world.size()));
    for (const DrawQuad& q : list.world) AddQuad(d, q);
    d.Add(static_cast<std::uint64_t>(list.ui.size()));
    AddUIItems(d, list, 0);
    return d.value();
}

std::uint64_t UIItemsDigest(const DrawList& list, size_t from) {
    Digest d;
    // A FROM past the end counts as no items instead of wrapping round: 5 items from 3 give 2,
    // from 9 give 0.
    d.Add(static_cast<std::uint64_t>(list.ui.size() - std::min(from, list.ui.size())));
    AddUIItems(d, list, from);
    return d.value();
}

}  // namespace eng
