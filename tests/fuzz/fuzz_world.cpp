#include "fuzz/fuzz_world.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace fuzz {

void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::filesystem::path ScratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("orchard_fuzz_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

World::World(eng::EngineOptions options, eng::HeadlessOptions screen) : backend(std::move(screen)) {
    eng::SetLogToStderr(false);
    eng::TypeRegistry::Instance().ResetAllStatics();
    eng::random::Seed(20261223);
    engine = std::make_unique<eng::Engine>(backend, ads, std::move(options));
    engine->SetOverlay(&ads);
}

World::~World() {
    engine.reset();
    eng::TypeRegistry::Instance().ResetAllStatics();
}

void World::Frame(float dt) {
    backend.QueueFrameTimes({dt});
    engine->RunOneFrame();
}

}  // namespace fuzz
