#include "game/camera_fit.h"

namespace game {

float FittedFieldOfView(eng::ScreenBand band, int difficulty, int level) {
    struct Row {
        float base;
        float levels[3];  // levels 0, 1, 2
        bool everyDifficulty;
    };
    static constexpr Row kNarrow{100, {100, 107, 118}, false};
    static constexpr Row kMiddle{90, {90, 98, 98}, false};
    static constexpr Row kWide{90, {90, 94, 100}, true};
    const Row& row = band == eng::ScreenBand::Wide     ? kWide
                     : band == eng::ScreenBand::Middle ? kMiddle
                                                       : kNarrow;
    const bool ownValue = level >= 0 && level <= 2 && (row.everyDifficulty || difficulty == 10);
    return ownValue ? row.levels[level] : row.base;
}

}  // namespace game
