#include "fuzz/tile_name_table.h"

#include "menu/menu_script.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace fuzz {

TileNameTable::TileNameTable(eng::EngineOptions options, eng::EngineObserver* observer)
    : options_(std::move(options)), observer_(observer) {}

void TileNameTable::Deal(std::size_t n) {
    Dealt& d = boards_[n];
    d.snapshot.reset();  // lets the old objects go with the old world
    d.world.reset();
    d.world = std::make_unique<World>(options_);  // class-wide fields and random seed as at start
    const Pick& pick = kBoards[n];
    MenuScript::SelDiff = pick.diff;
    MenuScript::SelLevel = pick.level;
    MenuScript::SelFruit = pick.fruit;
    d.world->engine->LoadScene(pick.diff == 10 ? "MainGame1" : "MainGame");
    current_ = n;
    d.world->Frame(1.0f / 60);
    d.snapshot = std::make_unique<eng::WorldSnapshot>(*d.world->engine);
    d.prefs = d.world->backend.prefs().All();
}

eng::Engine& TileNameTable::Board(std::size_t n) {
    // Log lines reach every engine's observer: only the board in play has one.
    for (Dealt& other : boards_)
        if (other.world) other.world->engine->SetObserver(nullptr);
    Dealt& d = boards_[n];
    if (!d.world) {
        Deal(n);
    } else if (touched_ || n != current_) {
        // The snapshot holds the engine's world and the class-wide fields; the preferences
        // are the backend's, and a level that wrote them is dealt again in a new world.
        if (d.world->backend.prefs().All() != d.prefs)
            Deal(n);
        else
            d.snapshot->Restore();
    }
    current_ = n;
    touched_ = false;
    d.world->engine->SetObserver(observer_);
    return *d.world->engine;
}

void TileNameTable::Frame(float dt) {
    touched_ = true;
    boards_[current_].world->Frame(dt);
}

}  // namespace fuzz
