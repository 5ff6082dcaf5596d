#pragma once
// The field of view that fits a board to the screen: by screen band, difficulty and level.

#include "common/screen_band.h"

namespace game {

// Degrees of vertical field of view after the fit.
float FittedFieldOfView(eng::ScreenBand band, int difficulty, int level);

}  // namespace game
