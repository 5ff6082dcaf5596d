#pragma once
// One run of the game: a backend, the advert service, the engine, and the runner's extras
// (trace, input script, autoplay, checks). Step() is the "run one frame" that every loop
// calls: the desktop loop, the browser's main loop and the headless runner.
#include <memory>
#include <optional>
#include <string>

#include "app/runner/autoplay.h"
#include "app/runner/input_script.h"
#include "app/runner/observer_fan.h"
#include "app/runner/options.h"
#include "app/runner/removal_check.h"
#include "app/runner/trace_writer.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"

namespace runner {

class Session {
public:
    explicit Session(RunnerOptions options) : options_(std::move(options)) {}
    // Builds everything and loads the start-up scene; on failure returns the message.
    std::optional<std::string> Start();
    // Runs one frame; false once the run is over (see exitCode()).
    bool Step();
    int exitCode() const { return exitCode_; }
    eng::Engine& engine() { return *engine_; }
    eng::HouseAdService& ads() { return ads_; }
    const RunnerOptions& options() const { return options_; }
    // Turns or resizes the headless screen from the next frame on; false on a window, whose
    // size is the player's.
    bool SetScreen(int width, int height);
    // The player bot of --autoplay, or nullptr.
    const Autoplay* bot() const { return bot_.get(); }

private:
    // Ends the run; the screenshot of the last frame is written now unless one was taken.
    void Finish(int code);
    // False (with a line naming the file) when the screenshot could not be written.
    bool TakeScreenshot();
    // A line naming the file when a trace write failed; false then.
    bool TraceWritten();
    RunnerOptions options_;
    std::unique_ptr<eng::Backend> backend_;
    eng::HeadlessBackend* headless_ = nullptr;  // backend_, when it is the headless one
    eng::HouseAdService ads_;
    std::unique_ptr<eng::Engine> engine_;
    TraceWriter trace_;
    RemovalChecker removals_;
    ObserverFan observers_;
    std::unique_ptr<InputScriptPlayer> script_;
    std::unique_ptr<Autoplay> bot_;
    long long frames_ = 0;
    long long lastScriptFrame_ = -1;
    long long scriptDoneAt_ = -1;  // the frame that played the script's last event
    long long stayed_ = 0;         // frames since the bot was done (--stay-at-end)
    int exitCode_ = 0;
    bool over_ = false;
    bool screenshotTaken_ = false;
};

}  // namespace runner
