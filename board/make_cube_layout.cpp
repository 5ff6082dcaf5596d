// Layout per difficulty, level and screen shape, and the cell-to-world mapping.
#include <algorithm>
#include <string>

#include "board/make_cube.h"
#include "common/screen_band.h"
#include "platform/log.h"

namespace {

using Band = eng::ScreenBand;

struct LayoutRow {
    int diff;
    Band band;
    int level;  // -1: any level
    int columns, rows;
    eng::Vector3 step, scale;
    float offsetY;
};

// Difficulty 1 lists levels 0..2 under level 0; difficulty 0 lists one row per band.
constexpr LayoutRow kLayouts[] = {
    {0, Band::Wide, -1, 10, 10, {0.40f, 0.42f, 0.10f}, {0.32f, 0.32f, 0.23f}, -0.378f},
    {0, Band::Middle, -1, 10, 10, {0.30f, 0.33f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.165f},
    {0, Band::Narrow, -1, 10, 12, {0.29f, 0.32f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.32f},
    {1, Band::Wide, 0, 10, 12, {0.34f, 0.35f, 0.10f}, {0.26f, 0.26f, 0.23f}, -0.35f},
    {1, Band::Wide, 3, 12, 13, {0.32f, 0.33f, 0.10f}, {0.24f, 0.24f, 0.23f}, -0.165f},
    {1, Band::Middle, 0, 10, 12, {0.30f, 0.32f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.272f},
    {1, Band::Middle, 3, 10, 14, {0.30f, 0.31f, 0.10f}, {0.23f, 0.24f, 0.23f}, -0.2635f},
    {1, Band::Narrow, 0, 10, 14, {0.29f, 0.32f, 0.10f}, {0.235f, 0.24f, 0.23f}, -0.32f},
    {1, Band::Narrow, 3, 10, 15, {0.29f, 0.32f, 0.10f}, {0.235f, 0.24f, 0.23f}, -0.16f},
    {10, Band::Wide, 0, 10, 10, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.36f},
    {10, Band::Wide, 1, 12, 12, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.36f},
    {10, Band::Wide, 2, 14, 14, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.36f},
    {10, Band::Middle, 0, 8, 11, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.09f},
    {10, Band::Middle, 1, 10, 13, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.09f},
    {10, Band::Middle, 2, 12, 18, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.09f},
    {10, Band::Narrow, 0, 8, 11, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.27f},
    {10, Band::Narrow, 1, 10, 14, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.27f},
    {10, Band::Narrow, 2, 12, 18, {0.34f, 0.36f, 0.10f}, {0.28f, 0.28f, 0.23f}, -0.45f},
};

// The table's level key for a selection, or -2 when the table has no row for it.
int LevelKey(int diff, int level) {
    switch (diff) {
        case 0:
            return -1;
        case 1:
            return level == 3 ? 3 : (level >= 0 && level <= 2 ? 0 : -2);
        case 10:
            return level >= 0 && level <= 2 ? level : -2;
        default:
            return -2;
    }
}

const LayoutRow* FindLayout(int diff, Band band, int key) {
    for (const LayoutRow& r : kLayouts)
        if (r.diff == diff && r.band == band && r.level == key) return &r;
    return nullptr;
}

// The world y offset that puts the margin ring (rows 0 .. `defMaxY`, half a pitch beyond) on
// y = 0, by the cell-to-world mapping of CaleLocPointY.
float CentredOffsetY(int defMaxY, float pitch) {
    const float m = static_cast<float>(static_cast<int>(static_cast<float>(defMaxY) * 0.5f));
    const float bottom = (0 - m) - 0.05f, top = (static_cast<float>(defMaxY) - m) - 0.05f;
    return -pitch * (bottom + top) / 2;
}

}  // namespace

void MakeCube::SetLevel_A0(int /*rel*/) {
    eng::LogFlow("... SetLevel_A0");
    const Band band = eng::ScreenBandOf(RateWH);
    const LayoutRow* row = FindLayout(SelDiff, band, LevelKey(SelDiff, SelLevel));
    if (!row) {
        // The menu never starts such a board; fall back to the first level of the
        // difficulty (or difficulty 0) rather than leaving an empty grid.
        eng::Log("MakeCube: no layout for difficulty " + std::to_string(SelDiff) + " level " +
                 std::to_string(SelLevel) + "; using the first level");
        row = FindLayout(SelDiff, band, LevelKey(SelDiff, 0));
        if (!row) row = FindLayout(0, band, -1);
    }
    int c = row->columns, r = row->rows;
    MastStep = row->step;
    MastScale = row->scale;
    ScrOffsetY = row->offsetY;
    if (eng::IsLandscape(RateWH)) {
        // The row turned for a screen wider than tall: the same tiles in swapped columns and
        // rows (the faces stay upright, so the pitches stay), centred between the side panels.
        std::swap(c, r);
        ScrOffsetY = CentredOffsetY(r + 1, MastStep.y);
    }
    ExtDefMaxY = r + 3;
    CardDefAmount = c * r;
    DefMaxX = c + 1;
    DefMaxY = r + 1;
    if (SelFruit == 2) {
        MaxCardStyle = static_cast<int>(TabFruitSprite0b.size());
    } else if (SelFruit == 0) {
        MaxCardStyle = static_cast<int>(TabFruitSprite0a.size());
    } else {
        MaxCardStyle = static_cast<int>(TabFruitSprite1.size());
        MastScale.x *= 0.94f;
    }
    HintScale = {MastScale.x * 4.8f, MastScale.y * 4.5f, MastScale.z * 0.1f};
}

std::optional<game::Box> MakeCube::Ring() const {
    if (DefMaxX <= 0 || DefMaxY <= 0) return std::nullopt;
    const float hx = MastStep.x / 2, hy = MastStep.y / 2;
    return game::Box{CaleLocPointX(0) - hx, CaleLocPointY(0) - hy, CaleLocPointX(DefMaxX) + hx,
                     CaleLocPointY(DefMaxY) + hy};
}

int MakeCube::ScanMaxX() const {
    return std::clamp(DefMaxX, -1, kGridSize - 1);
}
int MakeCube::ScanMaxY() const {
    return std::clamp(ExtDefMaxY - 1, -1, kGridSize - 1);
}
