#pragma once
// What the fuzz targets share: a quiet engine on the headless backend with every class-wide
// field at its process-start value, a scratch folder, and the way a target reports a broken
// property.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"

namespace fuzz {

// Prints "fuzz: WHAT" and aborts, so that libFuzzer keeps the input and the replay test fails.
[[noreturn]] void Broken(const std::string& what);

// The bytes as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A scratch folder of this process (on a memory file system where there is one), emptied.
std::filesystem::path ScratchDir(const std::string& name);

struct World {
    explicit World(eng::EngineOptions options = {}, eng::HeadlessOptions screen = {});
    ~World();
    // One frame of `dt` seconds.
    void Frame(float dt);

    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace fuzz
