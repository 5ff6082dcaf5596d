#include "common/board_layouts.h"

namespace common {
namespace {

using Band = eng::ScreenBand;

// Difficulty 1 lists levels 0..2 under level 0; difficulty 0 lists one row per band.
constexpr BoardLayout kLayouts[] = {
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

}  // namespace

const BoardLayout* FindBoardLayout(int diff, eng::ScreenBand band, int level) {
    const int key = LevelKey(diff, level);
    for (const BoardLayout& r : kLayouts)
        if (r.diff == diff && r.band == band && r.level == key) return &r;
    return nullptr;
}

}  // namespace common
