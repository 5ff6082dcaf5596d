#pragma once
// One run of the game: a backend, the advert service, the engine, and the runner's extras
// (trace, input script, autoplay, checks). Step() is the "run one frame" that every loop
// calls: the desktop loop, the browser's main loop and the headless runner.
#include <memory>
#include <optional>
#include <string>

#include "app/runner/autoplay.h"
#include "app/runner/input_script.h"
#include "app/runner/options.h"
#include "app/runner/trace_writer.h"
#include "platform/engine.h"
#include "platform/house_ads.h"

namespace game {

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

private:
    void Finish(int code);
    RunnerOptions options_;
    std::unique_ptr<eng::Backend> backend_;
    eng::HouseAdService ads_;
    std::unique_ptr<eng::Engine> engine_;
    TraceWriter trace_;
    std::unique_ptr<InputScriptPlayer> script_;
    std::unique_ptr<Autoplay> bot_;
    long long frames_ = 0;
    long long lastScriptFrame_ = -1;
    int exitCode_ = 0;
    bool over_ = false;
};

}  // namespace game
