// The template file loader with any bytes: the file is a template in a scratch content
// folder; one that loads is cloned twice and the clones live for a frame.
#include <fstream>

#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"

int FuzzTemplateLoader(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path content = fuzz::ScratchDir("template");
    std::filesystem::create_directories(content / "resources" / "Fuzz");
    {
        std::ofstream out(content / "resources" / "Fuzz" / "fuzzed.json",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::EngineOptions options;
    options.contentDir = content.string();
    fuzz::World world(options);
    const eng::Template* t = world.engine->LoadTemplate("Fuzz/fuzzed");
    if (t != world.engine->LoadTemplate("Fuzz/fuzzed"))
        fuzz::Broken("a template loaded twice gave two answers");
    if (!t) return 0;
    world.Frame(1.0f / 60);
    eng::SceneObject* a =
        world.engine->Instantiate(*t, {0, 0, 0}, eng::Quaternion::Euler(0, 180, 0));
    eng::SceneObject* b = world.engine->Instantiate(*t, {1, 2, 0}, eng::Quaternion::Euler(0, 0, 0));
    world.Frame(1.0f / 60);
    if (a) world.engine->Destroy(a);
    if (b) world.engine->Destroy(b, 0.5f);
    world.Frame(1.0f);
    return 0;
}
