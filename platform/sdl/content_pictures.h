#pragma once
// The pictures that the scene and template files name (their "sprite" and "sprites" fields),
// so that a backend can make them ahead of need.
#include <string>
#include <vector>

namespace eng::sdl {

// Each once: first those of the game's scenes in the order the scenes show (the start-up
// screen's first), then the rest sorted. Unreadable or malformed files are passed over (the engine
// reports them when it loads them).
std::vector<std::string> PicturesInContent(const std::string& contentDir);

}  // namespace eng::sdl
