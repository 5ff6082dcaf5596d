#pragma once
// Where the heads-up display goes around the board: pure geometry of the screen, the board's
// margin ring and the fitted camera. Upright phones and tablets get a bar along the top and
// one along the bottom; landscape screens a panel on each side of the board.

namespace game {

// A rectangle in world units on the board's plane, or in screen pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The camera of the fit: on the board's axis at `distance` in front of the plane z = 0,
// looking along +z with a vertical field of view.
struct FitView {
    float width = 0, height = 0;  // screen pixels
    float cameraX = 0, distance = 2.8f;
    float fieldOfView = 90;  // degrees
};

// Height of the strips that the tall-screen shift keeps free at the top and the bottom.
struct HudInsets {
    float top = 0, bottom = 0;
};

// Reference sizes of the HUD's content (before its scale).
struct HudMetrics {
    static constexpr float kTopBar = 230;     // home button, level, tiles, clock, best
    static constexpr float kBottomBar = 260;  // hint and reshuffle buttons
    static constexpr float kSidePanel = 330;  // width of each landscape panel
    static constexpr float kSmallestButton = 200;
    static constexpr float kGap = 2;  // pixels between a bar and the margin ring
};

struct HudPlan {
    bool sideways = false;  // panels beside the board instead of bars above and below it
    float scale = 1;        // pixels per reference pixel (of the top bar, or both panels)
    float bottomScale = 1;  // of the bottom bar: each bar takes the room it has
    float fieldOfView = 90;
};

// The limits of a fitted field of view (degrees): a screen wider than tall starts its search
// from the narrowest, and no shape widens the view past the widest.
inline constexpr float kNarrowestFit = 1;
inline constexpr float kWidestFit = 170;

// Where the ring lands on the screen.
Box ProjectRing(const FitView& view, const Box& ring);
// Scale at which a button is at least 44 CSS pixels on a phone: 12.2 % of the short side.
float SmallestHudScale(float width, float height);
// The narrowest field of view, not below `view.fieldOfView`, with which the ring lies on the
// screen clear of the thinnest HUD (`fullBoard`) or, when false, with every column on the
// screen. Never above `widest`.
float FieldOfViewToFit(const FitView& view, const Box& ring, HudInsets insets, bool fullBoard,
                       float widest);
// The largest pixels per world unit on the board's plane with which the ring fits as above.
float PixelsPerUnitToFit(const FitView& view, const Box& ring, HudInsets insets, bool fullBoard);
// The camera's distance, not below `view.distance`, with which the ring fits as above through
// `view.fieldOfView`: for shapes that even the widest view cannot hold.
float DistanceToFit(const FitView& view, const Box& ring, HudInsets insets, bool fullBoard);
// The HUD for the ring as seen through `view`.
HudPlan PlanHud(const FitView& view, const Box& ring, HudInsets insets);

}  // namespace game
