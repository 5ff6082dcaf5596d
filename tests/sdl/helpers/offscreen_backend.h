#pragma once
// The desktop backend drawing offscreen at WIDTH x HEIGHT, in English, its store in FOLDER;
// nullptr when SDL cannot start.
#include <filesystem>
#include <memory>

#include "common/scene_names.h"
#include "platform/sdl/window_backend.h"

inline std::unique_ptr<eng::Backend> OffscreenBackend(int width, int height,
                                                      const std::filesystem::path& folder) {
    eng::sdl::Options o;
    o.offscreen = true;
    o.vsync = false;
    o.width = width;
    o.height = height;
    o.language = "English";
    o.prefsPath = (folder / "prefs.sqlite").string();
    o.sceneOrder.assign(eng::kSceneNames.begin(), eng::kSceneNames.end());
    return eng::sdl::CreateBackend(o);
}
