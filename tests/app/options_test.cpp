// The command line: every option read, every bad value named in the error.
#include "app/runner/options.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

using runner::ParseOptions;
using runner::RunnerOptions;

TEST(Options, ReadsTheFullAutoplayLine) {
    RunnerOptions o;
    auto err = ParseOptions({"--headless",
                             "--seed",
                             "42",
                             "--screen",
                             "1080x1920",
                             "--lang",
                             "ChineseSimplified",
                             "--prefs",
                             "/tmp/p.json",
                             "--fps",
                             "30",
                             "--max-frames",
                             "9000",
                             "--trace",
                             "t.jsonl",
                             "--autoplay",
                             "--difficulty",
                             "10",
                             "--level",
                             "2",
                             "--fruit",
                             "1",
                             "--sound",
                             "off",
                             "--levels",
                             "20",
                             "--mistakes",
                             "0.2",
                             "--use-hints"},
                            o);
    ASSERT_FALSE(err) << *err;
    EXPECT_TRUE(o.headless && o.autoplay && o.useHints);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.screen->first, 1080);
    EXPECT_EQ(o.screen->second, 1920);
    EXPECT_EQ(o.lang, "ChineseSimplified");
    EXPECT_FLOAT_EQ(o.fps, 30);
    EXPECT_EQ(o.maxFrames, 9000);
    EXPECT_EQ(o.difficulty, 10);
    EXPECT_EQ(o.level, 2);
    EXPECT_EQ(o.fruit, 1);
    EXPECT_FALSE(o.sound);
    EXPECT_EQ(o.levels, 20);
    EXPECT_FLOAT_EQ(o.mistakes, 0.2f);
}

struct BadLine {
    std::vector<std::string> args;
    const char* mentions;
};

class BadOptions : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadOptions, AreRefusedWithAnErrorNamingTheOption) {
    RunnerOptions o;
    auto err = ParseOptions(GetParam().args, o);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find(GetParam().mentions), std::string::npos) << *err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(
        BadLine{{"--bogus"}, "--bogus"}, BadLine{{"--seed"}, "--seed needs a value"},
        BadLine{{"--seed", "-1"}, "--seed"}, BadLine{{"--seed", "12x"}, "--seed"},
        BadLine{{"--screen", "1080"}, "--screen"}, BadLine{{"--screen", "10x10"}, "--screen"},
        BadLine{{"--screen", "99999x2000"}, "--screen"}, BadLine{{"--fps", "0"}, "--fps"},
        BadLine{{"--fps", "nan"}, "--fps"}, BadLine{{"--difficulty", "2"}, "--difficulty"},
        BadLine{{"--level", "4"}, "--level"}, BadLine{{"--level", "3"}, "--level 3 exists only"},
        BadLine{{"--fruit", "3"}, "--fruit"}, BadLine{{"--sound", "loud"}, "--sound"},
        BadLine{{"--mistakes", "1.5"}, "--mistakes"}, BadLine{{"--levels", "0"}, "--levels"},
        BadLine{{"--max-frames", "9999999999999"}, "--max-frames"},
        BadLine{{"--lang", ""}, "--lang"},
        BadLine{{"--lang", "Klingon"},
                "unknown language \"Klingon\"; accepted: English (en), "
                "ChineseSimplified (zh-Hans)"},
        BadLine{{"--lang", "it-IT"}, "German (de)"},
        // Plain decimal only: no hexadecimal, exponent, sign, space or infinity.
        BadLine{{"--fps", "0x10"}, "--fps"}, BadLine{{"--mistakes", "1e-400"}, "--mistakes"},
        BadLine{{"--mistakes", "1e-1"}, "--mistakes"}, BadLine{{"--fps", "+30"}, "--fps"},
        BadLine{{"--fps", " 30"}, "--fps"}, BadLine{{"--fps", "inf"}, "--fps"},
        BadLine{{"--ad-latency", "0x1p-2"}, "--ad-latency"}, BadLine{{"--fps", "."}, "--fps"},
        BadLine{{"--level", "+1"}, "--level"}, BadLine{{"--seed", "+7"}, "--seed"},
        BadLine{{"--board", "R9-0000000"}, "--board: board code"},
        BadLine{{"--board", "#board=C1-0000000&t=x"}, "--board: board link: the time"},
        BadLine{{"--daily", "4 Jan"}, "--daily needs a date"}),
    [](const auto& paramInfo) {
        std::string line;
        for (const std::string& a : paramInfo.param.args) line += a + " ";
        return case_name::Numbered(paramInfo.index, line);
    });

// A board's code or link gives the bot its difficulty and level; --daily the day's board's.
TEST(Options, ABoardOrTheDailyBoardChoosesTheLevel) {
    RunnerOptions link;
    ASSERT_FALSE(ParseOptions({"--board", "#board=X3-0000009&t=61.5", "--level", "0"}, link));
    EXPECT_EQ(link.board, (common::DealCode{10, 2, 9}));
    EXPECT_FLOAT_EQ(link.boardBeat, 61.5f);
    EXPECT_EQ(link.difficulty, 10);
    EXPECT_EQ(link.level, 2);
    RunnerOptions daily;
    ASSERT_FALSE(ParseOptions({"--daily", "2027-01-04", "--autoplay", "--stay-at-end"}, daily));
    EXPECT_EQ(daily.dailyDay, 20822);
    EXPECT_TRUE(daily.stayAtEnd);
    EXPECT_EQ(daily.difficulty, common::DailyDeal(20822).difficulty);
    EXPECT_EQ(daily.level, common::DailyDeal(20822).level);
}

// Both the platform's names and BCP-47 tags; the runner hands the backend the name.
TEST(Options, LangTakesNamesAndTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"ChineseSimplified", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"},
        {"pt-BR", "Portuguese"},
        {"de-DE", "German"},
        {"german", "German"},
        {"es-419", "Spanish"},
        {"ja", "Japanese"},
    };
    for (const auto& [given, name] : cases) {
        RunnerOptions o;
        EXPECT_EQ(ParseOptions({"--lang", given}, o), std::nullopt) << given;
        EXPECT_EQ(o.lang, name) << given;
    }
}

TEST(Options, PlainDecimalsAreRead) {
    runner::RunnerOptions o;
    EXPECT_FALSE(ParseOptions(
        {"--fps", "29.97", "--mistakes", "0.25", "--ad-latency", "2", "--max-frames", "007"}, o));
    EXPECT_FLOAT_EQ(o.fps, 29.97f);
    EXPECT_FLOAT_EQ(o.mistakes, 0.25f);
    EXPECT_FLOAT_EQ(o.adLatency, 2.0f);
    EXPECT_EQ(o.maxFrames, 7);
}

TEST(Options, LevelThreeIsAllowedOnDifficultyOne) {
    RunnerOptions o;
    EXPECT_FALSE(ParseOptions({"--difficulty", "1", "--level", "3"}, o));
}

}  // namespace
