// The game program at its limits: a script in seconds plays to its end, a script too large is
// refused at once, unplayed events are named, and a trace or screenshot that cannot be written
// whole ends the run with an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/input_script.h"
#include "support/isolated_child.h"
#include "support/program_run.h"
#include "support/store_troubles.h"

namespace {

namespace fs = std::filesystem;

program_run::Result Game(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--headless", "--seed", "3", "--screen", "540x1170"};
    all.insert(all.end(), args.begin(), args.end());
    return program_run::Run(GAME_PROGRAM, all);
}

// Whether the trace has a layout event (the view changed) after FRAME.
bool ViewChangedAfter(const std::string& path, long long frame) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (std::stoll(line.substr(5)) > frame &&  // {"f":N,...
            line.find("\"ev\":\"layout\"") != std::string::npos)
            return true;
    return false;
}

TEST(RunnerLimits, AScriptInSecondsPlaysToItsLastEvent) {
    store_troubles::TestFolder folder("runner_limits");
    fs::create_directories(folder.path());
    const std::string script = folder.path() + "/tap.txt", trace = folder.path() + "/t.jsonl";
    // A tap on the menu's first difficulty, at three seconds (the menu opens at 1.5 s).
    std::ofstream(script) << "t:3.0 press 270 725\nt:3.1 release 270 725\n";
    const auto run = Game({"--script", script, "--trace", trace});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(ViewChangedAfter(trace, 180)) << "the tap at 3 s did not play";
}

TEST(RunnerLimits, EventsLeftUnplayedAtTheFrameLimitAreNamed) {
    store_troubles::TestFolder folder("runner_limits");
    fs::create_directories(folder.path());
    const std::string script = folder.path() + "/late.txt";
    std::ofstream(script) << "f:1 move 10 10\n# later\nt:30 press 270 725\nf:5000 key escape\n";
    const auto run = Game({"--script", script, "--max-frames", "100"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("2 script events unplayed, the first on line 3 (t:30)"),
              std::string::npos)
        << run.output;
}

TEST(RunnerLimits, AnEndlessOrHugeScriptIsRefusedAtOnce) {
    const auto run = Game({"--script", "/dev/zero"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("input script /dev/zero is larger than 16 MB"), std::string::npos)
        << run.output;
    // Beyond what the program takes anyway (more under the sanitizers), no more than about
    // the limit's worth: it is never read further.
    const auto none = Game({"--script", "/no/such/script"});
    EXPECT_LT(run.peakKilobytes - none.peakKilobytes, 40 * 1024)
        << run.peakKilobytes << " KB against " << none.peakKilobytes << " KB";
    // Too many lines, though each is short.
    std::vector<runner::ScriptEvent> events;
    const auto err =
        runner::ParseInputScript(std::string(runner::kScriptLinesAtMost + 1, '\n'), events);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("more than 1000000 lines"), std::string::npos) << *err;
    EXPECT_TRUE(events.empty());
}

TEST(RunnerLimits, AFullDiskUnderTheTraceOrScreenshotFailsTheRunNamingTheFile) {
    store_troubles::TestFolder folder("runner_limits");
    fs::create_directories(folder.path());
    for (const char* option : {"--trace", "--screenshot"}) {
        SCOPED_TRACE(option);
        const std::string file = folder.path() + "/out";
        auto before = [&] {
            store_troubles::FillDisk(folder.path());
            return std::string();
        };
        auto steps = [&] {
            const auto run = Game({option, file, "--max-frames", "200"});
            store_troubles::Findings f;
            f.Expect(run.exitCode != 0, "exit " + std::to_string(run.exitCode));
            f.Expect(run.output.find("cannot write the") != std::string::npos &&
                         run.output.find(file) != std::string::npos,
                     "no line naming the file: " + run.output);
            return f.text;
        };
        const auto report =
            isolated::Run(isolated::Surroundings::SmallDisk, folder.path(), before, steps);
        if (!report) GTEST_SKIP() << "no mount namespace here";
        EXPECT_EQ(*report, "");
    }
}

}  // namespace
