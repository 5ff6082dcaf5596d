// The software renderer keeps the last frame in its output and draws again only the
// rectangles where the new list differs: a frame drawn that way has exactly the pixels of the
// same list drawn whole, and draws less than the whole output when little changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

class OutputSurface {
public:
    explicit OutputSurface(bool keepsOutput) : out_(kW, kH, keepsOutput) {}
    void Draw(const DrawList& list) {
        out_.drawer().DrawComplete(list);
        SDL_RenderFlush(out_.renderer());
    }
    [[nodiscard]] bool SamePixels(const OutputSurface& o) const {
        const SDL_Surface* a = out_.surface();
        const SDL_Surface* b = o.out_.surface();
        for (int y = 0; y < kH; ++y)
            if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(kW) * 4) != 0)
                return false;
        return true;
    }
    // What a window system does to a window's pixels when it covers it.
    void Scribble() { SDL_FillRect(out_.surface(), nullptr, 0xff00ff00); }
    eng::sdl::DrawListRenderer& drawer() { return out_.drawer(); }
    [[nodiscard]] long long drawnArea() const {
        long long a = 0;
        for (const SDL_Rect& r : out_.drawer().drawnRects()) a += static_cast<long long>(r.w) * r.h;
        return a;
    }
    [[nodiscard]] bool drew(SDL_Point p) const {
        for (const SDL_Rect& r : out_.drawer().drawnRects())
            if (SDL_PointInRect(&p, &r)) return true;
        return false;
    }

private:
    SoftwareOutput out_;
};

// Draws BEFORE and then AFTER into PARTS (which draws again only what changed), and AFTER whole
// into an output of its own; whether the two show the same pixels.
bool PartsMatchWhole(OutputSurface& parts, const DrawList& before, const DrawList& after) {
    OutputSurface whole(false);
    parts.Draw(before);
    parts.Draw(after);
    whole.Draw(after);
    return parts.SamePixels(whole);
}

struct Change {
    const char* name;
    std::function<void(DrawList&)> apply;
    bool small;          // draws well under half the output, else more than half
    bool whole = false;  // draws all of it
};

