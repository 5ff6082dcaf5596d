// The displayed time format and the field-of-view table of the camera fit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/time_format.h"
#include "game/camera_fit.h"

namespace {

TEST(TimeFormat, WholeMinutesAndSecondsRoundedToTheMillisecond) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"},
        {65.4f, "01:05"},
        {59.9996f, "01:00"},
        {59.4f, "00:59"},
        {125.3f, "02:05"},
        {3599.5f, "59:59"},
        {3600, "60:00"},  // minutes are not wrapped at 60
        {5999.9f, "99:59"},
        // From 100 minutes on (a damaged store) the shown time stays four digits long.
        {5999.9996f, "99:59+"},
        {6000, "99:59+"},
        {86400, "99:59+"},
        {1e30f, "99:59+"},
        {-3, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {std::numeric_limits<float>::infinity(), "00:00"},
    };
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(common::FormatTime(seconds), shown) << seconds;
}

TEST(CameraFit, FieldOfViewByBandDifficultyAndLevel) {
    using eng::ScreenBand;
    struct Case {
        ScreenBand band;
        int diff;
        float levels[4];  // levels 0..3
    };
    const Case cases[] = {
        {ScreenBand::Wide, 0, {90, 94, 100, 90}},
        {ScreenBand::Wide, 1, {90, 94, 100, 90}},
        {ScreenBand::Wide, 10, {90, 94, 100, 90}},
        {ScreenBand::Middle, 0, {90, 90, 90, 90}},
        {ScreenBand::Middle, 1, {90, 90, 90, 90}},
        {ScreenBand::Middle, 10, {90, 98, 98, 90}},
        {ScreenBand::Narrow, 0, {100, 100, 100, 100}},
        {ScreenBand::Narrow, 1, {100, 100, 100, 100}},
        {ScreenBand::Narrow, 10, {100, 107, 118, 100}},
    };
    for (const auto& c : cases)
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(game::FittedFieldOfView(c.band, c.diff, level), c.levels[level])
                << "band " << static_cast<int>(c.band) << " diff " << c.diff << " level " << level;
    EXPECT_EQ(game::FittedFieldOfView(ScreenBand::Narrow, 10, -1), 100);
    EXPECT_EQ(game::FittedFieldOfView(ScreenBand::Wide, 10, 99), 90);
}

}  // namespace
