#pragma once
// The boards the tile-name target plays on, kept from one input to the next: one world per
// board of the table, dealt once, and put back as it was dealt (not dealt again) before an
// input that follows one that changed it. An input thus meets the board a fresh process would
// deal, at a small part of the cost of dealing it.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_world.h"
#include "platform/preferences.h"
#include "platform/world_snapshot.h"

namespace fuzz {

class TileNameTable {
public:
    // Every world is made with OPTIONS and reports what is played on it after its deal to
    // OBSERVER (may be null).
    explicit TileNameTable(eng::EngineOptions options = {},
                           eng::EngineObserver* observer = nullptr);

    // Boards to pick from (difficulty, level, fruit style).
    struct Pick {
        int diff, level, fruit;
    };
    static constexpr std::array<Pick, 7> kBoards = {
        {{0, 0, 0}, {0, 2, 1}, {1, 0, 2}, {1, 3, 0}, {10, 0, 1}, {10, 1, 2}, {10, 2, 0}}};

    // The world with board N of kBoards as dealt (its first frame run).
    eng::Engine& Board(std::size_t n);
    // The current board is changed from its deal (a tap, a message, a frame).
    void Touched() { touched_ = true; }
    // One frame of DT seconds on the current board.
    void Frame(float dt);
    // The world of the current board; null before the first.
    [[nodiscard]] const eng::Engine* Playing() const {
        return current_ < kBoards.size() ? boards_[current_].world->engine.get() : nullptr;
    }

private:
    struct Dealt {
        std::unique_ptr<World> world;
        std::unique_ptr<eng::WorldSnapshot> snapshot;
        std::map<std::string, eng::PrefValue> prefs;
    };
    void Deal(std::size_t n);

    eng::EngineOptions options_;
    eng::EngineObserver* observer_;
    std::array<Dealt, kBoards.size()> boards_;
    std::size_t current_ = kBoards.size();
    bool touched_ = false;
};

// Plays TEXT on TABLE as the tile-name target reads it (tile_name_target.cpp).
void PlayTileNameInput(TileNameTable& table, std::string_view text);

}  // namespace fuzz