TEST(ChangedPart, AFrameDrawnInPartsMatchesTheSameListDrawnWhole) {
    const std::vector<Change> changes = {
        {"nothing", [](DrawList&) {}, true},
        {"a fruit moves",
         [](DrawList& l) { l.world[1] = Quad("CellsSprite/Fruit0/fc_kiwi", 160, 690, 120, 120); },
         true},
        {"a fruit turns",
         [](DrawList& l) {
             l.world[2] = Quad("CellsSprite/Fruit0/fc_apple", 390, 700, 120, 120, 23);
         },
         true},
        {"the clock's text changes", [](DrawList& l) { l.ui[1] = Text(u"00:16", 200, 820, 40); },
         true},
        {"the bar fades", [](DrawList& l) { l.ui[0].quad.color.a = 0.4f; }, true},
        {"a fruit goes", [](DrawList& l) { l.world.erase(l.world.begin() + 1); }, true},
        {"a fruit comes in between",
         [](DrawList& l) {
             l.world.insert(l.world.begin() + 2,
                            Quad("CellsSprite/Fruit0/fc_grape", 270, 500, 100, 100, 45));
         },
         true},
        {"two fruits far apart move",
         [](DrawList& l) {
             l.world[1] = Quad("CellsSprite/Fruit0/fc_kiwi", 150, 705, 120, 120);
             l.world[3] = Quad("CellsSprite/Fruit0/fc_pear", 275, 300, 140, 140);
         },
         true},
        {"the backdrop moves",
         [](DrawList& l) { l.world[0] = Quad("Genal/Fc1/tile_card", 280, 480, 500, 900); }, false,
         false},
        {"another clear colour",
         [](DrawList& l) {
             l.clearColor = {0.3f, 0.1f, 0.1f, 1};
         },
         false, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        DrawList after = Scene();
        c.apply(after);
        OutputSurface parts(true);
        EXPECT_TRUE(PartsMatchWhole(parts, Scene(), after));
        const long long all = static_cast<long long>(kW) * kH;
        if (c.whole)
            EXPECT_EQ(parts.drawnArea(), all);
        else if (c.small)
            EXPECT_LT(parts.drawnArea() * 2, all);
        else
            EXPECT_GT(parts.drawnArea() * 2, all);
    }
}

// The scene with a turning glow (its content a disc) under an opaque panel with a label on it.
DrawList PanelScene(float turn) {
    DrawList list = Scene();
    list.ui.push_back(UiQuad(Quad("Hud/glow", 270, 480, 500, 500, turn)));
    list.ui.push_back(UiQuad(Quad("Hud/final_panel", 270, 480, 400, 440)));
    list.ui.push_back(Text(u"Well", 200, 470, 40));
    return list;
}

// A frame of the final panel drawn in parts shows what it shows drawn whole, whatever changes
// under, over or beside the panel.
TEST(ChangedPart, TheFinalPanelDrawnInPartsMatchesItDrawnWhole) {
    const std::vector<Change> changes = {
        {"the glow turns",
         [](DrawList& l) { l.ui[2] = UiQuad(Quad("Hud/glow", 270, 480, 500, 500, 30.2f)); }, true},
        {"the glow turns and the label on the panel changes",
         [](DrawList& l) {
             l.ui[2] = UiQuad(Quad("Hud/glow", 270, 480, 500, 500, 30.2f));
             l.ui[4] = Text(u"Done", 200, 470, 40);
         },
         true},
        {"the panel fades", [](DrawList& l) { l.ui[3].quad.color.a = 0.8f; }, true},
        {"a fruit under the panel moves",
         [](DrawList& l) { l.world[3] = Quad("CellsSprite/Fruit0/fc_pear", 272, 480, 140, 140); },
         true},
        {"the panel moves",
         [](DrawList& l) { l.ui[3] = UiQuad(Quad("Hud/final_panel", 272, 480, 400, 440)); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        DrawList after = PanelScene(30);
        c.apply(after);
        OutputSurface parts(true);
        EXPECT_TRUE(PartsMatchWhole(parts, PanelScene(30), after));
        // Drawn again where the panel is, not in the corner far from it.
        EXPECT_TRUE(parts.drew({270, kH - 480}));
        EXPECT_FALSE(parts.drew({2, 2}));
    }
}

TEST(ChangedPart, AnOpaqueBackdropStandsInForTheClearOnlyWhereItCovers) {
    auto onBackdrop = [](float backdropW) {
        DrawList list = PanelScene(30);
        list.clearColor = {0.5f, 0.1f, 0.6f, 1};
        list.world[0] = Quad("Game/bg", 250, 500, backdropW, 800);
        return list;
    };
    const std::vector<Change> changes = {
        {"a fruit moves on it",
         [](DrawList& l) { l.world[1] = Quad("CellsSprite/Fruit0/fc_kiwi", 160, 690, 120, 120); },
         true},
        {"a fruit moves across its edge",
         [](DrawList& l) { l.world[1] = Quad("CellsSprite/Fruit0/fc_kiwi", 45, 650, 120, 120); },
         true},
        {"the glow turns over it and past it",
         [](DrawList& l) { l.ui[2] = UiQuad(Quad("Hud/glow", 270, 480, 500, 500, 30.2f)); }, true},
    };
    for (float backdropW : {420.0f, 2.0f * kW})
        for (const Change& c : changes) {
            SCOPED_TRACE(backdropW);
            SCOPED_TRACE(c.name);
            DrawList after = onBackdrop(backdropW);
            c.apply(after);
            OutputSurface parts(true);
            EXPECT_TRUE(PartsMatchWhole(parts, onBackdrop(backdropW), after));
        }
}

TEST(ChangedPart, AnOutputThatLostItsPixelsIsDrawnWholeAgain) {
    OutputSurface parts(true), whole(false);
    DrawList list = Scene();
    parts.Draw(list);
    whole.Draw(list);
    parts.Scribble();
    parts.drawer().RedrawWhole();
    parts.Draw(list);
    EXPECT_TRUE(parts.SamePixels(whole));
}

}  // namespace
