#pragma once
// A game scene over the real content (or a copy with something taken out), played through
// the board's "SeledObject" message with frames of chosen lengths, and the runner's invariants
// checked after every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"

class MakeCube;
class PlayScript;

namespace reliability {

// A content folder that mirrors content/ by links, minus the files a test takes out or
// replaces. Removed when it goes.
class ContentCopy {
public:
    explicit ContentCopy(const std::string& tag);
    ~ContentCopy();
    // Takes out content/<relative> (a file).
    void Remove(const std::string& relative);
    // Writes content/<relative> with the given text instead of the original.
    void Replace(const std::string& relative, const std::string& text);
    [[nodiscard]] std::string Read(const std::string& relative) const;
    [[nodiscard]] std::string dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

class PlayWorld {
public:
    explicit PlayWorld(std::string contentDir = GAME_CONTENT_DIR);
    ~PlayWorld();

    // Loads the game scene of the selection with sound on; false when it did not load.
    bool Open(int diff, int level);
    // One frame of dt seconds; a broken invariant fails the test (when checks are on).
    void Frame(float dt);
    // Runs frames of dt until play has begun (at most `limit` frames); false if it never did.
    bool WaitForPlay(float dt = 1.0f / 30, int limit = 600);
    // Removes one joinable pair with two "SeledObject" messages; false when none was found.
    bool RemoveOnePair();
    // Plays to the end of the level: pairs while there are, frames of `dt` after each pair and
    // while waiting (locks, reshuffles). Then runs frames until the final panel is up. `after`
    // may change the frame length once per pair (by the number of tiles left).
    bool PlayToEnd(float dt, const std::function<float(int tilesLeft)>& after = {});
    bool LevelOver() const;

    [[nodiscard]] int LogCount(const std::string& needle) const;
    MakeCube* board() const;
    PlayScript* controller() const;

    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    std::unique_ptr<eng::Engine> engine;
    std::vector<std::string> log;
    bool checkInvariants = true;

private:
    int sink_ = 0;
};

}  // namespace reliability
