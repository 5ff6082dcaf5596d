// A large picture that shows upright in one frame and turns from the next (the final panel's
// glow) is drawn from one raster: made ahead, its upright frame lacks nothing and nothing more
// is made for it; drawn turned first, an upright frame at that size makes no second raster. A
// small sprite keeps a raster of its own upright (a tile's face is a flying fruit's too).
#include <gtest/gtest.h>

#include <string>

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

TEST(TurningPicture, MadeAheadItsUprightFrameDrawsFromTheTurnedRasterAndLacksNothing) {
    SoftwareOutput out(kW, kH, true);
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

TEST(TurningPicture, DrawnUprightAfterTurningOnlyALargePictureUsesItsTurnedRaster) {
    struct Case {
        const char* picture;
        float side;
        long long madeForUpright;
    };
    for (const Case& c : {Case{"Hud/glow", 1300, 0}, Case{"CellsSprite/Fruit0/fc_apple", 120, 1}}) {
        SCOPED_TRACE(c.picture);
        SoftwareOutput out(kW, kH, true);
        eng::sdl::DrawListRenderer& drawer = out.drawer();
        eng::sdl::PictureCache& pictures = drawer.pictures();
        drawer.DrawComplete(Showing(c.picture, c.side, 30));
        pictures.FinishPending();
        const long long loads = pictures.loads();
        drawer.DrawComplete(Showing(c.picture, c.side, 0));
        EXPECT_FALSE(drawer.improvable());
        pictures.FinishPending();
        EXPECT_EQ(pictures.loads() - loads, c.madeForUpright);
    }
}

}  // namespace
