// The scene file loader with any bytes: a scene that loads is built, woken and run for a few
// frames (a short one, a long one); a scene that does not load leaves the engine without a
// scene of that name.
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"

int FuzzSceneLoader(const std::uint8_t* data, std::size_t size) {
    fuzz::World world;
    const bool loaded = world.engine->LoadSceneFromText("Fuzzed", fuzz::Text(data, size));
    if (loaded != (world.engine->sceneName() == "Fuzzed"))
        fuzz::Broken("LoadSceneFromText's answer and the loaded scene disagree");
    if (!loaded) return 0;
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    world.Frame(2.0f);
    return 0;
}
