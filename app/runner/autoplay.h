#pragma once
// A player bot: taps the real menu buttons and tiles at their screen positions (every tile tap
// goes through the ray cast), makes wrong taps at a given rate, uses hints and reshuffles when
// allowed, and plays a number of levels.
#include <optional>
#include <string>
#include <vector>

#include "app/runner/options.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/random.h"

namespace runner {

struct LevelSummary {
    int difficulty = 0, level = 0;
    float seconds = 0;
    int taps = 0, hints = 0, reshuffles = 0;
    long long frames = 0;
};

class Autoplay {
public:
    Autoplay(const RunnerOptions& options, eng::HouseAdService& ads, std::uint64_t seed);

    // Looks at the game and queues input for the frame that begins now.
    void Think(eng::Engine& engine, eng::InputCollector& input);
    bool finished() const { return finished_; }
    // Set when a level ran past its frame budget, or when what the bot must press is not
    // there; the message says which.
    const std::optional<std::string>& failure() const { return failure_; }
    const std::vector<LevelSummary>& levels() const { return done_; }

private:
    void Tap(eng::InputCollector& input, eng::Vector2 at, double now);
    bool TapButton(eng::Engine& engine, eng::InputCollector& input, const std::string& path,
                   double now);
    bool TapBoundButton(eng::Engine& engine, eng::InputCollector& input, const std::string& under,
                        const std::string& handler, const eng::MessageArg* arg, double now);
    void ThinkMenu(eng::Engine& engine, eng::InputCollector& input, double now);
    void ThinkGame(eng::Engine& engine, eng::InputCollector& input, double now);

    RunnerOptions options_;
    eng::HouseAdService& ads_;
    eng::random::LocalRandom rng_;
    // A tap in progress: pressed this frame, released the next.
    std::optional<eng::Vector2> releaseAt_;
    double nextActionAt_ = 0;
    std::string scene_;
    long long sceneLoads_ = -1;
    long long levelStartFrame_ = 0;
    long long budgetFrom_ = 0;  // frame from which the current level's --max-frames count
    LevelSummary current_;
    bool levelRecorded_ = false;
    int pendingSecond_ = -1;  // index into the chosen pair plan
    eng::Vector2 secondAt_;
    int removalsSinceHint_ = 0, removalsSinceReshuffle_ = 0;
    bool hintPending_ = false;
    int lastHintCount_ = -1, lastReshuffleCount_ = -1, lastCardAmount_ = -1;
    std::vector<LevelSummary> done_;
    bool finished_ = false;
    std::optional<std::string> failure_;
    double adWatched_ = 0;  // seconds of frames the advert has been up
    // --stop-after-removals: removals in the first level so far, and when to close.
    int removals_ = 0;
    std::optional<double> closeAt_;
    bool continued_ = false;  // --continue: Continue was pressed
};

// "difficulty 0 level 0: 01:23 (83.40 s), 120 taps, 2 hints, 1 reshuffles"
std::string FormatSummary(int number, const LevelSummary& s);

}  // namespace runner
