#include "game/hud_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Pixels per world unit on the board's plane.
float PixelsPerUnit(const FitView& v, float fieldOfView) {
    return v.height / 2 / (v.distance * std::tan(fieldOfView * kDegToRad / 2));
}

bool Sideways(const FitView& v) {
    return v.width > v.height;
}

// The scale at which the HUD keeps its reference proportions on this screen.
float NaturalScale(const FitView& v) {
    if (Sideways(v)) return v.height / 1300;
    return std::min(v.width / 1080, v.height / 2340);
}

// How far in from each screen edge the ring must stay at HUD scale `k`.
Box Clearance(const FitView& v, HudInsets insets, float k) {
    constexpr float g = HudMetrics::kGap;
    if (Sideways(v)) {
        const float side = k * HudMetrics::kSidePanel + g;
        return {side, g, side, g};
    }
    return {g, insets.bottom + k * HudMetrics::kBottomBar + g, g,
            insets.top + k * HudMetrics::kTopBar + g};
}

}  // namespace

Box ProjectRing(const FitView& v, const Box& ring) {
    const float s = PixelsPerUnit(v, v.fieldOfView);
    return {v.width / 2 + (ring.x0 - v.cameraX) * s, v.height / 2 + ring.y0 * s,
            v.width / 2 + (ring.x1 - v.cameraX) * s, v.height / 2 + ring.y1 * s};
}

float SmallestHudScale(float width, float height) {
    return 0.122f * std::min(width, height) / HudMetrics::kSmallestButton;
}

float PixelsPerUnitToFit(const FitView& v, const Box& ring, HudInsets insets, bool fullBoard) {
    const Box c = Clearance(v, insets, SmallestHudScale(v.width, v.height));
    // The largest pixels-per-unit with which every edge of the ring stays inside its limit:
    // an edge at world distance d beyond the screen's middle, with room r, needs s <= r / d.
    float most = std::numeric_limits<float>::infinity();
    auto limit = [&](float room, float distance) {
        if (distance <= 0) return;
        most = std::min(most, room > 0 ? room / distance : 0.0f);
    };
    limit(v.width / 2 - c.x0, v.cameraX - ring.x0);
    limit(v.width / 2 - c.x1, ring.x1 - v.cameraX);
    if (fullBoard) {
        limit(v.height / 2 - c.y0, -ring.y0);
        limit(v.height / 2 - c.y1, ring.y1);
    }
    return most;
}

float FieldOfViewToFit(const FitView& v, const Box& ring, HudInsets insets, bool fullBoard,
                       float widest) {
    const float most = PixelsPerUnitToFit(v, ring, insets, fullBoard);
    if (most >= PixelsPerUnit(v, v.fieldOfView)) return v.fieldOfView;
    if (most <= 0) return widest;
    const float needed = 2 * std::atan(v.height / 2 / (v.distance * most)) / kDegToRad;
    // A hair wider, so that rounding never leaves an edge a fraction of a pixel outside.
    return std::min(widest, needed + 0.01f);
}

float DistanceToFit(const FitView& v, const Box& ring, HudInsets insets, bool fullBoard) {
    const float most = PixelsPerUnitToFit(v, ring, insets, fullBoard);
    if (!(most > 0) || std::isinf(most)) return v.distance;
    // A hair farther, as the field of view above is a hair wider.
    const float needed = v.height / 2 / (most * std::tan(v.fieldOfView * kDegToRad / 2));
    return std::max(v.distance, needed * 1.0005f);
}

HudPlan PlanHud(const FitView& v, const Box& ring, HudInsets insets) {
    HudPlan plan;
    plan.sideways = Sideways(v);
    plan.fieldOfView = v.fieldOfView;
    const Box r = ProjectRing(v, ring);
    constexpr float g = HudMetrics::kGap;
    const float natural = NaturalScale(v), smallest = SmallestHudScale(v.width, v.height);
    auto fit = [&](float room, float size) {
        return std::max(std::min(natural, room / size), smallest);
    };
    if (plan.sideways) {
        const float room = std::min(r.x0, v.width - r.x1) - g;
        plan.scale = plan.bottomScale = fit(room, HudMetrics::kSidePanel);
    } else {
        plan.scale = fit(v.height - r.y1 - g - insets.top, HudMetrics::kTopBar);
        plan.bottomScale = fit(r.y0 - g - insets.bottom, HudMetrics::kBottomBar);
    }
    return plan;
}

}  // namespace game
