// The software renderer keeps its last frame in a texture of its own and draws again only the
// rectangles where the new list differs: a frame drawn that way has exactly the pixels of the
// same list drawn whole, whatever the output held meanwhile.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/frame_damage.h"
#include "tests/sdl/helpers/draw_quads.h"
#include "tests/sdl/helpers/software_output.h"

namespace {

using eng::DrawList;

constexpr int kW = 540, kH = 960;

eng::DrawUIItem Text(const std::u16string& text, float x, float y, float size) {
    eng::DrawUIItem item;
    item.kind = eng::DrawUIItem::Kind::Text;
    item.text.color = {1, 1, 0.8f, 1};
    item.text.fontSize = size;
    for (char16_t code : text) {
        eng::DrawGlyph g;
        g.code = code;
        float w = size * 0.6f, h = size * 1.2f;
        g.corners[0] = {x, y}, g.corners[1] = {x + w, y};
        g.corners[2] = {x + w, y + h}, g.corners[3] = {x, y + h};
        item.text.glyphs.push_back(g);
        x += w;
    }
    return item;
}

eng::DrawUIItem UiQuad(eng::DrawQuad q) {
    eng::DrawUIItem item;
    item.quad = std::move(q);
    return item;
}

// A small scene: a backdrop, fruit over it (one turned), a plain bar, a label.
DrawList Scene() {
    DrawList list;
    list.screenWidth = kW, list.screenHeight = kH;
    list.world.push_back(Quad("Genal/Fc1/tile_card", 270, 480, 500, 900));
    list.world.push_back(Quad("CellsSprite/Fruit0/fc_kiwi", 150, 700, 120, 120));
    list.world.push_back(Quad("CellsSprite/Fruit0/fc_apple", 390, 700, 120, 120, 20));
    list.world.push_back(Quad("CellsSprite/Fruit0/fc_pear", 270, 300, 140, 140));
    list.ui.push_back(UiQuad(Quad("", 270, 60, 400, 50, 0, {0.2f, 0.6f, 0.2f, 0.8f})));
    list.ui.push_back(Text(u"00:15", 200, 820, 40));
    return list;
}

bool SamePixels(const SoftwareOutput& a, const SoftwareOutput& b) {
    const SDL_Surface* x = a.surface();
    const SDL_Surface* y = b.surface();
    for (int row = 0; row < kH; ++row)
        if (std::memcmp(static_cast<const Uint8*>(x->pixels) + row * x->pitch,
                        static_cast<const Uint8*>(y->pixels) + row * y->pitch,
                        static_cast<size_t>(kW) * 4) != 0)
            return false;
    return true;
}

void Draw(SoftwareOutput& out, const DrawList& list) {
    out.drawer().DrawComplete(list);
    SDL_RenderFlush(out.renderer());
}

struct Change {
    const char* name;
    std::function<void(DrawList&)> apply;
    bool whole;  // the whole output is drawn again
};

TEST(KeptFrame, AFrameDrawnOverTheKeptOneMatchesTheSameListDrawnWhole) {
    const std::vector<Change> changes = {
        {"nothing", [](DrawList&) {}, false},
        {"a fruit moves",
         [](DrawList& l) { l.world[1] = Quad("CellsSprite/Fruit0/fc_kiwi", 160, 690, 120, 120); },
         false},
        {"a fruit turns",
         [](DrawList& l) {
             l.world[2] = Quad("CellsSprite/Fruit0/fc_apple", 390, 700, 120, 120, 23);
         },
         false},
        {"the clock's text changes", [](DrawList& l) { l.ui[1] = Text(u"00:16", 200, 820, 40); },
         false},
        {"the bar fades", [](DrawList& l) { l.ui[0].quad.color.a = 0.4f; }, false},
        {"two fruits far apart move",
         [](DrawList& l) {
             l.world[1] = Quad("CellsSprite/Fruit0/fc_kiwi", 150, 705, 120, 120);
             l.world[3] = Quad("CellsSprite/Fruit0/fc_pear", 275, 300, 140, 140);
         },
         false},
        {"a fruit goes", [](DrawList& l) { l.world.erase(l.world.begin() + 1); }, false},
        {"a fruit comes",
         [](DrawList& l) {
             l.world.push_back(Quad("CellsSprite/Fruit0/fc_kiwi", 400, 300, 90, 90));
         },
         false},
        {"the label goes", [](DrawList& l) { l.ui.pop_back(); }, false},
        {"the backdrop moves",
         [](DrawList& l) { l.world[0] = Quad("Genal/Fc1/tile_card", 280, 480, 500, 900); }, true},
        {"another clear colour",
         [](DrawList& l) {
             l.clearColor = {0.3f, 0.1f, 0.1f, 1};
         },
         true},
    };
    const eng::sdl::OutputMapping map{1, 1, static_cast<float>(kH)};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        DrawList after = Scene();
        c.apply(after);
        EXPECT_EQ(!eng::sdl::ChangedRects(Scene(), after, map, {0, 0, kW, kH}), c.whole);
        SoftwareOutput parts(kW, kH), whole(kW, kH);
        Draw(parts, Scene());
        Draw(parts, after);
        Draw(whole, after);
        EXPECT_TRUE(SamePixels(parts, whole));
    }
}

// What a window system may do to an output's pixels between frames: the kept frame is copied
// onto it whole, so the next frame shows all of it again.
TEST(KeptFrame, AnOutputThatLostItsPixelsShowsTheWholeFrameAgain) {
    SoftwareOutput kept(kW, kH), whole(kW, kH);
    DrawList later = Scene();
    later.ui[1] = Text(u"00:16", 200, 820, 40);
    Draw(kept, Scene());
    SDL_FillRect(kept.surface(), nullptr, 0xff00ff00);
    Draw(kept, later);
    Draw(whole, later);
    EXPECT_TRUE(SamePixels(kept, whole));
}

}  // namespace
