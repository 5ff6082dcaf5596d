// The screen bands every layout reads, and the HUD's tall screens at the narrow limit.
#include "common/screen_band.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenBands, SplitAtTheTwoLimitsWhichAreMiddleAndTheHudsTallLimitIsDoublePrecision) {
    using eng::ScreenBand;
    struct Case {
        float rateWH;
        ScreenBand band;
        bool tall;
    };
    const Case cases[] = {
        {1920.0f / 1080.0f, ScreenBand::Wide, false},
        {0.75f, ScreenBand::Wide, false},
        {0.7401f, ScreenBand::Wide, false},
        {0.74f, ScreenBand::Middle, false},
        {0.5625f, ScreenBand::Middle, false},
        {0.52f, ScreenBand::Middle, false},
        // The single-precision 0.51 lies just below the double 0.51.
        {0.51f, ScreenBand::Middle, true},
        {0.5099f, ScreenBand::Narrow, true},
        {1080.0f / 2340.0f, ScreenBand::Narrow, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::ScreenBandOf(c.rateWH), c.band) << c.rateWH;
        EXPECT_EQ(eng::IsTallScreen(c.rateWH), c.tall) << c.rateWH;
    }
}

}  // namespace
