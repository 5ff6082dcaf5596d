#include "app/runner/autoplay.h"

#include <cstdio>

#include "app/runner/game_view.h"
#include "common/scene_names.h"
#include "platform/ui_layout.h"

namespace runner {
namespace {

constexpr double kMenuPause = 0.7;  // longer than every menu lock
constexpr double kTapPause = 0.08;  // longer than the tap lock of 0.05 s
const char* kLevelButtons[] = {"PbEasy", "PbMedium", "PbHard", "PbExpert"};

std::string Clock(float seconds) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a time is never negative
    long long ms = static_cast<long long>(seconds * 1000.0 + 0.5);
    long long s = ms / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, s % 60);
    return buf;
}

}  // namespace

std::string FormatSummary(int number, const LevelSummary& s) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "level %d: difficulty %d level %d finished in %s (%.2f s), %d taps, %d hints, "
                  "%d reshuffles, %lld frames",
                  number, s.difficulty, s.level, Clock(s.seconds).c_str(),
                  static_cast<double>(s.seconds), s.taps, s.hints, s.reshuffles, s.frames);
    return buf;
}

Autoplay::Autoplay(const RunnerOptions& options, eng::HouseAdService& ads, std::uint64_t seed)
    : options_(options), ads_(ads), rng_(seed ^ 0xA5A5A5A5ull) {}

void Autoplay::Tap(eng::InputCollector& input, eng::Vector2 at, double now) {
    input.PointerDown(0, at);
    releaseAt_ = at;
    nextActionAt_ = now + kTapPause;
}

bool Autoplay::TapButton(eng::Engine& engine, eng::InputCollector& input, const std::string& path,
                         double now) {
    eng::SceneObject* o = engine.Find(path);
    if (!o) return false;
    eng::UIRect r = eng::RectOf(*o);
    Tap(input, {r.cx, r.cy}, now);
    return true;
}

bool Autoplay::TapBoundButton(eng::Engine& engine, eng::InputCollector& input,
                              const std::string& under, const std::string& handler,
                              const eng::MessageArg* arg, double now) {
    for (eng::SceneObject* o : engine.Objects()) {
        auto* b = o->GetComponent<eng::Button>();
        if (!b || !o->activeInHierarchy() || o->destroyPending()) continue;
        bool inside = under.empty();
        for (eng::SceneObject* p = o; p && !inside; p = p->transform().parent())
            if (engine.Find(under) == p) inside = true;
        if (!inside) continue;
        for (const auto& binding : b->onClick.bindings) {
            if (binding.handler != handler) continue;
            if (arg && !(binding.arg == *arg)) continue;
            eng::UIRect r = eng::RectOf(*o);
            Tap(input, {r.cx, r.cy}, now);
            return true;
        }
    }
    return false;
}

void Autoplay::Think(eng::Engine& engine, eng::InputCollector& input) {
    if (finished_ || failure_) return;
    double now = engine.time();
    if (releaseAt_) {  // finish the tap begun last frame
        input.PointerUp(0, *releaseAt_);
        releaseAt_.reset();
        return;
    }
    if (engine.sceneLoads() != sceneLoads_) {  // play-again loads the same scene anew
        sceneLoads_ = engine.sceneLoads();
        scene_ = engine.sceneName();
        nextActionAt_ = now + (scene_ == eng::SceneName(eng::Scene::Menu) ? kMenuPause : 0.1);
        if (eng::IsGameScene(scene_)) {
            levelStartFrame_ = engine.frameCount();
            const PlayView play = ReadPlay(engine);
            current_ = LevelSummary{play.present ? play.selDiff : options_.difficulty,
                                    play.present ? play.selLevel : options_.level};
            levelRecorded_ = false;
            removalsSinceHint_ = removalsSinceReshuffle_ = 0;
            pendingSecond_ = -1;
            hintPending_ = false;
            lastHintCount_ = lastReshuffleCount_ = lastCardAmount_ = -1;
        }
    }
    // The budget of a level counts every frame since the previous level ended (or the run
    // began), whatever the scene: start-up and menu included.
    if (options_.maxFrames > 0 && engine.frameCount() - budgetFrom_ >= options_.maxFrames) {
        failure_ = "level " + std::to_string(done_.size() + 1) + " (difficulty " +
                   std::to_string(options_.difficulty) + ", level " +
                   std::to_string(options_.level) + ") was not finished within " +
                   std::to_string(options_.maxFrames) + " frames (still in the scene \"" +
                   engine.sceneName() + "\")";
        return;
    }
    // A full-screen advert may hold the game's time: it is watched on the frames' own time,
    // then closed, and the game's pacing goes on where it was.
    if (ads_.interstitialShowing()) {
        if (adWatched_ >= options_.adWatch) {
            const eng::Vector2 close = ads_.closeButtonCentre(engine.screen());
            input.PointerDown(0, close);
            releaseAt_ = close;
        }
        adWatched_ += static_cast<double>(engine.frameTime());
        return;
    }
    adWatched_ = 0;
    if (now < nextActionAt_) return;
    if (scene_ == eng::SceneName(eng::Scene::Menu))
        ThinkMenu(engine, input, now);
    else if (eng::IsGameScene(scene_))
        ThinkGame(engine, input, now);
}

