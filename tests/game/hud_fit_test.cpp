// The HUD's geometry around the board: the view widens only as far as the board and its
// margin need, never past the widest zoom, and the HUD never shrinks below finger size.
#include "game/hud_fit.h"

#include <gtest/gtest.h>

namespace {

game::FitView View(float w, float h, float fov) {
    game::FitView v;
    v.width = w;
    v.height = h;
    v.fieldOfView = fov;
    return v;
}

TEST(HudFit, TheViewWidensJustEnoughForTheRingAndNoFurther) {
    struct Case {
        const char* what;
        float w, h, fov;
        game::Box ring;
        game::HudInsets insets;
        bool fullBoard;
    };
    const Case cases[] = {
        {"fits as it is", 1080, 2340, 100, {-1.0f, -1.5f, 1.0f, 1.5f}, {}, true},
        {"margin columns off the sides", 1080, 2340, 100, {-1.74f, -2.7f, 1.74f, 2.4f}, {}, true},
        {"rows under the bars", 1080, 1920, 90, {-1.5f, -2.6f, 1.5f, 2.5f}, {}, true},
        {"tall screen's strips", 1080, 2340, 100, {-1.5f, -2.7f, 1.5f, 2.4f}, {100, 98}, true},
        {"columns only, for panning", 1080, 1920, 98, {-2.2f, -3.5f, 2.2f, 3.7f}, {}, false},
        {"landscape panels", 1920, 1080, 90, {-2.4f, -2.7f, 2.4f, 2.3f}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const game::FitView v = View(c.w, c.h, c.fov);
        const float fov = game::FieldOfViewToFit(v, c.ring, c.insets, c.fullBoard, 130);
        EXPECT_GE(fov, c.fov);
        game::FitView fitted = View(c.w, c.h, fov);
        const game::Box r = game::ProjectRing(fitted, c.ring);
        EXPECT_GE(r.x0, -0.5f);
        EXPECT_LE(r.x1, c.w + 0.5f);
        if (c.fullBoard) {
            const game::HudPlan plan = game::PlanHud(fitted, c.ring, c.insets);
            EXPECT_GE(plan.scale, game::SmallestHudScale(c.w, c.h) - 1e-4f);
            EXPECT_GE(plan.bottomScale, game::SmallestHudScale(c.w, c.h) - 1e-4f);
            if (!plan.sideways) {
                EXPECT_LE(r.y1, c.h - c.insets.top - plan.scale * game::HudMetrics::kTopBar);
                EXPECT_GE(r.y0, c.insets.bottom + plan.bottomScale * game::HudMetrics::kBottomBar);
            } else {
                EXPECT_GE(r.x0, plan.scale * game::HudMetrics::kSidePanel);
            }
        }
        if (fov > c.fov) {
            // A degree narrower and something no longer fits.
            const float narrower =
                game::FieldOfViewToFit(View(c.w, c.h, fov - 1), c.ring, c.insets, c.fullBoard, 130);
            EXPECT_GT(narrower, fov - 1);
        }
    }
}

TEST(HudFit, ABoardThatCanNeverFitTakesTheWidestViewAndTheSmallestHud) {
    const game::FitView v = View(1080, 2340, 100);
    const game::Box huge{-50, -80, 50, 80};
    EXPECT_EQ(game::FieldOfViewToFit(v, huge, {}, true, 130), 130);
    const game::HudPlan plan = game::PlanHud(View(1080, 2340, 130), huge, {});
    EXPECT_FLOAT_EQ(plan.scale, game::SmallestHudScale(1080, 2340));
}

TEST(HudFit, LandscapeScreensGetPanelsUprightOnesBars) {
    const game::Box ring{-1, -1, 1, 1};
    EXPECT_TRUE(game::PlanHud(View(1920, 1080, 90), ring, {}).sideways);
    EXPECT_FALSE(game::PlanHud(View(1080, 1920, 90), ring, {}).sideways);
    EXPECT_FALSE(game::PlanHud(View(1536, 2048, 90), ring, {}).sideways);
}

}  // namespace
