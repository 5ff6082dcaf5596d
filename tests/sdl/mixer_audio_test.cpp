#include "platform/sdl/mixer_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

class MixerAudioTest : public ::testing::Test {
protected:
    LogCapture log;
};

TEST_F(MixerAudioTest, EachSourcePlaysOnItsOwnChannelAndANewClipReplacesTheOld) {
    eng::sdl::MixerAudio audio(GAME_CONTENT_DIR);
    ASSERT_TRUE(audio.open());  // the dummy driver
    EXPECT_TRUE(audio.Preload("Sounds/click"));
    audio.Play(11, "Sounds/click");
    audio.Play(22, "Sounds/pair");
    int a = audio.ChannelOf(11), b = audio.ChannelOf(22);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
    audio.Play(11, "Sounds/final");
    EXPECT_EQ(audio.ChannelOf(11), a);
    EXPECT_EQ(Mix_Playing(-1), 2);  // replaced, not added
    audio.Stop(11);
    EXPECT_FALSE(Mix_Playing(a));
    EXPECT_TRUE(log.lines.empty()) << log.first();
}

TEST_F(MixerAudioTest, MissingOrUnsafeClipsAreReportedOnceAndPlayNothing) {
    eng::sdl::MixerAudio audio(GAME_CONTENT_DIR);
    EXPECT_FALSE(audio.Preload("Sounds/none"));
    audio.Play(1, "Sounds/none");
    audio.Play(1, "Sounds/none");
    audio.Play(2, "../Sounds/click");
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, ChannelsOfIdleSourcesAreReused) {
    eng::sdl::MixerAudio audio(GAME_CONTENT_DIR);
    ASSERT_TRUE(audio.open());
    int highest = 0;
    for (int source = 0; source < 500; ++source)
        highest = std::max(highest, audio.ChannelOf(source));
    EXPECT_LT(highest, 64);
}

}  // namespace