void Autoplay::ThinkMenu(eng::Engine& engine, eng::InputCollector& input, double now) {
    MenuView m = ReadMenu(engine);
    if (!m.present || m.keyBusyTime > 0) return;
    const std::string main = "MenuPanel/Canvas/MainMenu";
    std::string wanted;  // what must be pressed now, for the message when it is not there
    bool tapped = false;
    if (m.mainPage == 40) {
        wanted = "MenuPanel/Canvas/HelpObject";  // any tap closes it
        tapped = TapButton(engine, input, wanted, now);
    } else if (m.mainPage == 0) {
        if (m.selSound != options_.sound) {
            wanted = main + (m.selSound ? "/PbSoundOn" : "/PbSoundOff");
            tapped = TapButton(engine, input, wanted, now);
        } else if (m.selFruit != options_.fruit) {
            wanted = main + "/PbFruit" + std::to_string(m.selFruit);
            tapped = TapButton(engine, input, wanted, now);
        } else if (options_.continueSaved && !continued_) {
            wanted = main + "/PbContinue";
            tapped = continued_ = TapButton(engine, input, wanted, now);
        } else if (options_.dailyDay) {
            wanted = main + "/PbDaily";
            tapped = TapButton(engine, input, wanted, now);
        } else {
            wanted = "a button bound to OnButtonDiff(" + std::to_string(options_.difficulty) +
                     ") under " + main;
            eng::MessageArg diff = options_.difficulty;
            tapped = TapBoundButton(engine, input, main, "OnButtonDiff", &diff, now);
        }
    } else if (m.mainPage == 10) {
        wanted = std::string("MenuPanel/Canvas/SubMenu/") + kLevelButtons[options_.level];
        tapped = TapButton(engine, input, wanted, now);
    } else {
        wanted = "a way out of the menu page " + std::to_string(m.mainPage);
    }
    if (tapped) {
        nextActionAt_ = now + kMenuPause;
        return;
    }
    failure_ = "the bot cannot go on in the menu: no " + wanted + " to press (sound " +
               (m.selSound ? "on" : "off") + ", fruit style " + std::to_string(m.selFruit) + ")";
}

