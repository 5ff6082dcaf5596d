#pragma once
// The screen's shape in three bands by width / height: the board's layout, the camera's fit
// and the HUD's tall-screen shift all read these limits.

namespace eng {

enum class ScreenBand { Narrow, Middle, Wide };

// The limits of the bands on width / height; each limit itself is middle.
struct ScreenBandLimits {
    double narrowBelow;
    double wideAbove;
};
inline constexpr ScreenBandLimits kScreenBands{0.51, 0.74};

// The band of a screen, the limits taken in single precision as the ratio is.
constexpr ScreenBand ScreenBandOf(float rateWH) {
    if (rateWH > static_cast<float>(kScreenBands.wideAbove)) return ScreenBand::Wide;
    if (rateWH < static_cast<float>(kScreenBands.narrowBelow)) return ScreenBand::Narrow;
    return ScreenBand::Middle;
}

// A screen wider than tall: the board is dealt on its layout row turned (columns and rows
// swapped) and the HUD stands beside it. A square screen is upright.
constexpr bool IsLandscape(float rateWH) {
    return rateWH > 1.0f;
}

// A screen tall enough for the HUD to move its bars: the narrow limit in double precision,
// so the single-precision limit itself (just below it) is tall here though middle above.
constexpr bool IsTallScreen(float rateWH) {
    return static_cast<double>(rateWH) < kScreenBands.narrowBelow;
}

}  // namespace eng
