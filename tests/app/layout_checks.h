#pragma once
// What the runner's `layout` trace events must show of a level: the board and its margin
// ring on the screen, and clear of every UI element.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace layout_checks {

using nlohmann::json;

constexpr float kSlack = 0.5f;  // pixels of rounding
constexpr float kGap = 2;       // pixels the fit keeps between the board and an edge

struct Box {
    float x0, y0, x1, y1;
};

inline Box BoxOf(const json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

inline bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 - kSlack && b.x0 < a.x1 - kSlack && a.y0 < b.y1 - kSlack &&
           b.y0 < a.y1 - kSlack;
}

inline bool Inside(const Box& a, float w, float h) {
    return a.x0 >= -kSlack && a.y0 >= -kSlack && a.x1 <= w + kSlack && a.y1 <= h + kSlack;
}

// A `layout` event's tile ([x, y, corners]) as the box around its projected corners.
inline Box TileBoxOf(const json& tile) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const json& c : tile[2]) {
        b.x0 = std::min(b.x0, c[0].get<float>());
        b.y0 = std::min(b.y0, c[1].get<float>());
        b.x1 = std::max(b.x1, c[0].get<float>());
        b.y1 = std::max(b.y1, c[1].get<float>());
    }
    return b;
}

inline std::string Describe(const Box& b) {
    std::ostringstream s;
    s << "[" << b.x0 << ", " << b.y0 << ", " << b.x1 << ", " << b.y1 << "]";
    return s.str();
}

// The ring, every tile and, with `clearOfUi`, the ring clear of every UI element.
inline void ExpectBoardInView(const json& layout, bool clearOfUi, const std::string& what) {
    SCOPED_TRACE(what);
    const float w = layout["screen"][0].get<float>(), h = layout["screen"][1].get<float>();
    ASSERT_FALSE(layout["ring"].is_null());
    const Box ring = BoxOf(layout["ring"]);
    EXPECT_TRUE(Inside(ring, w, h)) << "margin ring " << Describe(ring) << " leaves the screen";
    for (const json& t : layout["tiles"]) {
        const Box b = TileBoxOf(t);
        EXPECT_TRUE(Inside(b, w, h)) << "tile " << t[0] << "," << t[1] << " leaves the screen";
    }
    if (!clearOfUi) return;
    for (const json& u : layout["ui"]) {
        // The first-play guidance points at the board by design.
        if (u["name"].get<std::string>().rfind("GuidePanel/", 0) == 0) continue;
        const Box b = BoxOf(u["rect"]);
        EXPECT_FALSE(Overlap(b, ring)) << u["name"].get<std::string>() << " " << Describe(b)
                                       << " lies over the board or its margin " << Describe(ring);
    }
}

// The smallest tile pitch (screen pixels) a landscape screen of a height gives on a difficulty
// (and level, -1 every level): the board as large as the height allows between the side panels.
struct TileFloor {
    int height, difficulty, level;
    float pixels;
};
constexpr TileFloor kTileFloors[] = {
    {1080, 0, -1, 80},
    {1080, 1, -1, 70},
    // A phone held sideways, 844 x 390 CSS pixels at 3 pixels each: 36 CSS pixels where ten
    // rows are dealt (twelve rows of difficulty 1's last level cannot have them).
    {1170, 0, -1, 108},
    {1170, 1, 0, 108},
    {1170, 1, 1, 108},
    {1170, 1, 2, 108},
};

// On a screen wider than tall (by 16:9 or more) the board with its margin fills the height,
// less the gaps to the screen's edges; its tiles keep the floors of the screen's height.
inline void ExpectLandscapeBoardAsLargeAsItFits(const json& layout, int difficulty, int level,
                                                const std::string& what) {
    const float w = layout["screen"][0].get<float>(), h = layout["screen"][1].get<float>();
    if (w <= h) return;
    SCOPED_TRACE(what);
    const Box ring = BoxOf(layout["ring"]);
    EXPECT_GE(ring.y1 - ring.y0, h - 4 * kGap - kSlack)
        << "the board " << Describe(ring) << " leaves the screen's height unused";
    if (layout["tiles"].empty()) return;
    const json& corners = layout["tiles"][0][2];
    const float pitch = corners[1][0].get<float>() - corners[0][0].get<float>();
    for (const TileFloor& f : kTileFloors)
        if (static_cast<float>(f.height) == h && f.difficulty == difficulty &&
            (f.level == -1 || f.level == level)) {
            EXPECT_GE(pitch, f.pixels) << "tiles too small";
        }
}

}  // namespace layout_checks
