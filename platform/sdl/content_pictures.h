#pragma once
// The pictures that the scene and template files name (their "sprite" and "sprites" fields),
// so that a backend can make them ahead of need.
#include <string>
#include <vector>

namespace eng::sdl {

// Each once: first those of the scenes SCENEORDER names (content/scenes/NAME.json), in its
// order, each scene's sorted, then the rest sorted. Unreadable or malformed files are passed over
// (the engine reports them when it loads them).
std::vector<std::string> PicturesInContent(const std::string& contentDir,
                                           const std::vector<std::string>& sceneOrder);

}  // namespace eng::sdl
