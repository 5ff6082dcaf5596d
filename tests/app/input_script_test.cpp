// The --script reader: timed input events, strict about every line.
#include "app/runner/input_script.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

TEST(InputScript, ReadsEveryEventKindAndPlaysThemInTime) {
    std::vector<runner::ScriptEvent> events;
    auto err = runner::ParseInputScript(
        "# a tap, a drag with a finger, a key and the wheel\n"
        "f:3 press 540 1200\n"
        "f:4 release 540 1200\n"
        "t:0.5 press 10 20 finger 1\n"
        "t:0.5 move 30 20 finger 1   # trailing comment\n"
        "\n"
        "t:0.6 release 30 20 finger 1\n"
        "f:50 key escape\n"
        "f:51 wheel -0.1\n"
        "f:52 screen 2340 1080\n",
        events);
    ASSERT_FALSE(err) << *err;
    ASSERT_EQ(events.size(), 8u);
    runner::InputScriptPlayer player(events);
    std::pair<int, int> turnedTo;
    player.onScreen = [&](int w, int h) { turnedTo = {w, h}; };
    eng::InputCollector input;
    player.Feed(2, 0.0, input);
    EXPECT_FALSE(input.TakeFrame().mouseDown[0]);
    player.Feed(3, 0.05, input);
    EXPECT_TRUE(input.TakeFrame().mouseDown[0]);
    player.Feed(4, 0.07, input);
    EXPECT_TRUE(input.TakeFrame().mouseUp[0]);
    player.Feed(20, 0.5, input);
    auto f = input.TakeFrame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].fingerId, 1);
    player.Feed(60, 1.0, input);
    f = input.TakeFrame();
    EXPECT_TRUE(f.escapeDown);
    EXPECT_FLOAT_EQ(f.scrollWheel, -0.1f);
    EXPECT_EQ(turnedTo, std::make_pair(2340, 1080));
    EXPECT_TRUE(player.done());
}

struct BadScript {
    const char* text;
    const char* mentions;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, NameTheLineAndWhatIsWrong) {
    std::vector<runner::ScriptEvent> events;
    auto err = runner::ParseInputScript(GetParam().text, events);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find(GetParam().mentions), std::string::npos) << *err;
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScripts,
    ::testing::Values(BadScript{"3 press 1 2", "1: expected f:FRAME"},
                      BadScript{"f:1 press 1 2\nf:x press 1 2", "2: expected f:FRAME"},
                      BadScript{"f:-1 press 1 2", "expected f:FRAME"},
                      BadScript{"t:nan press 1 2", "expected f:FRAME"},
                      // Past the longest run, and past what a frame counter holds.
                      BadScript{"f:1000000001 press 1 2", "expected f:FRAME"},
                      BadScript{"f:9223372036854775800 press 1 2", "expected f:FRAME"},
                      BadScript{"f:99999999999999999999 press 1 2", "expected f:FRAME"},
                      BadScript{"f:+5 press 1 2", "expected f:FRAME"},
                      BadScript{"f:0x10 press 1 2", "expected f:FRAME"},
                      BadScript{"f:1", "missing event"}, BadScript{"f:1 jump", "unknown event"},
                      BadScript{"f:1 press 1", "press needs X Y"},
                      BadScript{"f:1 press 1 2 3", "unexpected \"3\""},
                      BadScript{"f:1 press 1 2 finger 12", "finger needs"},
                      BadScript{"f:1 press 1e9 2", "press needs X Y"},
                      BadScript{"f:1 key space", "the only key is escape"},
                      BadScript{"f:1 wheel", "wheel needs a value"},
                      BadScript{"f:1 screen 2340", "screen needs a width and a height"},
                      BadScript{"f:1 screen 0 1080", "screen needs a width and a height"},
                      BadScript{"f:1 screen 800.5 600", "screen needs a width and a height"},
                      BadScript{"f:1 screen 20000 600", "screen needs a width and a height"}),
    [](const auto& paramInfo) {
        return case_name::Numbered(paramInfo.index, paramInfo.param.mentions);
    });

}  // namespace
