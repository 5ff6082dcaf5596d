#include "app/runner/session.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "app/runner/invariants.h"
#include "app/runner/next_scenes.h"
#include "common/scene_names.h"
#include "game/first_play_guide.h"
#include "menu/chosen_deal.h"
#include "menu/menu_script.h"
#include "platform/device_day.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#if GAME_HAVE_SDL
#include "platform/sdl/draw_list_png.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/window_backend.h"
#endif

namespace runner {

namespace {
// Outside numbers (script frames) meet counters here: never past the largest.
long long SaturatingAdd(long long a, long long b) {
    return a > std::numeric_limits<long long>::max() - b ? std::numeric_limits<long long>::max()
                                                         : a + b;
}
}  // namespace

std::optional<std::string> Session::Start() {
    // A run always has a seed, so that a broken invariant can name it and be run again.
    if (!options_.seed) options_.seed = std::random_device{}();
    const RunnerOptions& o = options_;
    eng::random::Seed(*o.seed);
    eng::SetVerbose(o.verbose);
    FirstPlayGuide::Skipped = o.noTutorial;
    eng::FixDeviceDay(o.dailyDay);
    if (o.board) {  // the menu starts it as it opens, as a link does in the browser
        menu::ChooseDeal(*o.board, o.boardBeat);
        MenuScript::LaunchBoard = true;
    }
    bool windowed = !o.headless;
#if !GAME_HAVE_SDL
    if (windowed) {
        eng::Log("orchard-pairs: built without a window backend; running headless");
        windowed = false;
    }
#endif
    if (windowed) {
#if GAME_HAVE_SDL
        eng::sdl::Options so;
        if (o.screen) {
            so.width = o.screen->first;
            so.height = o.screen->second;
        }
        so.prefsPath = o.prefsPath;
        so.language = o.lang;
        so.sceneOrder.assign(eng::kSceneNames.begin(), eng::kSceneNames.end());
        backend_ = eng::sdl::CreateBackend(so);
        if (!backend_) return "the window could not be opened (see the line above)";
#endif
    } else {
        eng::HeadlessOptions ho;
        if (o.screen) {
            ho.width = o.screen->first;
            ho.height = o.screen->second;
        }
        ho.fps = o.fps;
        if (!o.lang.empty()) ho.language = o.lang;
        ho.prefsPath = o.prefsPath;
        ho.rehearses = o.rehearse;
#if GAME_HAVE_SDL
        // Text is laid out as the window lays it out, with the same fonts.
        if (auto fonts = std::make_shared<eng::sdl::SdlFonts>(
                eng::sdl::FontFiles::FromBuildAndEnvironment());
            fonts->available())
            ho.fonts = std::move(fonts);
#endif
        auto headless = std::make_unique<eng::HeadlessBackend>(ho);
#if GAME_HAVE_SDL
        // The headless backend draws nothing: its last frame is drawn here for the file.
        headless->screenshotWriter = [](const eng::DrawList& list, const std::string& path) {
            return eng::sdl::SaveDrawListPng(list, path);
        };
#else
        if (!o.screenshotPath.empty())
            return "--screenshot needs a drawing backend, and this build has none";
#endif
        headless_ = headless.get();
        backend_ = std::move(headless);
    }

    ads_.settings().latency = o.adLatency;
    ads_.settings().fillRate = o.adFill;
    ads_.settings().eventDelay = o.adEventDelay;
    ads_.SetScreen(backend_->screenSize());
    eng::EngineOptions eo;
    eo.checkKeptDrawLists = o.checkInvariants;
    engine_ = std::make_unique<eng::Engine>(*backend_, ads_, eo);
    engine_->SetOverlay(&ads_);
#ifndef __EMSCRIPTEN__
    // Where there is no picture worker thread (the browser), making them a band a step in the
    // frames of the scene on show cost a throttled phone-class core more in the menu and in play
    // than it saved at the next scene's start: there they are made on need, in slices.
    engine_->SetNextScenes([engine = engine_.get()] { return GuessNextScenes(*engine); });
#endif

    if (!o.tracePath.empty()) {
        if (!trace_.Open(o.tracePath)) return "cannot write the trace file " + o.tracePath;
        trace_.Attach(*engine_, ads_);
        observers_.Add(&trace_);
    }
    if (o.checkInvariants) observers_.Add(&removals_);
    engine_->SetObserver(&observers_);
    if (!o.scriptPath.empty()) {
        std::string text;
        if (auto err = ReadInputScriptFile(o.scriptPath, text)) return *err;
        std::vector<ScriptEvent> events;
        if (auto err = ParseInputScript(text, events))
            return "input script " + o.scriptPath + ":" + *err;
        for (const auto& e : events)
            if (e.atFrame) lastScriptFrame_ = std::max(lastScriptFrame_, e.frame);
        script_ = std::make_unique<InputScriptPlayer>(std::move(events));
        script_->onScreen = [this](int w, int h) {
            if (!SetScreen(w, h)) eng::Log("input script: a window's size is the player's");
        };
    }
    if (o.autoplay) {
        std::uint64_t seed = o.seed ? *o.seed : std::random_device{}();
        bot_ = std::make_unique<Autoplay>(o, ads_, seed);
    }
    if ((script_ || bot_) && !backend_->injectedInput())
        return "this backend takes no scripted input";
    if (!engine_->LoadScene(eng::SceneName(eng::Scene::Startup)))
        return "the start-up scene could not be loaded";
    return std::nullopt;
}

bool Session::SetScreen(int width, int height) {
    if (!headless_) return false;
    headless_->SetScreen(width, height);
    return true;
}

bool Session::TakeScreenshot() {
    screenshotTaken_ = true;
    if (backend_->SaveScreenshot(options_.screenshotPath)) return true;
    std::fprintf(stderr, "orchard-pairs: cannot write the screenshot %s (see the line above)\n",
                 options_.screenshotPath.c_str());
    return false;
}

bool Session::TraceWritten() {
    if (!trace_.failure()) return true;
    std::fprintf(stderr, "orchard-pairs: %s\n", trace_.failure()->c_str());
    return false;
}

void Session::Finish(int code) {
    if (!options_.screenshotPath.empty() && !screenshotTaken_ && !TakeScreenshot() && code == 0)
        code = 2;
    if (script_ && !script_->done()) {
        const ScriptEvent& e = *script_->nextEvent();
        char when[64];
        if (e.atFrame)
            std::snprintf(when, sizeof when, "f:%lld", e.frame);
        else
            std::snprintf(when, sizeof when, "t:%g", e.seconds);
        std::fprintf(stderr,
                     "orchard-pairs: the run ended after %lld frames with %zu script events "
                     "unplayed, the first on line %d (%s)\n",
                     frames_, script_->left(), e.line, when);
    }
    const bool traceToldBefore = trace_.failure().has_value();
    trace_.Close();
    if (!traceToldBefore && !TraceWritten() && code == 0) code = 2;
    exitCode_ = code;
    over_ = true;
}

bool Session::Step() {
    if (over_) return false;
    eng::InputCollector* input = backend_->injectedInput();
    if (script_ && input) {
        script_->Feed(engine_->frameCount(), engine_->time(), *input);
        if (script_->done() && scriptDoneAt_ < 0) scriptDoneAt_ = engine_->frameCount();
    }
    if (bot_ && input) bot_->Think(*engine_, *input);
    bool alive = engine_->RunOneFrame();
    ++frames_;
    if (!TraceWritten()) {
        Finish(2);
        return false;
    }
    if (frames_ == options_.screenshotAt && !TakeScreenshot()) {
        Finish(2);
        return false;
    }

    if (options_.checkInvariants) {
        std::optional<std::string> broken = CheckInvariants(*engine_);
        if (!broken) broken = removals_.AfterFrame(*engine_);
        if (!broken && engine_->keptDrawListsWrong() > 0)
            broken = "the frame kept a draw list that differs from the one its inputs build";
        if (broken) {
            std::fprintf(stderr, "orchard-pairs: invariant broken in frame %lld (seed %s): %s\n",
                         engine_->frameCount() - 1,
                         options_.seed ? std::to_string(*options_.seed).c_str() : "random",
                         broken->c_str());
            Finish(3);
            return false;
        }
    }
    if (bot_) {
        if (bot_->failure()) {
            std::fprintf(stderr, "orchard-pairs: %s\n", bot_->failure()->c_str());
            Finish(1);
            return false;
        }
        // --stay-at-end: a window stays; a headless run lasts 120 frames more.
        if (bot_->finished() && (!options_.stayAtEnd || (options_.headless && ++stayed_ > 120))) {
            Finish(0);
            return false;
        }
    }
    long long limit = options_.maxFrames;
    // A headless run must end: a script's lasts 120 frames past its last event (whether given
    // in frames or in seconds), another 600 frames.
    if (!bot_ && limit < 0 && options_.headless && !script_) limit = 600;
    if (!bot_ && limit < 0 && options_.headless && script_ && scriptDoneAt_ >= 0)
        limit = SaturatingAdd(std::max({lastScriptFrame_, scriptDoneAt_, 0LL}), 120);
    if (!bot_ && limit > 0 && frames_ >= limit) {
        Finish(0);
        return false;
    }
    if (!alive) {
        Finish(0);
        return false;
    }
    return true;
}

}  // namespace runner
