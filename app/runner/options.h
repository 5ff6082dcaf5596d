#pragma once
// The game program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/deal_code.h"

namespace runner {

struct RunnerOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::pair<int, int>> screen;  // pixels
    std::string lang;                           // the platform's name of it; empty: the system's
    std::string prefsPath;                      // empty: in memory (headless), data folder (window)
    float fps = 60;
    // With --autoplay for each level, counted from the run's start or the previous level's end
    // (every scene counts); in all otherwise. -1: no limit.
    long long maxFrames = -1;
    std::string tracePath;
    std::string scriptPath;
    std::string screenshotPath;  // written at exit, or at frame screenshotAt
    long long screenshotAt = -1;
    bool autoplay = false;
    int difficulty = 0, level = 0, fruit = 0;
    bool sound = true;
    int levels = 1;
    float mistakes = 0;
    bool useHints = false;
    // With --autoplay: after this many removals in its first level the bot closes the game,
    // leaving the level saved (-1: plays on); --continue presses the menu's Continue.
    int stopAfterRemovals = -1;
    bool continueSaved = false;
    // With --autoplay: the run goes on when the bot is done, its last screen kept (a page's
    // test goes on from there).
    bool stayAtEnd = false;
    bool checkInvariants = false;
    float adLatency = 0.3f, adFill = 1.0f, adEventDelay = 0.0f;
    double adWatch = 0;    // seconds the bot watches a full-screen advert before closing it
    bool verbose = false;  // the game's flow lines also on standard error
    // Headless: rehearse the scenes to come as a window does (no pictures are made), to show
    // that a traced game is the same with and without.
    bool rehearse = false;
    // No first-play guidance, for runs that need the start as it was before it.
    bool noTutorial = false;
    // --board CODE (or a link's "board=CODE&t=SECONDS"): the game starts that board at once,
    // with the link's claimed time; its difficulty and level are the bot's.
    std::optional<common::DealCode> board;
    float boardBeat = 0;
    // --daily DATE: the day the game takes for today (the daily board, its best); with
    // --autoplay the bot plays the daily board.
    std::optional<int> dailyDay;
    bool help = false;
};

// Fills `out`; returns an error naming the bad option, or nothing when the line is valid.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, RunnerOptions& out);
const char* UsageText();

}  // namespace runner
