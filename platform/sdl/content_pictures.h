#pragma once
// The pictures and sounds that the scene and template files name (their "sprite" and
// "sprites" fields; fields whose name begins with "audio"), so that a backend can make and
// load them ahead of need.
#include <string>
#include <vector>

namespace eng::sdl {

struct ContentNames {
    // Each once: first those of the scenes SCENEORDER names (content/scenes/NAME.json), in its
    // order, each scene's sorted, then the rest sorted.
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;  // each once, sorted
};

// Unreadable or malformed files are passed over (the engine reports them when it loads them).
ContentNames NamesInContent(const std::string& contentDir,
                            const std::vector<std::string>& sceneOrder);

}  // namespace eng::sdl
