// Under the software renderer a large picture that turns (the final panel's glow) is drawn
// still, as it shows upright, from one raster made ahead; a small one (a falling fruit) turns.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/sdl/helpers/draw_quads.h"
#include "tests/sdl/helpers/software_output.h"

namespace {

constexpr int kW = 1080, kH = 2340;

// PICTURE alone in the middle of the output, SIDE pixels square, turned TURN degrees.
eng::DrawList Showing(const std::string& picture, float side, float turn) {
    eng::DrawList list;
    list.screenWidth = kW, list.screenHeight = kH;
    list.world.push_back(Quad(picture, kW / 2.0f, kH / 2.0f, side, side, turn));
    return list;
}

std::vector<Uint8> PixelsOf(const SoftwareOutput& out) {
    const SDL_Surface* s = out.surface();
    std::vector<Uint8> pixels(static_cast<size_t>(s->w) * 4 * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                    static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return pixels;
}

// A large picture and a small one, and whether the software renderer holds it still.
struct Case {
    const char* picture;
    float side;
    bool still;
};
constexpr Case kPictures[] = {{"Hud/glow", 1300, true},
                              {"CellsSprite/Fruit0/fc_apple", 120, false}};

TEST(StillPicture, ALargeTurningPictureIsDrawnAsItShowsUprightASmallOneTurns) {
    for (const Case& c : kPictures) {
        SCOPED_TRACE(c.picture);
        SoftwareOutput upright(kW, kH), turned(kW, kH);
        upright.drawer().DrawComplete(Showing(c.picture, c.side, 0));
        turned.drawer().DrawComplete(Showing(c.picture, c.side, 30));
        EXPECT_EQ(PixelsOf(upright) == PixelsOf(turned), c.still);
    }
}

// Its turning changes not a pixel, so a frame of it leaves the output as it was; a small
// picture's turn draws again, and so does any frame after the window lost what it showed.
TEST(StillPicture, ItsTurningLeavesTheOutputAsItWas) {
    for (const Case& c : kPictures) {
        SCOPED_TRACE(c.picture);
        SoftwareOutput out(kW, kH);
        out.drawer().DrawComplete(Showing(c.picture, c.side, 10));
        const std::vector<Uint8> before = PixelsOf(out);
        EXPECT_EQ(out.drawer().Draw(Showing(c.picture, c.side, 40)), !c.still);
        EXPECT_EQ(PixelsOf(out) == before, c.still);
        out.drawer().DrawWholeNext();
        EXPECT_TRUE(out.drawer().Draw(Showing(c.picture, c.side, 41)));
    }
}

TEST(StillPicture, MadeAheadItsFramesLackNothingAndMakeNoFurtherRaster) {
    SoftwareOutput out(kW, kH);
    eng::sdl::DrawListRenderer& drawer = out.drawer();
    const eng::DrawList upright = Showing("Hud/glow", 1300, 0);
    const eng::DrawList turned = Showing("Hud/glow", 1300, 0.2f);
    drawer.MakeAhead({upright, turned}, eng::DrawList{});
    eng::sdl::PictureCache& pictures = drawer.pictures();
    pictures.FinishPending();
    const long long loads = pictures.loads();
    for (const eng::DrawList* frame : {&upright, &turned}) {
        drawer.Draw(*frame);
        EXPECT_FALSE(drawer.incomplete()) << "a picture was lacking";
        EXPECT_FALSE(drawer.improvable()) << "a picture was drawn from a stand-in";
    }
    pictures.FinishPending();
    EXPECT_EQ(pictures.loads(), loads) << "a raster was made after the batch";
    EXPECT_EQ(pictures.RastersOf("Hud/glow"), 1);
}

}  // namespace
