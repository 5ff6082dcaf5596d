#pragma once
// The field of view that fits a board to the screen: by screen band, difficulty and level.

namespace game {

enum class ScreenBand { Narrow, Middle, Wide };

// Wide above 0.74, narrow below 0.51, middle otherwise (both limits are middle).
ScreenBand BandOf(float rateWH);
// Degrees of vertical field of view after the fit.
float FittedFieldOfView(ScreenBand band, int difficulty, int level);

}  // namespace game