void Autoplay::ThinkGame(eng::Engine& engine, eng::InputCollector& input, double now) {
    PlayView play = ReadPlay(engine);
    StateSnapshot state = ReadState(engine);
    if (!play.present) return;
    // Book-keeping of what the board took.
    if (lastHintCount_ >= 0 && state.hintCount < lastHintCount_) ++current_.hints;
    if (lastReshuffleCount_ >= 0 && state.reshuffleCount < lastReshuffleCount_)
        ++current_.reshuffles;
    if (lastCardAmount_ >= 0 && state.cardAmount < lastCardAmount_) {
        ++removalsSinceHint_;
        ++removalsSinceReshuffle_;
        if (done_.empty()) ++removals_;
    }
    lastHintCount_ = state.hintCount;
    lastReshuffleCount_ = state.reshuffleCount;
    lastCardAmount_ = state.cardAmount;

    if (play.gameOverType == 2) {
        if (!levelRecorded_) {
            levelRecorded_ = true;
            current_.seconds = play.currentRunTime;
            current_.frames = engine.frameCount() - levelStartFrame_;
            done_.push_back(current_);
            budgetFrom_ = engine.frameCount();
            std::printf("%s\n", FormatSummary(static_cast<int>(done_.size()), current_).c_str());
            std::fflush(stdout);
            nextActionAt_ = now + 1.0;
            return;
        }
        if (static_cast<int>(done_.size()) >= options_.levels) {
            finished_ = true;
            return;
        }
        if (play.keyBusyTime <= 0 &&
            TapBoundButton(engine, input, "FinalPanel", "OnButtonPlay", nullptr, now))
            nextActionAt_ = now + 1.0;
        return;
    }
    // A pause panel (Escape or the home button): back to the level. The game's time stands
    // still meanwhile, so the bot taps until the panel takes it rather than wait on that time.
    if (ReadPause(engine).open) {
        if (!TapButton(engine, input, "PausePanel/Canvas/Panel/PbResume", now))
            failure_ = "the bot cannot leave the pause panel: no PausePanel/Canvas/Panel/PbResume";
        return;
    }
    if (!play.startRunFlag) return;
    // --stop-after-removals: once the last removal's pair count has run, the game is closed
    // (the level stays saved) and the bot is done.
    if (options_.stopAfterRemovals >= 0 && done_.empty() &&
        removals_ >= options_.stopAfterRemovals && pendingSecond_ < 0) {
        if (!closeAt_) closeAt_ = now + 0.3;
        if (now >= *closeAt_) {
            input.Close();
            finished_ = true;
        }
        return;
    }
    BoardLocks locks = ReadLocks(engine);
    if (locks.busyTime > 0 || locks.repTime > 0) return;

    if (pendingSecond_ >= 0) {  // the second tap of a planned pair
        pendingSecond_ = -1;
        Tap(input, secondAt_, now);
        ++current_.taps;
        return;
    }
    std::vector<TileView> tiles = ReadTiles(engine);
    if (tiles.empty()) return;
    // On the largest boards some tiles may lie beyond the screen's edge: zoom out with the
    // wheel, as a player would (only difficulty 10 zooms).
    eng::Camera* cam = engine.mainCamera();
    if (options_.difficulty == 10 && cam && cam->fieldOfView < 129) {
        for (const auto& t : tiles)
            if (!t.onScreen || !t.clear) {
                input.Wheel(-0.4f);
                nextActionAt_ = now + 0.05;
                return;
            }
    }

    bool commandsFree = locks.functionKeyBusyTime <= 0 && play.keyBusyTime <= 0;
    if (state.enPairAmounmt == 0) {
        if (options_.useHints && state.reshuffleCount > 0 && commandsFree)
            TapButton(engine, input, "MenuPanel/Canvas/BottomObjects/PbReshuffle", now);
        return;  // otherwise the board reshuffles by itself
    }
    // With --use-hints: a hint after every four removals and a reshuffle after every seven,
    // while the level allows them. Every removal locks both commands for 0.6 s, so the bot
    // pauses its taps until the lock is free rather than waiting for a gap that never comes.
    if (options_.useHints) {
        const bool wantHint = state.hintCount > 0 && removalsSinceHint_ >= 4;
        const bool wantReshuffle =
            !wantHint && state.reshuffleCount > 0 && removalsSinceReshuffle_ >= 7;
        if (wantHint || wantReshuffle) {
            if (!commandsFree || (wantHint && locks.showHintTime > 0)) return;
            const char* button = wantHint ? "MenuPanel/Canvas/BottomObjects/PbHint"
                                          : "MenuPanel/Canvas/BottomObjects/PbReshuffle";
            if (!TapButton(engine, input, button, now)) {
                failure_ = std::string("the bot cannot use a hint or reshuffle: no ") + button;
                return;
            }
            (wantHint ? removalsSinceHint_ : removalsSinceReshuffle_) = 0;
            hintPending_ = wantHint;
            nextActionAt_ = now + 0.5;
            return;
        }
    }

    // Pick a pair: the hinted one, or a random joinable pair of equal faces.
    const TileView* a = nullptr;
    const TileView* b = nullptr;
    auto at = [&](int x, int y) -> const TileView* {
        for (const auto& t : tiles)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    };
    if (hintPending_ && state.hit[0] >= 0) {
        a = at(state.hit[0], state.hit[1]);
        b = at(state.hit[2], state.hit[3]);
    }
    hintPending_ = false;
    if (!a || !b) {
        // Pairs in the clear first; a tile under a button is tapped only when nothing else is
        // left (the tap then also presses the button, as it would for a player).
        std::vector<std::pair<const TileView*, const TileView*>> pairs, covered;
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i].type == tiles[j].type && tiles[i].onScreen && tiles[j].onScreen &&
                    LinkResult(engine, tiles[i].x, tiles[i].y, tiles[j].x, tiles[j].y) > 0)
                    (tiles[i].clear && tiles[j].clear ? pairs : covered)
                        .push_back({&tiles[i], &tiles[j]});
        if (pairs.empty()) pairs = covered;
        if (pairs.empty()) return;
        auto pick = pairs[static_cast<size_t>(rng_.Range(static_cast<int>(pairs.size())))];
        a = pick.first;
        b = pick.second;
    }
    // A wrong second tap now and then: another face, or an equal face with no path.
    if (rng_.Value() < options_.mistakes) {
        std::vector<const TileView*> wrong;
        for (const auto& t : tiles)
            if (&t != a && t.onScreen && t.clear &&
                (t.type != a->type || LinkResult(engine, a->x, a->y, t.x, t.y) == 0))
                wrong.push_back(&t);
        if (!wrong.empty())
            b = wrong[static_cast<size_t>(rng_.Range(static_cast<int>(wrong.size())))];
    }
    Tap(input, a->screen, now);
    ++current_.taps;
    pendingSecond_ = 0;
    secondAt_ = b->screen;
}

}  // namespace runner
